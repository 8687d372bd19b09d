// The stand-in host's script interpreter: the host's script language, large enough for the
// plug-in's scripts and the tests' sessions.
//
// A script is a sequence of statements ended by ';'. Statements are command invocations in
// command syntax ("name -flag word ...", words quoted, bare, `back-quoted` command results or
// (expressions)) or function syntax ("name(arg, ...)"); declarations of typed variables and
// arrays ("int $i = 3;", "float $f[];", "string $s[2];", "vector $v = <<1, 2, 3>>;", "global
// ..."); expressions with the language's arithmetic, comparison, logical, ternary, assignment
// and increment operators, indexing, vector components and type conversions; blocks; if/else,
// for, for-in, while, do-while and switch with break and continue; and procedures ("global proc
// float name(int $a, string $b[]) {... return ...;}") with typed parameters and results.
// Built in are "print", "source NAME" (reads NAME or NAME.mel from the script path with the
// script that names it, and runs it where it stands), "eval", catch, catchQuiet, exists,
// whatIs, size, tokenize and the string procedures (substitute, match, gmatch, startsWith,
// endsWith, toupper, tolower, strip, substring, stringArrayContains). Every other command is
// registered by the layer that owns it through define(). As in the host, a name is resolved
// when the script naming it is read: a name that was no registered command then is a call of a
// procedure, handled as setUndefinedProcedures says when no script defines it. Everything runs
// on one thread, and a handler may run further script through the same interpreter.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host::mel {

// One word of a command invocation, after back-quote substitution.
struct Word {
    std::string text;     // as written; string literals without quotes, escapes resolved
    bool quoted = false;  // a string literal or a string result of substitution: never a flag
};

// True when the word is a flag: unquoted, '-' followed by a letter ("-size", "-e").
bool isFlag(const Word& word);

// True when the whole text reads as a decimal number ("3", "-2.0", ".5", "1e-3").
bool isNumber(const std::string& text);

// The shortest text that reads back as the same double ("0.25", "30", "1e+20").
std::string numberText(double value);

// The text as a string literal of the language: quotes and backslashes escaped, line breaks
// and tabs written as \n and \t.
std::string literal(const std::string& text);

// A command invocation as its handler sees it.
struct Invocation {
    std::string name;
    std::vector<Word> words;
    int line = 0;      // 1-based line of the command name in the script being run
    std::string file;  // the script's file name, empty for interactive text
};

// "name word word": the call as written, string literals quoted again.
std::string callText(const Invocation& invocation);

// A command's result or a script variable's value: nothing, a scalar or an array of int,
// double or string, or a vector of three doubles.
// The constructors are implicit so that a handler can write "return 3;".
class Value {
public:
    enum class Type { None, Int, Double, String, IntArray, DoubleArray, StringArray, Vector };

    Value() = default;
    Value(int value) : data_(value) {}
    Value(double value) : data_(value) {}
    Value(std::string value) : data_(std::move(value)) {}
    Value(const char* value) : data_(std::string(value)) {}
    Value(std::vector<int> values) : data_(std::move(values)) {}
    Value(std::vector<double> values) : data_(std::move(values)) {}
    Value(std::vector<std::string> values) : data_(std::move(values)) {}
    Value(std::array<double, 3> vector) : data_(vector) {}

    // What the value holds.
    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNone() const { return type() == Type::None; }
    bool isArray() const;

    // The value as a scalar: a double is truncated, a string is read as a number (0 when it is
    // not one), a vector gives its length, an array or nothing gives 0.
    int asInt() const;
    double asDouble() const;

    // The element texts: one per array element, one for a scalar, none for nothing.
    std::vector<std::string> elements() const;
    // The value as arrays: a scalar gives one element, nothing gives none; elements convert
    // as asInt/asDouble do.
    std::vector<int> asIntArray() const;
    std::vector<double> asDoubleArray() const;

    // Element index of an array (a scalar is its only element); nothing past the end.
    Value element(std::size_t index) const;

    // The vector's components; a scalar gives three copies of itself, nothing gives zeros.
    std::array<double, 3> asVector() const;

