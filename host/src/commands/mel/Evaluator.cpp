#include "Evaluator.h"

#include <array>
#include <new>
#include <utility>

#include "Nesting.h"
#include "Operators.h"
#include "Parser.h"
#include "Scripts.h"
#include "host/Journal.h"

namespace host::mel {
namespace {

// An assignment past the end of an array grows it at most to this many elements.
constexpr int kMaxArraySize = 10000000;

// "line 3: ", "file: NAME line 3: ", or with a column "line 3.14: ".
std::string location(const std::string& file, int line, int column = 0) {
    std::string prefix = file.empty() ? "" : "file: " + file + " ";
    std::string at = std::to_string(line) + (column > 0 ? "." + std::to_string(column) : "");
    return prefix + "line " + at + ": ";
}

const char* const kOutOfMemory =
    "Out of memory: the statement needs more memory than the host has.";

// The message for an exception other than Error that a statement let through.
std::string failureMessage(const std::exception& error) {
    const bool memory = dynamic_cast<const std::bad_alloc*>(&error) ||
                        dynamic_cast<const std::length_error*>(&error);
    if (memory) return kOutOfMemory;
    return error.what();
}

void reportError(const Registry& registry, const std::string& file, int line,
                 const std::string& message, int column = 0) {
    if (registry.quiet == 0) report(JournalKind::Error, location(file, line, column) + message);
}

// A value as command words: one word per array element, a vector as one word. String results
// are quoted, so never flags, except string arguments of name(...), which may be flags.
void appendWords(const Value& value, bool functionSyntax, std::vector<Word>& words) {
    bool text = value.type() == Value::Type::String || value.type() == Value::Type::StringArray;
    if (value.type() == Value::Type::Vector) {
        words.push_back(Word{value.text(), false});
        return;
    }
    for (std::string& element : value.elements()) {
        Word word{std::move(element), text};
        if (functionSyntax && text) word.quoted = !isFlag(Word{word.text, false});
        words.push_back(std::move(word));
    }
}

class Counted {
public:
    explicit Counted(int& count) : count_(count) { ++count_; }
    ~Counted() { --count_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    int& count_;
};

// An argument of a call, evaluated: bare words and literals keep their kind.
struct ArgumentValue {
    Value value;
    Argument::Kind kind;
};

enum class Flow { Normal, Break, Continue, Return };

class Evaluator {
public:
    Evaluator(Registry& registry, std::string file) : registry_(registry), file_(std::move(file)) {}

    // Runs one top-level statement; its result is the value of the last call or expression
    // statement it ran, nothing for others.
    Value run(const Statement& statement) {
        last_ = Value();
        execute(statement);
        return last_;
    }

private:
    // ---- Statements ----

    // Runs a statement; anything it throws but a reported failure is reported as its error,
    // running out of memory included.
    Flow execute(const Statement& statement) {
        try {
            Level level(registry_.depth);
            checkNesting(level, statement.line, file_);
            return dispatch(statement);
        } catch (const ReportedFailure&) {
            throw;
        } catch (const Error& error) {
            fail(statement.line, error.what());
        } catch (const std::exception& error) {
            fail(statement.line, failureMessage(error));
        }
    }

    void checkNesting(const Level& level, int line, const std::string& file) {
        const std::string exceeded = level.exceeded();
        if (!exceeded.empty()) fail(line, exceeded, file);
    }

