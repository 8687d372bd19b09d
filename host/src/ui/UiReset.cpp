#include <maya/MToolsInfo.h>

#include "DrawLog.h"
#include "Events.h"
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
    MToolsInfo::resetDirtyFlag();
    ui::defineUiCommands();
}

}  // namespace host