    // The text the host prints: doubles as numberText, arrays and vectors space separated,
    // nothing empty.
    std::string text() const;
    // Condition truth: non-zero number, non-empty string or array.
    bool isTrue() const;

    friend bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

private:
    std::variant<std::monostate, int, double, std::string, std::vector<int>, std::vector<double>,
                 std::vector<std::string>, std::array<double, 3>>
        data_;
};

// Thrown by a handler when its command fails; the message is reported without decoration
// ("// Error: line N: <message> //") and the script stops.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs one command; returns its result (an empty Value for none) or throws Error.
using Handler = std::function<Value(const Invocation&)>;

struct CommandTraits {
    bool changesScene = false;  // the scene-changed hook runs before the command
};

struct RunOptions {
    std::string file;           // file name for messages; empty for interactive text
    bool printResults = false;  // "// Result: x //" after each top-level statement with a value
};

struct Outcome {
    bool ok = true;  // false when a statement was malformed or a command failed
    Value result;    // the last statement's result; empty when the run failed
};

// What a call of a procedure that no script has defined does. Every procedure call, defined
// or not, is recorded in the journal (JournalKind::Procedure) as "name word ...".
enum class UndefinedProcedures {
    Record,      // it is recorded in the journal and otherwise ignored
    AutoSource,  // NAME.mel on the script path is sourced first; still undefined: an error
};

class Interpreter {
public:
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;
    ~Interpreter();

    // Registers a command under its name, replacing any command of that name.
    void define(const std::string& name, Handler handler, CommandTraits traits = {});
    // Removes a command; a call of that name is then a procedure call. No-op when undefined.
    void undefine(const std::string& name);
    // True when a command of that name is registered (built-ins included).
    bool isDefined(const std::string& name) const;

    // True when a script has defined a procedure of this name (global proc NAME() {...}).
    bool isProcedureDefined(const std::string& name) const;

    // Directories searched, in order, by "source" and by procedure auto-sourcing.
    void setScriptPath(std::vector<std::string> directories);
    const std::vector<std::string>& scriptPath() const;

    // Called before each command whose traits say it changes the scene without an undo entry
    // of its own (loading and unloading plug-ins: the undo queue drops its redo side there). An
    // empty function removes the hook.
    void setSceneChangedHook(std::function<void()> hook);

    // How calls of undefined procedures are handled; AutoSource (as in the host) by default.
    void setUndefinedProcedures(UndefinedProcedures policy);
    UndefinedProcedures undefinedProcedures() const;

    // Back to a clean host: only the built-in commands, no procedures, an empty script path,
    // no hook and undefined procedures recorded.
    void reset();

    // Reads a script whole, then runs it statement by statement, as the host does. A script
    // that cannot be read runs not at all: the error names the line and column and the text
    // there ("// Error: line 3.14: Syntax error at \"(\" //", with a file
    // "// Error: file: NAME line 3.14: ... //"). A command name is resolved as the script is
    // read: a name that is no registered command then is a call of a procedure (so a command
    // that the script registers while it runs, by loading a plug-in, is reached only through
    // eval). "source NAME" reads the named file with the script that names it and runs it where
    // it stands. A failing statement is reported naming its line ("// Error: line N: message
    // //") and nothing after it runs. Every level of nesting, read or run, counts against one
    // limit (blocks, parentheses, expressions, calls, eval and source), reported as an error
    // naming it; so does running out of memory. May be called again from within a handler.
    Outcome run(const std::string& text, const RunOptions& options = {});

    // How many errors were reported while a catch or catchQuiet was in progress, since the
    // process started: with host::errorReportCount, the errors that no script caught.
    std::size_t caughtErrorCount() const;

    // True when the text ends inside a statement (an open block, parenthesis or comment), so
    // that more lines could complete it; the prompt of an interactive session asks for them.
    bool isIncomplete(const std::string& text) const;

private:
    Interpreter();
    friend Interpreter& interpreter();

    struct State;
    std::unique_ptr<State> state_;
};

// The interpreter of this process.
Interpreter& interpreter();

}  // namespace host::mel
