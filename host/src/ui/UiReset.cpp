#include <maya/MToolsInfo.h>

#include "DrawLog.h"
#include "Elements.h"
#include "Events.h"
#include "HeadsUp.h"
#include "Tools.h"
#include "UiCommands.h"
#include "ViewState.h"
#include "host/Ui.h"

namespace host {

void resetUi() {
    ui::deleteAllContexts();
    ui::resetView();
    ui::resetEventFamily();
    ui::clearDrawing();
    ui::clearHeadsUpMessages();
    ui::dragTiming() = ui::DragTiming();
    ui::resetExpiredEventUses();
    ui::clearElements();
    ui::clearToolUi();
    ui::clearMeshSnapshots();
    MToolsInfo::resetDirtyFlag();
    ui::defineUiCommands();
}

}  // namespace host
