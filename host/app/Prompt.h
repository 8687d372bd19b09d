// The interactive prompt of torvel-host: statements typed at a terminal, with line editing and
// history (libedit), run as the host's script editor runs them.
#pragma once

namespace torvel_host {

// Reads statements from the terminal until the end of input (Ctrl-D). Each is run once it is
// complete, so that a procedure or block may span lines; results are printed as the script
// editor prints them. The history is kept in ~/.torvel_host_history.
void runPrompt();

}  // namespace torvel_host
