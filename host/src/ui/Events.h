// Delivery of mouse events to the current tool.
#pragma once

#include <string>

#include "host/Ui.h"

namespace host::ui {

// Move: the pointer moved with no button held (the tools' pointer-moved methods).
enum class EventPhase { Press, Drag, Release, Move };

// Sends one event to the active context in the current family; kFailure without reporting
// anything when no plug-in context is current.
MStatus deliverEvent(EventPhase phase, short x, short y, MouseButton button, Modifiers modifiers);
// The error reported for an event when no plug-in context is current.
std::string noContextMessage();
// True from a delivered press to the next delivered release.
bool isButtonHeld();
// The error reported for a pointer move while a button is held.
std::string heldButtonMessage();
// Back to the Viewport 2.0 family, with no button held.
void resetEventFamily();

}  // namespace host::ui
