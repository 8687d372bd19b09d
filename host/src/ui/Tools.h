// The ui layer's side of the tool registry (the rest is in host/Ui.h).
#pragma once

#include "host/Ui.h"

namespace host::ui {

// The origin of a registered context; nullptr when it is not registered.
const ContextOrigin* originOf(const MPxContext& context);
// Leaves the current tool and deletes every context (reset).
void deleteAllContexts();

}  // namespace host::ui
