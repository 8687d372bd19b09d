#include "Parser.h"

#include <cctype>
#include <set>
#include <utility>

#include "host/Interpreter.h"

namespace host::mel {
namespace {

// Deep enough for any real script, shallow enough that hostile input cannot exhaust the stack.
constexpr int kMaxNesting = 100;

bool isIdentifier(const std::string& text) {
    if (text.empty()) return false;
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (!letter(text[0])) return false;
    for (char c : text) {
        if (!letter(c) && !digit(c)) return false;
    }
    return true;
}

// Words of the language that cannot name a command or procedure.
bool isReserved(const std::string& text) {
    static const std::set<std::string> reserved = {
        "if",      "else",   "for",      "while",  "do",    "switch", "case",
        "default", "break",  "continue", "return", "in",    "int",    "float",
        "string",  "vector", "matrix",   "proc",   "global"};
    return reserved.count(text) > 0;
}

bool isCommandName(const Token& token) {
    return token.kind == TokenKind::Word && isIdentifier(token.text) && !isReserved(token.text);
}

StatementPtr emptyStatement() {
    return std::make_shared<Statement>();
}

}  // namespace

Parser::Parser(std::vector<Token> tokens, std::string file)
    : tokens_(std::move(tokens)), file_(std::move(file)) {
    if (tokens_.empty() || tokens_.back().kind != TokenKind::End) {
        tokens_.push_back(Token{TokenKind::End, "", tokens_.empty() ? 1 : tokens_.back().line});
    }
}

bool Parser::atEnd() {
    while (peekIs(TokenKind::Semicolon)) take();
    return peekIs(TokenKind::End);
}

StatementPtr Parser::next() {
    return statement(0);
}

StatementPtr Parser::statement(int depth) {
    if (depth > kMaxNesting) fail();
    if (peekIs(TokenKind::Semicolon)) {
        take();
        return emptyStatement();
    }
    if (peekIs(TokenKind::OpenBrace)) return block(depth);
    if (peekIsWord("if")) return conditional(depth);
    if (peekIsWord("global") || peekIsWord("proc")) return procedure(depth);
    return invocation();
}

StatementPtr Parser::block(int depth) {
    auto result = std::make_shared<Statement>();
    result->kind = Statement::Kind::Block;
    expect(TokenKind::OpenBrace);
    while (!peekIs(TokenKind::CloseBrace)) {
        if (peekIs(TokenKind::End)) fail();
        result->body.push_back(statement(depth + 1));
    }
    take();
    return result;
}

StatementPtr Parser::conditional(int depth) {
    auto result = std::make_shared<Statement>();
    result->kind = Statement::Kind::If;
    take();
    expect(TokenKind::OpenParen);
    result->condition = condition();
    expect(TokenKind::CloseParen);
    result->then = statement(depth + 1);
    if (peekIsWord("else")) {
        take();
        result->otherwise = statement(depth + 1);
    }
    return result;
}

// [global] proc [returnType] name() { ... }: only without parameters, and only at the top.
StatementPtr Parser::procedure(int depth) {
    if (depth > 0) fail();
    if (peekIsWord("global")) take();
    if (!peekIsWord("proc")) fail();
    take();
    if (!peekIs(TokenKind::Word)) fail();
    Token name = take();
    if (peekIs(TokenKind::Word)) name = take();  // the first word was the return type
    if (!isCommandName(name)) fail();
    expect(TokenKind::OpenParen);
    expect(TokenKind::CloseParen);
    if (!peekIs(TokenKind::OpenBrace)) fail();
    StatementPtr body = block(depth + 1);
    auto result = std::make_shared<Statement>();
    result->kind = Statement::Kind::Procedure;
    result->name = name.text;
    result->body = body->body;
    return result;
}

StatementPtr Parser::invocation() {
    auto result = std::make_shared<Statement>();
    result->kind = Statement::Kind::Call;
    result->call = call(false);
    if (peekIs(TokenKind::Semicolon)) {
        take();
    } else if (!peekIs(TokenKind::CloseBrace) && !peekIs(TokenKind::End)) {
        fail();
    }
    return result;
}

Call Parser::call(bool substituted) {
    if (!isCommandName(peek())) fail();
    Token name = take();
    Call result{name.text, {}, name.line, file_};
    if (peekIs(TokenKind::OpenParen)) {
        parenthesisedArguments(result, substituted);
    } else {
        spacedArguments(result, substituted);
    }
    return result;
}

void Parser::spacedArguments(Call& call, bool substituted) {
    while (peekIs(TokenKind::Word) || peekIs(TokenKind::String) ||
           (peekIs(TokenKind::BackQuote) && !substituted)) {
        call.arguments.push_back(argument(substituted));
    }
}

void Parser::parenthesisedArguments(Call& call, bool substituted) {
    expect(TokenKind::OpenParen);
    if (peekIs(TokenKind::CloseParen)) {
        take();
        return;
    }
    while (true) {
        call.arguments.push_back(argument(substituted));
        if (peekIs(TokenKind::CloseParen)) break;
        expect(TokenKind::Comma);
    }
    take();
}

Argument Parser::argument(bool substituted) {
    Argument result;
    if (peekIs(TokenKind::Word) || peekIs(TokenKind::String)) {
        result.kind = peekIs(TokenKind::Word) ? Argument::Kind::Bare : Argument::Kind::Quoted;
        result.text = take().text;
        return result;
    }
    // A back quote inside a substitution closes it: substitutions do not nest.
    if (!peekIs(TokenKind::BackQuote) || substituted) fail();
    take();
    result.kind = Argument::Kind::Substitution;
    result.call = std::make_shared<const Call>(call(true));
    expect(TokenKind::BackQuote);
    return result;
}

Argument Parser::condition() {
    Argument result = argument(false);
    if (result.kind == Argument::Kind::Bare && !isNumber(result.text)) fail();
    return result;
}

bool Parser::peekIsWord(const char* text) const {
    return peekIs(TokenKind::Word) && peek().text == text;
}

Token Parser::take() {
    Token token = peek();
    if (token.kind != TokenKind::End) ++position_;
    return token;
}

void Parser::expect(TokenKind kind) {
    if (!peekIs(kind)) fail();
    take();
}

void Parser::fail() const {
    throw SyntaxError{peek().line};
}

}  // namespace host::mel
