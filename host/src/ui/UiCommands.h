// Registration of the ui layer's script commands.
#pragma once

namespace host::ui {

// Defines hostView, hostMouse, hostStroke, hostViewport, setToolTo, currentCtx, contextInfo,
// deleteUI and headsUpMessage with the interpreter.
void defineUiCommands();

}  // namespace host::ui
