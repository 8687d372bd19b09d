// The commands the interpreter itself provides: print and source.
#pragma once

#include "Evaluator.h"

namespace host::mel {

// Registers the built-in commands; source searches the registry's script path.
void defineBuiltins(Registry& registry);

}  // namespace host::mel