    Flow dispatch(const Statement& statement) {
        switch (statement.kind) {
            case Statement::Kind::Empty:
                return Flow::Normal;
            case Statement::Kind::Call:
                last_ = call(statement.call);
                return Flow::Normal;
            case Statement::Kind::Expression:
                last_ = evaluate(*statement.expression);
                return Flow::Normal;
            case Statement::Kind::Declaration:
                declare(statement);
                last_ = Value();
                return Flow::Normal;
            case Statement::Kind::Block:
                return block(statement.body);
            case Statement::Kind::If:
                for (const Branch& branch : statement.branches) {
                    if (evaluate(*branch.condition).isTrue()) return execute(*branch.then);
                }
                if (statement.otherwise) return execute(*statement.otherwise);
                return Flow::Normal;
            case Statement::Kind::While:
                return loop(statement, false);
            case Statement::Kind::DoWhile:
                return loop(statement, true);
            case Statement::Kind::For:
                return forLoop(statement);
            case Statement::Kind::ForIn:
                return forInLoop(statement);
            case Statement::Kind::Switch:
                return switchStatement(statement);
            case Statement::Kind::Break:
                return Flow::Break;
            case Statement::Kind::Continue:
                return Flow::Continue;
            case Statement::Kind::Return:
                returned_ = statement.expression ? evaluate(*statement.expression) : Value();
                return Flow::Return;
            case Statement::Kind::Procedure:
                registry_.procedures[statement.procedure->name] = statement.procedure;
                return Flow::Normal;
            case Statement::Kind::Source:
                runSourced(*statement.script);
                last_ = Value();
                return Flow::Normal;
        }
        return Flow::Normal;
    }

    // Runs statements in a scope of their own.
    Flow block(const std::vector<StatementPtr>& body, size_t start = 0) {
        ScopeGuard scope(*this);
        for (size_t i = start; i < body.size(); ++i) {
            Flow flow = execute(*body[i]);
            if (flow != Flow::Normal) return flow;
        }
        return Flow::Normal;
    }

    // The loop body's flow as the loop sees it: true when the loop goes on.
    static bool goesOn(Flow flow, Flow& exit) {
        if (flow == Flow::Break) return false;
        if (flow == Flow::Return) {
            exit = Flow::Return;
            return false;
        }
        return true;
    }

    Flow loop(const Statement& statement, bool bodyFirst) {
        Flow exit = Flow::Normal;
        if (bodyFirst && !goesOn(execute(*statement.then), exit)) return exit;
        while (evaluate(*statement.expression).isTrue()) {
            if (!goesOn(execute(*statement.then), exit)) return exit;
        }
        return exit;
    }

    Flow forLoop(const Statement& statement) {
        Flow exit = Flow::Normal;
        for (const ExprPtr& each : statement.init) evaluate(*each);
        while (!statement.expression || evaluate(*statement.expression).isTrue()) {
            if (!goesOn(execute(*statement.then), exit)) return exit;
            for (const ExprPtr& each : statement.step) evaluate(*each);
        }
        return exit;
    }

    Flow forInLoop(const Statement& statement) {
        Value array = evaluate(*statement.expression);
        if (!array.isArray()) throw Error("The value after \"in\" must be an array.");
        const std::string& name = statement.declarators.front().name;
        VarType elementType = typeOf(array);
        elementType.array = false;
        VariablePtr variable = statement.declaresLoopVariable
                                   ? declareLocal(name, statement.type)
                                   : find(name);
        if (!variable) variable = declareLocal(name, elementType);
        if (variable->type.array) throw Error("The loop variable $" + name + " is an array.");
        Flow exit = Flow::Normal;
        size_t count = array.elements().size();
        for (size_t i = 0; i < count; ++i) {
            variable->value = convert(array.element(i), variable->type);
            if (!goesOn(execute(*statement.then), exit)) return exit;
        }
        return exit;
    }

    // Runs from the first label equal to the value (or default) to a break.
    Flow switchStatement(const Statement& statement) {
        Value value = evaluate(*statement.expression);
        const SwitchLabel* chosen = nullptr;
        for (const SwitchLabel& label : statement.labels) {
            if (label.value && binaryOperation("==", value, evaluate(*label.value)).isTrue()) {
                chosen = &label;
                break;
            }
        }
        for (const SwitchLabel& label : statement.labels) {
            if (!chosen && !label.value) chosen = &label;
        }
        if (!chosen) return Flow::Normal;
        Flow flow = block(statement.body, chosen->start);
        return flow == Flow::Break ? Flow::Normal : flow;
    }

    // ---- Variables ----

    struct Frame {
        std::vector<Scope> scopes;
        bool session = true;  // top-level code: its outermost variables are the session's
    };

    class ScopeGuard {
    public:
        explicit ScopeGuard(Evaluator& evaluator) : frame_(evaluator.frame_) {
            frame_.scopes.emplace_back();
        }
        ~ScopeGuard() { frame_.scopes.pop_back(); }
        ScopeGuard(const ScopeGuard&) = delete;
        ScopeGuard& operator=(const ScopeGuard&) = delete;

