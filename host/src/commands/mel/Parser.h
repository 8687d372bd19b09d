// Reads script text whole into statements before any of it runs, as the host does: a malformed
// statement anywhere stops the whole script, and each command name is resolved as it is read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Nesting.h"
#include "Syntax.h"
#include "Tokenizer.h"

namespace host::mel {

// Thrown when a script cannot be read: a malformed statement, too deep a nesting, a sourced
// file that cannot be found. Says where: the file (empty for interactive text), the 1-based
// line and column, and the message naming the text there.
struct SyntaxError {
    std::string file;
    int line = 1;
    int column = 1;
    std::string message;      // "Syntax error at \"(\"", "Syntax error at the end of the script"
    bool incomplete = false;  // the text ended inside a statement: more text could complete it
};

// What reading a script needs from the interpreter.
struct ParseContext {
    // True when a command of this name is registered now.
    std::function<bool(const std::string&)> isCommand;
    // The file "source NAME" names, read whole now. Throws Error when it cannot be found or
    // read, SyntaxError when it is malformed.
    std::function<ScriptPtr(const std::string&)> source;
    // The nesting counter of the interpreter (Nesting.h), shared with running scripts.
    int* depth = nullptr;
};

class Parser {
public:
    // file: the script's file name, for messages and calls.
    Parser(std::string source, std::string file, const ParseContext& context);

    // The whole script; throws SyntaxError.
    ScriptPtr parse();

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
    StatementPtr sourceDirective();
    StatementPtr invocation();
    StatementPtr expressionStatement();
    void endOfStatement();
    VarType type();

    // Command calls.
    Call commandCall(bool substituted);
    Call makeCall(const Token& name, bool functionSyntax) const;
    void spacedArguments(Call& call, bool substituted);
    Argument word(bool substituted);
    Call functionCall();
    Argument functionArgument();

    // Expressions, loosest binding first.
    ExprPtr expression();
    ExprPtr assignment();
    ExprPtr ternary();
    ExprPtr binary(int lowest);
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
    void checkNesting(const Level& level);
    [[noreturn]] void fail();
    [[noreturn]] void failAt(const Token& token, const std::string& message);

    Scanner scanner_;
    size_t position_ = 0;
    Token peeked_;
    bool peekedWord_ = false;
    bool havePeeked_ = false;
    std::string file_;
    const ParseContext& context_;
    const Procedure* procedure_ = nullptr;  // the procedure being parsed
};

}  // namespace host::mel
