// The ui layer's side of the tool registry (the rest is in host/Ui.h).
#pragma once

#include "host/Ui.h"

namespace host::ui {

// The origin of a registered context; nullptr when it is not registered.
const ContextOrigin* originOf(const MPxContext& context);
// Leaves the current tool and deletes every context (reset).
void deleteAllContexts();
// True while any context runs an operation the host called: a mouse event, its set-up or
// clean-up, an edit or a query. The host delivers no mouse event until it returns.
bool toolOperationRunning();

}  // namespace host::ui
