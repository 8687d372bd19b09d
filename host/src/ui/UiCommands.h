// Registration of the ui layer's script commands, and what they share.
#pragma once

#include <maya/MArgParser.h>

#include <string>

namespace host::ui {

// Defines hostView, hostMouse, hostStroke, hostViewport, hostRender, hostSnapshot, setToolTo,
// currentCtx, contextInfo, deleteUI, headsUpMessage, the element commands, inViewMessage,
// headsUpDisplay, toolPropertyWindow, toolPropertySelect and viewFit with the interpreter.
void defineUiCommands();
// Defines hostRender and hostSnapshot.
void defineRenderCommands();
// Defines viewFit.
void defineViewFitCommand();

// The object word of a command that takes at most one; empty when none was given.
std::string objectOf(const MArgParser& parser);

}  // namespace host::ui
