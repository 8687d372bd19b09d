// Runs parsed statements against the registered commands and the defined procedures.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Syntax.h"
#include "host/Interpreter.h"

namespace host::mel {

struct Command {
    Handler handler;
    CommandTraits traits;
};

struct Variable {
    VarType type;
    Value value;
};
using VariablePtr = std::shared_ptr<Variable>;
using Scope = std::unordered_map<std::string, VariablePtr>;

// Everything the interpreter keeps between runs.
struct Registry {
    std::map<std::string, Command> commands;
    std::map<std::string, std::shared_ptr<const Procedure>> procedures;
    Scope globals;  // global variables by name
    Scope session;  // variables declared outside any block or procedure
    std::vector<std::string> scriptPath;
    std::function<void()> sceneChanged;
    UndefinedProcedures undefinedProcedures = UndefinedProcedures::AutoSource;
    int depth = 0;     // nesting levels being read or run (Nesting.h)
    int quiet = 0;     // catchQuiet calls in progress: errors are not reported
    int catching = 0;  // catch and catchQuiet calls in progress
    std::size_t caughtErrors = 0;  // errors reported while a catch was in progress
};

// Thrown once a failure has been reported, to unwind the script without reporting it again.
struct ReportedFailure {};

// Reads a script whole, then runs it statement by statement (see Interpreter::run).
Outcome runScript(Registry& registry, const std::string& text, const RunOptions& options);

// Reads a script whole; throws SyntaxError (Parser.h).
ScriptPtr compileScript(Registry& registry, const std::string& text, const std::string& file);

// Reads the script file NAME or NAME.mel on the script path whole, as "source" does. Throws
// Error when it cannot be found or read, SyntaxError when it is malformed.
ScriptPtr compileSourced(Registry& registry, const std::string& name);

// Runs a script file, reporting its errors with its path. Throws ReportedFailure when the
// script fails and Error when the file cannot be read.
void runScriptFile(Registry& registry, const std::string& path);

// Runs text as eval does: at the top level, its errors reported without a file. Returns the
// last statement's result; throws ReportedFailure when it fails.
Value evaluateText(Registry& registry, const std::string& text);

}  // namespace host::mel
