// Turns tokens into statements, one top-level statement at a time, so that a script can run
// the statements before a malformed one.
#pragma once

#include <string>
#include <vector>

#include "Syntax.h"
#include "Tokenizer.h"

namespace host::mel {

// Thrown for a malformed statement; line is where the parser stopped.
struct SyntaxError {
    int line;
};

class Parser {
public:
    // file: the script's file name, copied into each call for messages.
    Parser(std::vector<Token> tokens, std::string file);

    // True when only empty statements (';') remain.
    bool atEnd();
    // The next top-level statement; throws SyntaxError.
    StatementPtr next();

private:
    StatementPtr statement(int depth);
    StatementPtr block(int depth);
    StatementPtr conditional(int depth);
    StatementPtr procedure(int depth);
    StatementPtr invocation();
    Call call(bool substituted);
    void spacedArguments(Call& call, bool substituted);
    void parenthesisedArguments(Call& call, bool substituted);
    Argument argument(bool substituted);
    Argument condition();

    const Token& peek() const { return tokens_[position_]; }
    bool peekIs(TokenKind kind) const { return peek().kind == kind; }
    bool peekIsWord(const char* text) const;
    Token take();
    void expect(TokenKind kind);
    [[noreturn]] void fail() const;

    std::vector<Token> tokens_;
    size_t position_ = 0;
    std::string file_;
};

}  // namespace host::mel
