// The parsed form of a script: statements, expressions, command calls and their arguments.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Interpreter.h"

namespace host::mel {

// A declared type: int, float, string, vector or matrix, or an array of one of them.
struct VarType {
    enum class Base { Int, Float, String, Vector };
    Base base = Base::String;
    bool array = false;
};

struct Call;
struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

// One argument of a call as written.
struct Argument {
    enum class Kind {
        Bare,          // a bare word: flag, number or name
        Quoted,        // a string literal
        Substitution,  // `command ...`: its result becomes the word(s)
        Expression,    // $variable, (expression), or any argument of name(...)
    };
    Kind kind = Kind::Bare;
    std::string text;                  // Bare and Quoted
    std::shared_ptr<const Call> call;  // Substitution
    ExprPtr expression;                // Expression
};

// A command invocation or procedure call: "name word ..." or "name(argument, ...)".
struct Call {
    std::string name;
    std::vector<Argument> arguments;
    bool functionSyntax = false;  // name(...): string values that look like flags are flags
    int line = 0;
    std::string file;
    // The name was a registered command when the script was read. A name that was none then is
    // a call of a procedure, even when a command of that name is registered before it runs.
    bool command = false;
};

struct Expr {
    enum class Kind {
        Literal,     // value
        Variable,    // $name
        Index,       // operands[0][operands[1]]
        Component,   // operands[0].x, .y or .z (name)
        Unary,       // op operands[0]: "-", "!"
        // Chains of one binding level are flat, so that a long chain needs no deep recursion:
        Binary,      // operands[0] operators[0] operands[1] operators[1] ...: arithmetic and
                     // comparison, left to right
        Logical,     // the same with "&&" or "||", evaluated only as far as needed
        Ternary,     // c0 ? v0 : c1 ? v1 : ... : otherwise, as operands c0, v0, c1, v1, ...,
                     // otherwise
        Assign,      // t0 o0 t1 o1 ... value, as operands t0, t1, ..., value; the operators
                     // ("=", "+=", "-=", "*=", "/=") bind right to left
        Increment,   // "++" or "--" on operands[0]; prefix or postfix
        Call,        // call (a substitution or name(...))
        Array,       // {operands...}
        Vector,      // <<operands...>>
        Cast,        // type(operands[0])
    };
    Kind kind = Kind::Literal;
    int line = 0;
    Value value;        // Literal
    std::string name;   // Variable (without '$'), Component, Unary and Increment operator
    std::vector<std::string> operators;  // Binary, Logical, Assign
    bool prefix = false;  // Increment
    VarType type;         // Cast
    std::vector<ExprPtr> operands;
    std::shared_ptr<const Call> call;  // Call
};

struct Statement;
using StatementPtr = std::shared_ptr<const Statement>;

// A script as read whole: its statements in order, and the file they came from (empty for
// interactive text).
struct Script {
    std::string file;
    std::vector<StatementPtr> statements;
};
using ScriptPtr = std::shared_ptr<const Script>;

// One variable of a declaration: "$name", "$name[]", "$name[n]", each with an initial value.
struct Declarator {
    std::string name;
    bool array = false;
    ExprPtr size;     // $name[n]; null otherwise
    ExprPtr initial;  // null without "= ..."
};

struct Parameter {
    std::string name;
    VarType type;
};

struct Procedure {
    std::string name;
    bool hasResult = false;
    VarType result;
    std::vector<Parameter> parameters;
    std::vector<StatementPtr> body;
    std::string file;
};

// One branch of an if / else if chain.
struct Branch {
    ExprPtr condition;
    StatementPtr then;
};

// One label of a switch: its value (null for default) and the body statement it starts at.
struct SwitchLabel {
    ExprPtr value;
    size_t start = 0;
};

struct Statement {
    enum class Kind {
        Empty,
        Call,         // a command or procedure call in command syntax
        Expression,   // an expression used as a statement
        Declaration,  // [global] type $a[, $b...]
        Block,
        If,
        While,
        DoWhile,
        For,
        ForIn,
        Switch,
        Break,
        Continue,
        Return,
        Procedure,
        Source,  // a sourced file, read when the script containing the directive was read
    };
    Kind kind = Kind::Empty;
    int line = 0;
    Call call;                       // Call
    ExprPtr expression;              // Expression, Return (may be null), conditions, switch value
    std::vector<StatementPtr> body;  // Block; Switch: the statements of all its cases
    std::vector<Branch> branches;    // If: the if and each else if, in order
    StatementPtr then;               // loops: the loop body
    StatementPtr otherwise;          // If; null without a final else
    std::vector<ExprPtr> init, step;  // For
    VarType type;                    // Declaration; ForIn with a declared loop variable
    bool global = false;             // Declaration
    bool declaresLoopVariable = false;  // ForIn
    std::vector<Declarator> declarators;  // Declaration; ForIn: the loop variable
    std::vector<SwitchLabel> labels;      // Switch
    std::shared_ptr<const Procedure> procedure;  // Procedure
    ScriptPtr script;                            // Source
};

}  // namespace host::mel
