// The script's own messages (the rest of the layer's reset is in host/Commands.h).
#pragma once

namespace host {

// Registers "warning": "warning TEXT" reports TEXT as a warning, "// Warning: TEXT //"; and
// "error": "error TEXT" fails with TEXT as its error, "// Error: line N: TEXT //".
void defineMessageCommands();

}  // namespace host
