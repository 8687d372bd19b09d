// Turns script text into statements, one top-level statement at a time, so that a script can
// run the statements before a malformed one.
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
    Parser(std::string source, std::string file);

    // True when only empty statements (';') remain.
    bool atEnd();
    // The next top-level statement; throws SyntaxError.
    StatementPtr next();

private:
    // Statements.
    StatementPtr statement(int depth);
    StatementPtr block(int depth);
    StatementPtr conditional(int depth);
    StatementPtr whileLoop(int depth);
    StatementPtr doWhileLoop(int depth);
    StatementPtr forLoop(int depth);
    StatementPtr switchStatement(int depth);
    StatementPtr jump(Statement::Kind kind);
    StatementPtr returnStatement();
    StatementPtr declaration();
    StatementPtr procedure(int depth);
    StatementPtr invocation();
    StatementPtr expressionStatement();
    void endOfStatement();
    VarType type();

    // Command calls.
    Call commandCall(bool substituted);
    void spacedArguments(Call& call, bool substituted);
    Argument word(bool substituted);
    Call functionCall();
    Argument functionArgument();

    // Expressions, loosest binding first.
    ExprPtr expression();
    ExprPtr assignment();
    ExprPtr ternary();
    ExprPtr binary(int level);
    ExprPtr unary();
    ExprPtr postfix();
    ExprPtr variableAccess();
    ExprPtr primary();
    ExprPtr substitution();
    ExprPtr listLiteral(Expr::Kind kind, const char* close);

    // Tokens.
    const Token& peek();
    const Token& peekWord();
    bool peekIs(TokenKind kind) { return peek().kind == kind; }
    bool peekIsName(const char* text);
    bool peekIsOperator(const char* text);
    bool nextIsOpenParen();
    Token take();
    void expect(TokenKind kind);
    void expectOperator(const char* text);
    [[noreturn]] void fail();

    Scanner scanner_;
    size_t position_ = 0;
    Token peeked_;
    bool peekedWord_ = false;
    bool havePeeked_ = false;
    std::string file_;
    int expressionDepth_ = 0;
    const Procedure* procedure_ = nullptr;  // the procedure being parsed
};

}  // namespace host::mel
