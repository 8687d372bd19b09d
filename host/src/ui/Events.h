// Delivery of mouse events to the current tool.
#pragma once

#include <string>

#include "host/Ui.h"

namespace host::ui {

enum class EventPhase { Press, Drag, Release };

// Sends one event to the active context in the current family; kFailure without reporting
// anything when no plug-in context is current.
MStatus deliverEvent(EventPhase phase, short x, short y, MouseButton button, Modifiers modifiers);
// The error reported for an event when no plug-in context is current.
std::string noContextMessage();
// Back to the Viewport 2.0 family.
void resetEventFamily();

}  // namespace host::ui
