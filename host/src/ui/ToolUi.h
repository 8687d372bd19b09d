// The tool-settings panel (the rest is in host/Ui.h and Elements.h).
#pragma once

#include <string>

namespace host::ui {

// Shows a context's settings as the host's tool-settings window does: when the script path
// offers the procedures of the context's class, <Class>Properties builds the panel into the
// host's tool-settings layout (only while no element is named after the class) and
// <Class>Values "<context>" fills it. The current parent layout stays as it was. Does nothing
// for an unknown context or a class without a Values procedure.
void showToolSettings(const std::string& contextName);

}  // namespace host::ui
