// The commands the interpreter itself provides: print, source, eval and the string procedures
// of tool scripts. (catch, catchQuiet, size, tokenize, exists and whatIs are answered by the
// evaluator, which they need.)
#pragma once

#include "Evaluator.h"

namespace host::mel {

// Registers the built-in commands; source searches the registry's script path.
void defineBuiltins(Registry& registry);

// substitute, match, gmatch, startsWith, endsWith, toupper, tolower, strip, substring,
// stringArrayContains.
void defineStringProcedures(Registry& registry);

// True when the whole text matches the glob pattern: * any run, ? any character, [...] a set.
bool globMatches(const std::string& pattern, const std::string& text);

}  // namespace host::mel
