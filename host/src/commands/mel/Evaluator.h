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
    int callDepth = 0;  // calls in progress, to stop runaway recursion
    int quiet = 0;      // catchQuiet calls in progress: errors are not reported
};

// Thrown once a failure has been reported, to unwind the script without reporting it again.
struct ReportedFailure {};

// Runs a script statement by statement (see Interpreter::run).
Outcome runScript(Registry& registry, const std::string& text, const RunOptions& options);

// Runs a script file, reporting its errors with its path. Throws ReportedFailure when the
// script fails and Error when the file cannot be read.
void runScriptFile(Registry& registry, const std::string& path);

// Runs text as eval does: at the top level, its errors reported without a file. Returns the
// last statement's result; throws ReportedFailure when it fails.
Value evaluateText(Registry& registry, const std::string& text);

}  // namespace host::mel
