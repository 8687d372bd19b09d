#include <maya/MPxContext.h>
#include <maya/MToolsInfo.h>

#include "host/Journal.h"
#include "host/Ui.h"

namespace {

bool& dirtyFlag() {
    static bool dirty = false;
    return dirty;
}

}  // namespace

void MToolsInfo::setDirtyFlag(const MPxContext& context) {
    dirtyFlag() = true;
    host::record(host::JournalKind::Tool, "setDirtyFlag " + host::ui::contextName(context));
}

void MToolsInfo::resetDirtyFlag() {
    dirtyFlag() = false;
}

bool MToolsInfo::isDirty() {
    return dirtyFlag();
}