    private:
        Frame& frame_;
    };

    Scope& innermost() {
        return frame_.scopes.empty() ? registry_.session : frame_.scopes.back();
    }

    VariablePtr find(const std::string& name) {
        for (auto scope = frame_.scopes.rbegin(); scope != frame_.scopes.rend(); ++scope) {
            auto found = scope->find(name);
            if (found != scope->end()) return found->second;
        }
        if (frame_.session) {
            auto found = registry_.session.find(name);
            if (found != registry_.session.end()) return found->second;
        }
        return nullptr;
    }

    VariablePtr declareLocal(const std::string& name, const VarType& type) {
        auto variable = std::make_shared<Variable>(Variable{type, defaultValue(type)});
        innermost()[name] = variable;
        return variable;
    }

    void declare(const Statement& statement) {
        for (const Declarator& declarator : statement.declarators) {
            VarType type = statement.type;
            type.array = declarator.array;
            if (type.array && type.base == VarType::Base::Vector) {
                throw Error("Arrays of vectors are not supported.");
            }
            VariablePtr variable;
            if (statement.global) {
                VariablePtr& global = registry_.globals[declarator.name];
                if (!global) global = std::make_shared<Variable>(Variable{type, defaultValue(type)});
                if (global->type.base != type.base || global->type.array != type.array) {
                    throw Error("The global variable $" + declarator.name +
                                " was declared as " + typeName(global->type) + ".");
                }
                innermost()[declarator.name] = global;
                variable = global;
            } else {
                variable = declareLocal(declarator.name, type);
            }
            if (declarator.size) sizeArray(*variable, evaluate(*declarator.size).asInt());
            if (declarator.initial) variable->value = convert(evaluate(*declarator.initial), type);
        }
    }

    void sizeArray(Variable& variable, int size) {
        if (size < 0 || size > kMaxArraySize) throw Error("Invalid array size.");
        setElement(variable, size - 1, Value(), true);
        if (size == 0) variable.value = defaultValue(variable.type);
    }

    VariablePtr existing(const std::string& name) {
        VariablePtr variable = find(name);
        if (!variable) throw Error("\"$" + name + "\" is an undeclared variable.");
        return variable;
    }

    // Element index of an array, or a default value past its end.
    Value element(const Variable& variable, int index) {
        if (!variable.type.array) throw Error("The variable is not an array.");
        if (index < 0) throw Error("Array index out of bounds.");
        VarType elementType{variable.type.base, false};
        return convert(variable.value.element(static_cast<size_t>(index)), elementType);
    }

    // Stores an element, growing the array with default elements as needed.
    void setElement(Variable& variable, int index, const Value& value, bool growOnly = false) {
        if (!variable.type.array) throw Error("The variable is not an array.");
        if (index < -1 || index >= kMaxArraySize) throw Error("Array index out of bounds.");
        if (index < 0) return;
        size_t at = static_cast<size_t>(index);
        VarType elementType{variable.type.base, false};
        Value converted = convert(value, elementType);
        switch (variable.type.base) {
            case VarType::Base::Int:
                storeElement(variable.value, variable.value.asIntArray(), at, converted.asInt(),
                             growOnly);
                break;
            case VarType::Base::Float:
                storeElement(variable.value, variable.value.asDoubleArray(), at,
                             converted.asDouble(), growOnly);
                break;
            default:
                storeElement(variable.value, variable.value.elements(), at, converted.text(),
                             growOnly);
                break;
        }
    }

    // Puts `element` at `at` in `values` (grown with default elements up to it; with
    // `growOnly` only grown) and stores the array in `array`.
    template <typename T>
    static void storeElement(Value& array, std::vector<T> values, size_t at, T element,
                             bool growOnly) {
        if (values.size() <= at) values.resize(at + 1, T());
        if (!growOnly) values[at] = std::move(element);
        array = std::move(values);
    }

    // ---- Expressions ----

