// The selection layer's reset.
#include "host/Selection.h"

#include <maya/MGlobal.h>

#include "Active.h"
#include "Modelling.h"
#include "SelectionCommands.h"
#include "host/Scene.h"

namespace host {

void resetSelection() {
    selection::forgetActiveSelection();
    selection::resetSoftSelectSettings();
    selection::resetSymmetrySettings();
    selection::defineSelectCommands();
    selection::defineTransformCommands();
    selection::defineColorCommands();
    selection::defineFileCommand();
    selection::defineSoftSelectCommand();
    selection::defineSymmetryCommand();
    selection::defineAttributeCommands();
    selection::defineQueryCommands();
    setCreationHook([](const MObject& transform) {
        MObject created = transform;
        MGlobal::select(created, MGlobal::kReplaceList);
    });
}

std::string activeSelectionText() {
    return selection::selectionText(selection::activeSelection());
}

}  // namespace host
