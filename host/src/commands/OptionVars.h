// The option variables' part of the layer's reset.
#pragma once

namespace host {

void resetOptionVars();
// Registers the "optionVar" command.
void defineOptionVarCommand();

}  // namespace host
