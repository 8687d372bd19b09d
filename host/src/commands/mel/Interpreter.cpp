#include "host/Interpreter.h"

#include "Builtins.h"
#include "Evaluator.h"
#include "Parser.h"

namespace host::mel {

struct Interpreter::State {
    Registry registry;
};

Interpreter::Interpreter() : state_(std::make_unique<State>()) {
    defineBuiltins(state_->registry);
}

Interpreter::~Interpreter() = default;

void Interpreter::define(const std::string& name, Handler handler, CommandTraits traits) {
    state_->registry.commands[name] = Command{std::move(handler), traits};
}

void Interpreter::undefine(const std::string& name) {
    state_->registry.commands.erase(name);
}

bool Interpreter::isDefined(const std::string& name) const {
    return state_->registry.commands.count(name) > 0;
}

bool Interpreter::isProcedureDefined(const std::string& name) const {
    return state_->registry.procedures.count(name) > 0;
}

void Interpreter::setScriptPath(std::vector<std::string> directories) {
    state_->registry.scriptPath = std::move(directories);
}

const std::vector<std::string>& Interpreter::scriptPath() const {
    return state_->registry.scriptPath;
}

void Interpreter::setSceneChangedHook(std::function<void()> hook) {
    state_->registry.sceneChanged = std::move(hook);
}

void Interpreter::setUndefinedProcedures(UndefinedProcedures policy) {
    state_->registry.undefinedProcedures = policy;
}

UndefinedProcedures Interpreter::undefinedProcedures() const {
    return state_->registry.undefinedProcedures;
}

// The nesting depth and the count of caught errors are kept: reset may be called by a command
// that is still running.
void Interpreter::reset() {
    Registry& registry = state_->registry;
    registry.commands.clear();
    registry.procedures.clear();
    registry.globals.clear();
    registry.session.clear();
    registry.scriptPath.clear();
    registry.sceneChanged = nullptr;
    registry.undefinedProcedures = UndefinedProcedures::AutoSource;
    defineBuiltins(registry);
}

Outcome Interpreter::run(const std::string& text, const RunOptions& options) {
    return runScript(state_->registry, text, options);
}

std::size_t Interpreter::caughtErrorCount() const {
    return state_->registry.caughtErrors;
}

bool Interpreter::isIncomplete(const std::string& text) const {
    try {
        compileScript(state_->registry, text, "");
    } catch (const SyntaxError& error) {
        return error.incomplete;
    } catch (...) {
        return false;
    }
    return false;
}

Interpreter& interpreter() {
    static Interpreter instance;
    return instance;
}

}  // namespace host::mel