    Value evaluate(const Expr& expr) {
        Level level(registry_.depth);
        checkNesting(level, expr.line, file_);
        switch (expr.kind) {
            case Expr::Kind::Literal:
                return expr.value;
            case Expr::Kind::Variable:
                return existing(expr.name)->value;
            case Expr::Kind::Index:
                return element(*indexed(*expr.operands[0]), evaluate(*expr.operands[1]).asInt());
            case Expr::Kind::Component: {
                std::array<double, 3> vector = evaluate(*expr.operands[0]).asVector();
                return vector[static_cast<size_t>(expr.name[0] - 'x')];
            }
            case Expr::Kind::Unary:
                return unaryOperation(expr.name, evaluate(*expr.operands[0]));
            case Expr::Kind::Binary: {
                Value result = evaluate(*expr.operands[0]);
                for (size_t i = 1; i < expr.operands.size(); ++i) {
                    result = binaryOperation(expr.operators[i - 1], result,
                                             evaluate(*expr.operands[i]));
                }
                return result;
            }
            case Expr::Kind::Logical: {
                bool result = evaluate(*expr.operands[0]).isTrue();
                for (size_t i = 1; i < expr.operands.size(); ++i) {
                    if (expr.operators[i - 1] == "&&" ? result : !result) {
                        result = evaluate(*expr.operands[i]).isTrue();
                    }
                }
                return result ? 1 : 0;
            }
            case Expr::Kind::Ternary: {
                size_t last = expr.operands.size() - 1;
                for (size_t i = 0; i < last; i += 2) {
                    if (evaluate(*expr.operands[i]).isTrue()) {
                        return evaluate(*expr.operands[i + 1]);
                    }
                }
                return evaluate(*expr.operands[last]);
            }
            case Expr::Kind::Assign:
                return assign(expr);
            case Expr::Kind::Increment:
                return increment(expr);
            case Expr::Kind::Call:
                return call(*expr.call);
            case Expr::Kind::Array:
                return arrayLiteral(expr);
            case Expr::Kind::Vector:
                return std::array<double, 3>{evaluate(*expr.operands[0]).asDouble(),
                                             evaluate(*expr.operands[1]).asDouble(),
                                             evaluate(*expr.operands[2]).asDouble()};
            case Expr::Kind::Cast:
                return convert(evaluate(*expr.operands[0]), expr.type);
        }
        return {};
    }

    VariablePtr indexed(const Expr& target) {
        if (target.kind != Expr::Kind::Variable) throw Error("Only variables can be indexed.");
        return existing(target.name);
    }

    // An array literal takes the type of its elements: string when any is a string, float
    // when any is a float, else int.
    Value arrayLiteral(const Expr& expr) {
        std::vector<Value> values;
        VarType type{VarType::Base::Int, true};
        for (const ExprPtr& each : expr.operands) {
            values.push_back(evaluate(*each));
            VarType elementType = typeOf(values.back());
            if (elementType.array || elementType.base == VarType::Base::Vector) {
                throw Error("An array cannot hold " + typeName(elementType) + " values.");
            }
            if (elementType.base == VarType::Base::String) type.base = VarType::Base::String;
            if (elementType.base == VarType::Base::Float && type.base == VarType::Base::Int) {
                type.base = VarType::Base::Float;
            }
        }
        std::vector<std::string> texts;
        for (const Value& value : values) texts.push_back(value.text());
        return convert(Value(texts), type);
    }

    // The value is stored into the targets from the last to the first, each getting the
    // result of the one after it.
    Value assign(const Expr& expr) {
        Value value = evaluate(*expr.operands.back());
        for (size_t i = expr.operators.size(); i-- > 0;) {
            value = assignTo(*expr.operands[i], expr.operators[i], std::move(value));
        }
        return value;
    }

    Value assignTo(const Expr& target, const std::string& op, Value value) {
        if (op != "=") value = binaryOperation(op.substr(0, 1), evaluate(target), value);
        if (target.kind == Expr::Kind::Index) {
            VariablePtr variable = find(target.operands[0]->name);
            if (!variable) {
                VarType type = typeOf(value);
                type.array = true;
                variable = declareLocal(target.operands[0]->name, type);
            }
            int index = evaluate(*target.operands[1]).asInt();
            setElement(*variable, index, value);
            return element(*variable, index);
        }
        VariablePtr variable = find(target.name);
        if (!variable) variable = declareLocal(target.name, typeOf(value));
        variable->value = convert(value, variable->type);
        return variable->value;
    }

