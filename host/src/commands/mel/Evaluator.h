// Runs parsed statements against the registered commands and the defined procedures.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Syntax.h"
#include "host/Interpreter.h"

namespace host::mel {

struct Command {
    Handler handler;
    CommandTraits traits;
};

// Everything the interpreter keeps between runs.
struct Registry {
    std::map<std::string, Command> commands;
    std::map<std::string, std::vector<StatementPtr>> procedures;  // bodies by procedure name
    std::vector<std::string> scriptPath;
    std::function<void()> sceneChanged;
    UndefinedProcedures undefinedProcedures = UndefinedProcedures::Record;
    int callDepth = 0;  // calls in progress, to stop runaway recursion
};

// Thrown once a failure has been reported, to unwind the script without reporting it again.
struct ReportedFailure {};

// Runs a script statement by statement (see Interpreter::run).
Outcome runScript(Registry& registry, const std::string& text, const RunOptions& options);

// Runs a script file, reporting its errors with its path. Throws ReportedFailure when the
// script fails and Error when the file cannot be read.
void runScriptFile(Registry& registry, const std::string& path);

}  // namespace host::mel
