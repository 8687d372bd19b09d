// The parsed form of a script: statements, command calls and their arguments.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host::mel {

struct Call;

// One argument of a call as written.
struct Argument {
    enum class Kind {
        Bare,          // a bare word: flag, number or name
        Quoted,        // a string literal
        Substitution,  // `command ...`: its result becomes the word(s)
    };
    Kind kind = Kind::Bare;
    std::string text;                  // Bare and Quoted
    std::shared_ptr<const Call> call;  // Substitution
};

// A command invocation or procedure call: "name word ..." or "name(word, ...)".
struct Call {
    std::string name;
    std::vector<Argument> arguments;
    int line = 0;
    std::string file;
};

struct Statement;
using StatementPtr = std::shared_ptr<const Statement>;

struct Statement {
    enum class Kind { Empty, Call, Block, If, Procedure };
    Kind kind = Kind::Empty;
    Call call;                       // Call
    std::vector<StatementPtr> body;  // Block; Procedure: the procedure's body
    Argument condition;              // If: a number, a string literal or a substitution
    StatementPtr then;               // If
    StatementPtr otherwise;          // If; null without else
    std::string name;                // Procedure
};

}  // namespace host::mel