    Value increment(const Expr& expr) {
        const Expr& target = *expr.operands[0];
        Value before = evaluate(target);
        Value after = binaryOperation(expr.name == "++" ? "+" : "-", before, Value(1));
        if (target.kind == Expr::Kind::Index) {
            VariablePtr variable = indexed(*target.operands[0]);
            int index = evaluate(*target.operands[1]).asInt();
            setElement(*variable, index, after);
            after = element(*variable, index);
        } else {
            VariablePtr variable = existing(target.name);
            variable->value = convert(after, variable->type);
            after = variable->value;
        }
        return expr.prefix ? after : before;
    }

    // ---- Calls ----

    // A name read as a command runs the command registered under it now; any other name, or
    // a command unregistered since, is a procedure call.
    Value call(const Call& call) {
        Level level(registry_.depth);
        checkNesting(level, call.line, call.file);
        if (Value result; intrinsic(call, result)) return result;
        std::vector<ArgumentValue> arguments = evaluateArguments(call);
        Invocation invocation{call.name, words(call, arguments), call.line, call.file};
        if (call.command) {
            auto found = registry_.commands.find(call.name);
            if (found != registry_.commands.end()) return command(found->second, invocation);
        }
        return procedure(invocation, arguments);
    }

    // A sourced file's statements, at the top level of their own file.
    void runSourced(const Script& script) {
        Evaluator sourced(registry_, script.file);
        for (const StatementPtr& statement : script.statements) sourced.run(*statement);
    }

    std::vector<ArgumentValue> evaluateArguments(const Call& call) {
        std::vector<ArgumentValue> values;
        values.reserve(call.arguments.size());
        for (const Argument& argument : call.arguments) {
            switch (argument.kind) {
                case Argument::Kind::Bare:
                case Argument::Kind::Quoted:
                    values.push_back({Value(argument.text), argument.kind});
                    break;
                case Argument::Kind::Substitution:
                    values.push_back({this->call(*argument.call), argument.kind});
                    break;
                case Argument::Kind::Expression:
                    values.push_back({evaluate(*argument.expression), argument.kind});
                    break;
            }
        }
        return values;
    }

