#include "Evaluator.h"

#include <cstdlib>
#include <utility>

#include "Parser.h"
#include "Scripts.h"
#include "Tokenizer.h"
#include "host/Journal.h"

namespace host::mel {
namespace {

// Procedures calling themselves, or scripts sourcing themselves, stop here instead of
// exhausting the stack.
constexpr int kMaxCallDepth = 100;

std::string location(const std::string& file, int line) {
    std::string prefix = file.empty() ? "" : "file: " + file + " ";
    return prefix + "line " + std::to_string(line) + ": ";
}

void reportError(const std::string& file, int line, const std::string& message) {
    report(JournalKind::Error, location(file, line) + message);
}

// A substituted result: one word per element; string results are quoted, so never flags.
void appendResultWords(const Value& value, std::vector<Word>& words) {
    bool quoted = value.type() == Value::Type::String || value.type() == Value::Type::StringArray;
    for (std::string& text : value.elements()) words.push_back(Word{std::move(text), quoted});
}

class DepthCount {
public:
    explicit DepthCount(int& depth) : depth_(depth) { ++depth_; }
    ~DepthCount() { --depth_; }
    DepthCount(const DepthCount&) = delete;
    DepthCount& operator=(const DepthCount&) = delete;

private:
    int& depth_;
};

class Evaluator {
public:
    explicit Evaluator(Registry& registry) : registry_(registry) {}

    Value statement(const Statement& statement) {
        switch (statement.kind) {
            case Statement::Kind::Call:
                return call(statement.call);
            case Statement::Kind::Block:
                return block(statement.body);
            case Statement::Kind::If:
                return conditional(statement);
            case Statement::Kind::Procedure:
                registry_.procedures[statement.name] = statement.body;
                return {};
            case Statement::Kind::Empty:
                return {};
        }
        return {};
    }

private:
    Value block(const std::vector<StatementPtr>& body) {
        Value last;
        for (const StatementPtr& each : body) last = statement(*each);
        return last;
    }

    Value conditional(const Statement& statement) {
        if (holds(statement.condition)) return this->statement(*statement.then);
        if (statement.otherwise) return this->statement(*statement.otherwise);
        return {};
    }

    bool holds(const Argument& condition) {
        switch (condition.kind) {
            case Argument::Kind::Bare:
                return std::strtod(condition.text.c_str(), nullptr) != 0.0;
            case Argument::Kind::Quoted:
                return !condition.text.empty();
            case Argument::Kind::Substitution:
                return call(*condition.call).isTrue();
        }
        return false;
    }

    Value call(const Call& call) {
        Invocation invocation{call.name, words(call.arguments), call.line, call.file};
        DepthCount depth(registry_.callDepth);
        if (registry_.callDepth > kMaxCallDepth) fail(invocation, "Too many nested calls.");
        auto found = registry_.commands.find(call.name);
        if (found != registry_.commands.end()) return command(found->second, invocation);
        return procedure(invocation);
    }

    std::vector<Word> words(const std::vector<Argument>& arguments) {
        std::vector<Word> result;
        for (const Argument& argument : arguments) {
            if (argument.kind == Argument::Kind::Substitution) {
                appendResultWords(call(*argument.call), result);
            } else {
                result.push_back(Word{argument.text, argument.kind == Argument::Kind::Quoted});
            }
        }
        return result;
    }

    // The command is a copy, so a handler may redefine or undefine commands while it runs.
    Value command(Command command, const Invocation& invocation) {
        try {
            if (command.traits.changesScene && registry_.sceneChanged) {
                std::function<void()> hook = registry_.sceneChanged;
                hook();
            }
            return command.handler(invocation);
        } catch (const ReportedFailure&) {
            throw;
        } catch (const std::exception& error) {
            fail(invocation, error.what());
        } catch (...) {
            fail(invocation, "Command failed.");
        }
    }

    Value procedure(const Invocation& invocation) {
        record(JournalKind::Procedure, callText(invocation));
        std::vector<StatementPtr> body;
        if (!findProcedure(invocation, body)) return {};
        if (!invocation.words.empty()) {
            fail(invocation, "Wrong number of arguments on call to " + invocation.name + ".");
        }
        block(body);
        return {};
    }

    // The body of the called procedure, auto-sourcing its script when the policy says so.
    // False when the call is only recorded; fails when the procedure cannot be found.
    bool findProcedure(const Invocation& invocation, std::vector<StatementPtr>& body) {
        if (lookUp(invocation.name, body)) return true;
        if (registry_.undefinedProcedures == UndefinedProcedures::Record) return false;
        std::string path = findScript(registry_.scriptPath, invocation.name + ".mel");
        if (!path.empty()) {
            try {
                runScriptFile(registry_, path);
            } catch (const Error& error) {
                fail(invocation, error.what());
            }
        }
        if (lookUp(invocation.name, body)) return true;
        fail(invocation, "Cannot find procedure \"" + invocation.name + "\".");
    }

    bool lookUp(const std::string& name, std::vector<StatementPtr>& body) const {
        auto found = registry_.procedures.find(name);
        if (found == registry_.procedures.end()) return false;
        body = found->second;
        return true;
    }

    [[noreturn]] void fail(const Invocation& at, const std::string& message) {
        reportError(at.file, at.line, message);
        throw ReportedFailure{};
    }

    Registry& registry_;
};

void printResult(const Value& value) {
    std::string text = value.text();
    if (!text.empty()) report(JournalKind::Result, text);
}

}  // namespace

std::string literal(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') result += '\\';
        if (c == '\n') {
            result += "\\n";
        } else if (c == '\t') {
            result += "\\t";
        } else {
            result += c;
        }
    }
    return result + "\"";
}

std::string callText(const Invocation& invocation) {
    std::string text = invocation.name;
    for (const Word& word : invocation.words) {
        text += ' ';
        text += word.quoted ? literal(word.text) : word.text;
    }
    return text;
}

Outcome runScript(Registry& registry, const std::string& text, const RunOptions& options) {
    Parser parser(tokenize(text), options.file);
    Evaluator evaluator(registry);
    Outcome outcome;
    try {
        while (!parser.atEnd()) {
            StatementPtr next = parser.next();
            outcome.result = evaluator.statement(*next);
            if (options.printResults) printResult(outcome.result);
        }
    } catch (const SyntaxError& error) {
        reportError(options.file, error.line, "Syntax error");
        return Outcome{false, Value()};
    } catch (const ReportedFailure&) {
        return Outcome{false, Value()};
    }
    return outcome;
}

void runScriptFile(Registry& registry, const std::string& path) {
    std::optional<std::string> text = readScript(path);
    if (!text) throw Error("Cannot read file \"" + path + "\".");
    if (!runScript(registry, *text, RunOptions{path, false}).ok) throw ReportedFailure{};
}

}  // namespace host::mel
