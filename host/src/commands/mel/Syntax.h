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
};

struct Expr {
    enum class Kind {
        Literal,     // value
        Variable,    // $name
        Index,       // operands[0][operands[1]]
        Component,   // operands[0].x, .y or .z (name)
        Unary,       // op operands[0]: "-", "!"
        Binary,      // operands[0] op operands[1]: arithmetic and comparison
        Logical,     // "&&" or "||", evaluated left to right and only as far as needed
        Ternary,     // operands[0] ? operands[1] : operands[2]
        Assign,      // operands[0] op operands[1]: "=", "+=", "-=", "*=", "/="
        Increment,   // "++" or "--" on operands[0]; prefix or postfix
        Call,        // call (a substitution or name(...))
        Array,       // {operands...}
        Vector,      // <<operands...>>
        Cast,        // type(operands[0])
    };
    Kind kind = Kind::Literal;
    int line = 0;
    Value value;        // Literal
    std::string name;   // Variable (without '$'), Component, the operator
    bool prefix = false;  // Increment
    VarType type;         // Cast
    std::vector<ExprPtr> operands;
    std::shared_ptr<const Call> call;  // Call
};

struct Statement;
using StatementPtr = std::shared_ptr<const Statement>;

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
    };
    Kind kind = Kind::Empty;
    int line = 0;
    Call call;                       // Call
    ExprPtr expression;              // Expression, Return (may be null), conditions, switch value
    std::vector<StatementPtr> body;  // Block; Switch: the statements of all its cases
    StatementPtr then;               // If; loops: the loop body
    StatementPtr otherwise;          // If; null without else
    std::vector<ExprPtr> init, step;  // For
    VarType type;                    // Declaration; ForIn with a declared loop variable
    bool global = false;             // Declaration
    bool declaresLoopVariable = false;  // ForIn
    std::vector<Declarator> declarators;  // Declaration; ForIn: the loop variable
    std::vector<SwitchLabel> labels;      // Switch
    std::shared_ptr<const Procedure> procedure;  // Procedure
};

}  // namespace host::mel