    static std::vector<Word> words(const Call& call, const std::vector<ArgumentValue>& values) {
        std::vector<Word> result;
        for (const ArgumentValue& each : values) {
            if (each.kind == Argument::Kind::Bare || each.kind == Argument::Kind::Quoted) {
                result.push_back(Word{each.value.text(), each.kind == Argument::Kind::Quoted});
            } else {
                appendWords(each.value, call.functionSyntax, result);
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
            fail(invocation.line, failureMessage(error), invocation.file);
        } catch (...) {
            fail(invocation.line, "Command failed.", invocation.file);
        }
    }

    Value procedure(const Invocation& invocation, const std::vector<ArgumentValue>& arguments) {
        record(JournalKind::Procedure, callText(invocation));
        std::shared_ptr<const Procedure> found = findProcedure(invocation);
        if (!found) return {};
        const Procedure& definition = *found;
        if (arguments.size() != definition.parameters.size()) {
            fail(invocation.line, "Wrong number of arguments on call to " + invocation.name + ".",
                 invocation.file);
        }
        Frame frame{{Scope()}, false};
        for (size_t i = 0; i < arguments.size(); ++i) {
            const Parameter& parameter = definition.parameters[i];
            Value value;
            try {
                value = convert(arguments[i].value, parameter.type);
            } catch (const Error& error) {
                fail(invocation.line, error.what(), invocation.file);
            }
            frame.scopes.back()[parameter.name] =
                std::make_shared<Variable>(Variable{parameter.type, std::move(value)});
        }
        std::swap(frame_, frame);
        std::string callerFile = file_;
        file_ = definition.file;
        Value saved = std::move(returned_);
        returned_ = Value();
        struct Restore {
            Evaluator& self;
            Frame& frame;
            std::string& file;
            Value& saved;
            ~Restore() {
                std::swap(self.frame_, frame);
                std::swap(self.file_, file);
                std::swap(self.returned_, saved);
            }
        };
        Flow flow;
        Value result;
        {
            Restore restore{*this, frame, callerFile, saved};
            flow = block(definition.body);
            result = flow == Flow::Return ? std::move(returned_) : Value();
        }
        if (!definition.hasResult) return {};
        try {
            return convert(result, definition.result);
        } catch (const Error& error) {
            fail(invocation.line, error.what(), invocation.file);
        }
    }

    // The called procedure, auto-sourcing its script unless undefined calls are only recorded
    // (then null); fails when the procedure cannot be found.
    std::shared_ptr<const Procedure> findProcedure(const Invocation& invocation) {
        if (auto found = lookUp(invocation.name)) return found;
        if (registry_.undefinedProcedures == UndefinedProcedures::Record) return nullptr;
        std::string path = findScript(registry_.scriptPath, invocation.name + ".mel");
        if (!path.empty()) {
            try {
                runScriptFile(registry_, path);
            } catch (const Error& error) {
                fail(invocation.line, error.what(), invocation.file);
            }
        }
        if (auto found = lookUp(invocation.name)) return found;
        fail(invocation.line, "Cannot find procedure \"" + invocation.name + "\".",
             invocation.file);
    }

    std::shared_ptr<const Procedure> lookUp(const std::string& name) const {
        auto found = registry_.procedures.find(name);
        return found == registry_.procedures.end() ? nullptr : found->second;
    }

    // ---- Calls the evaluator answers itself: they need variables or catch failures ----

    bool intrinsic(const Call& call, Value& result) {
        const std::string& name = call.name;
        if (name == "catch" || name == "catchQuiet") {
            result = catchFailure(call, name == "catchQuiet");
        } else if (name == "size") {
            result = size(call);
        } else if (name == "tokenize") {
            result = tokenize(call);
        } else if (name == "whatIs") {
            result = whatIs(call);
        } else if (name == "exists") {
            result = exists(call);
        } else {
            return false;
        }
        return true;
    }

    // 1 when running the arguments failed (the failure is reported unless quiet), else 0.
    // Errors reported meanwhile, by the arguments or by what they ran, count as caught.
    Value catchFailure(const Call& call, bool quiet) {
        Counted quietness(quiet ? registry_.quiet : unused_);
        const bool outermost = registry_.catching == 0;
        const std::size_t errorsBefore = errorReportCount();
        Counted catching(registry_.catching);
        Frame saved = frame_;
        Value result = 0;
        try {
            try {
                evaluateArguments(call);
            } catch (const ReportedFailure&) {
                throw;
            } catch (const std::exception& error) {
                fail(call.line, failureMessage(error));
            }
        } catch (const ReportedFailure&) {
            frame_ = std::move(saved);
            result = 1;
        }
        if (outermost) registry_.caughtErrors += errorReportCount() - errorsBefore;
        return result;
    }

    Value onlyArgument(const Call& call) {
        std::vector<ArgumentValue> arguments = evaluateArguments(call);
        if (arguments.size() != 1) {
            fail(call.line, "Wrong number of arguments on call to " + call.name + ".", call.file);
        }
        return arguments.front().value;
    }

    Value size(const Call& call) {
        Value value = onlyArgument(call);
        if (value.isArray()) return static_cast<int>(value.elements().size());
        return static_cast<int>(value.text().size());
    }

    // tokenize(text, [separators,] $array): the pieces between separator characters.
    Value tokenize(const Call& call) {
        size_t count = call.arguments.size();
        const Argument* target = count ? &call.arguments.back() : nullptr;
        if (count < 2 || count > 3 || target->kind != Argument::Kind::Expression ||
            target->expression->kind != Expr::Kind::Variable) {
            fail(call.line, "tokenize takes a string, separators and a string array variable.",
                 call.file);
        }
        std::string text = evaluate(*call.arguments[0].expression).text();
        std::string separators =
            count == 3 ? evaluate(*call.arguments[1].expression).text() : std::string(" ");
        std::vector<std::string> pieces;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = separators.empty() ? std::string::npos
                                            : text.find_first_of(separators, start);
            if (end == std::string::npos) end = text.size();
            if (end > start) pieces.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        const std::string& name = target->expression->name;
        VariablePtr variable = find(name);
        if (!variable) variable = declareLocal(name, VarType{VarType::Base::String, true});
        variable->value = convert(Value(pieces), variable->type);
        return static_cast<int>(pieces.size());
    }

    Value whatIs(const Call& call) {
        std::string name = onlyArgument(call).text();
        if (!name.empty() && name[0] == '$') {
            VariablePtr variable = find(name.substr(1));
            return variable ? typeName(variable->type) + " variable" : std::string("Unknown");
        }
        if (registry_.commands.count(name)) return std::string("Command");
        if (auto found = lookUp(name)) {
            if (found->file.empty()) return std::string("Mel procedure entered interactively.");
            return "Mel procedure found in: " + found->file;
        }
        std::string path = findScript(registry_.scriptPath, name + ".mel");
        if (!path.empty()) return "Script found in: " + path;
        return std::string("Unknown");
    }

    Value exists(const Call& call) {
        std::string name = onlyArgument(call).text();
        bool known = registry_.commands.count(name) > 0 || lookUp(name) != nullptr ||
                     !findScript(registry_.scriptPath, name + ".mel").empty();
        return known ? 1 : 0;
    }

    [[noreturn]] void fail(int line, const std::string& message) { fail(line, message, file_); }

    [[noreturn]] void fail(int line, const std::string& message, const std::string& file) {
        reportError(registry_, file, line, message);
        throw ReportedFailure{};
    }

    Registry& registry_;
    std::string file_;
    Frame frame_;
    Value last_;
    Value returned_;
    int unused_ = 0;
};

void printResult(const Value& value) {
    if (value.isNone() || (value.isArray() && value.elements().empty())) return;
    if (value.type() == Value::Type::Vector) {
        std::vector<std::string> parts = value.elements();
        report(JournalKind::Result, "<<" + parts[0] + ", " + parts[1] + ", " + parts[2] + ">>");
        return;
    }
    report(JournalKind::Result, value.text());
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

ScriptPtr compileScript(Registry& registry, const std::string& text, const std::string& file) {
    ParseContext context;
    context.isCommand = [&registry](const std::string& name) {
        return registry.commands.count(name) > 0;
    };
    context.source = [&registry](const std::string& name) {
        return compileSourced(registry, name);
    };
    context.depth = &registry.depth;
    return Parser(text, file, context).parse();
}

ScriptPtr compileSourced(Registry& registry, const std::string& name) {
    std::string path = findScript(registry.scriptPath, name);
    if (path.empty()) throw Error("Cannot find file \"" + name + "\" for source statement.");
    std::optional<std::string> text = readScript(path);
    if (!text) throw Error("Cannot read file \"" + path + "\".");
    return compileScript(registry, *text, path);
}

Outcome runScript(Registry& registry, const std::string& text, const RunOptions& options) {
    Outcome outcome;
    try {
        ScriptPtr script = compileScript(registry, text, options.file);
        Evaluator evaluator(registry, options.file);
        for (const StatementPtr& statement : script->statements) {
            outcome.result = evaluator.run(*statement);
            if (options.printResults) printResult(outcome.result);
        }
    } catch (const SyntaxError& error) {
        reportError(registry, error.file, error.line, error.message, error.column);
        return Outcome{false, Value()};
    } catch (const ReportedFailure&) {
        return Outcome{false, Value()};
    } catch (const std::exception& error) {
        if (registry.quiet == 0) {
            report(JournalKind::Error, (options.file.empty() ? "" : "file: " + options.file + " ") +
                                           failureMessage(error));
        }
        return Outcome{false, Value()};
    }
    return outcome;
}

void runScriptFile(Registry& registry, const std::string& path) {
    std::optional<std::string> text = readScript(path);
    if (!text) throw Error("Cannot read file \"" + path + "\".");
    if (!runScript(registry, *text, RunOptions{path, false}).ok) throw ReportedFailure{};
}

Value evaluateText(Registry& registry, const std::string& text) {
    Outcome outcome = runScript(registry, text, RunOptions{});
    if (!outcome.ok) throw ReportedFailure{};
    return outcome.result;
}

}  // namespace host::mel
