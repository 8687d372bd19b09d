#include "Parser.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

namespace host::mel {
namespace {

// Words of the language that cannot name a command or procedure.
bool isReserved(const std::string& text) {
    static const std::set<std::string> reserved = {
        "if",      "else",   "for",      "while",  "do",    "switch", "case",
        "default", "break",  "continue", "return", "in",    "int",    "float",
        "string",  "vector", "matrix",   "proc",   "global"};
    return reserved.count(text) > 0;
}

bool isCommandName(const Token& token) {
    return token.kind == TokenKind::Name && !isReserved(token.text);
}

bool isTypeName(const std::string& text) {
    return text == "int" || text == "float" || text == "string" || text == "vector";
}

// The named constants of expressions: true, on and yes are 1; false, off and no are 0.
bool isConstantName(const std::string& text, int& value) {
    if (text == "true" || text == "on" || text == "yes") {
        value = 1;
        return true;
    }
    if (text == "false" || text == "off" || text == "no") {
        value = 0;
        return true;
    }
    return false;
}

bool isAssignmentOperator(const Token& token) {
    if (token.kind != TokenKind::Operator) return false;
    return token.text == "=" || token.text == "+=" || token.text == "-=" || token.text == "*=" ||
           token.text == "/=";
}

bool isLValue(const Expr& expr) {
    return expr.kind == Expr::Kind::Variable || expr.kind == Expr::Kind::Index;
}

// A number literal: int when it has neither point nor exponent and fits.
Value numberValue(const std::string& text) {
    if (text.find_first_of(".eE") == std::string::npos) {
        long long value = std::strtoll(text.c_str(), nullptr, 10);
        if (value <= INT_MAX) return Value(static_cast<int>(value));
    }
    return Value(std::strtod(text.c_str(), nullptr));
}

// The binding level of a binary operator, loosest first: || && (== !=) (< <= > >=) (+ -)
// (* / %) ^; -1 for any other token.
int binaryLevel(const Token& token) {
    static const std::vector<std::vector<const char*>> levels = {
        {"||"}, {"&&"}, {"==", "!="}, {"<", "<=", ">", ">="}, {"+", "-"}, {"*", "/", "%"}, {"^"}};
    if (token.kind != TokenKind::Operator) return -1;
    for (size_t level = 0; level < levels.size(); ++level) {
        for (const char* op : levels[level]) {
            if (token.text == op) return static_cast<int>(level);
        }
    }
    return -1;
}

// The level of + and -: the operands of a vector literal bind at least this tightly, so that
// its closing ">>" is not read as a comparison.
constexpr int kAdditiveLevel = 4;

std::shared_ptr<Expr> makeExpr(Expr::Kind kind, int line) {
    auto expr = std::make_shared<Expr>();
    expr->kind = kind;
    expr->line = line;
    return expr;
}

std::shared_ptr<Statement> makeStatement(Statement::Kind kind, int line) {
    auto statement = std::make_shared<Statement>();
    statement->kind = kind;
    statement->line = line;
    return statement;
}

}  // namespace

Parser::Parser(std::string source, std::string file, const ParseContext& context)
    : scanner_(std::move(source)), file_(std::move(file)), context_(context) {}

ScriptPtr Parser::parse() {
    auto script = std::make_shared<Script>();
    script->file = file_;
    while (true) {
        while (peekIs(TokenKind::Semicolon)) take();
        if (peekIs(TokenKind::End)) return script;
        script->statements.push_back(statement(0));
    }
}

// ---- Statements ----

StatementPtr Parser::statement(int depth) {
    Level level(*context_.depth);
    checkNesting(level);
    const Token& token = peek();
    switch (token.kind) {
        case TokenKind::Semicolon:
            take();
            return makeStatement(Statement::Kind::Empty, token.line);
        case TokenKind::OpenBrace:
            return block(depth);
        case TokenKind::Variable:
        case TokenKind::OpenParen:
        case TokenKind::BackQuote:
            return expressionStatement();
        case TokenKind::Operator:
            if (token.text == "++" || token.text == "--") return expressionStatement();
            fail();
        case TokenKind::Name:
            break;
        default:
            fail();
    }
    const std::string name = token.text;
    if (name == "if") return conditional(depth);
    if (name == "while") return whileLoop(depth);
    if (name == "do") return doWhileLoop(depth);
    if (name == "for") return forLoop(depth);
    if (name == "switch") return switchStatement(depth);
    if (name == "break") return jump(Statement::Kind::Break);
    if (name == "continue") return jump(Statement::Kind::Continue);
    if (name == "return") return returnStatement();
    if (name == "proc") return procedure(depth);
    if (name == "global") {
        Token after = scanner_.token(token.end);
        if (after.kind == TokenKind::Name && after.text == "proc") return procedure(depth);
        return declaration();
    }
    if (isTypeName(name)) return declaration();
    if (isReserved(name)) fail();
    if (nextIsOpenParen()) return expressionStatement();
    if (name == "source" && context_.isCommand(name)) return sourceDirective();
    return invocation();
}

StatementPtr Parser::block(int depth) {
    auto result = makeStatement(Statement::Kind::Block, peek().line);
    expect(TokenKind::OpenBrace);
    while (!peekIs(TokenKind::CloseBrace)) {
        if (peekIs(TokenKind::End)) fail();
        result->body.push_back(statement(depth + 1));
    }
    take();
    return result;
}

// if (...) statement [else if (...) statement]... [else statement]: one statement, so that a
// long chain of else-ifs nests nothing.
StatementPtr Parser::conditional(int depth) {
    auto result = makeStatement(Statement::Kind::If, peek().line);
    while (true) {
        take();  // if
        expect(TokenKind::OpenParen);
        ExprPtr condition = expression();
        expect(TokenKind::CloseParen);
        result->branches.push_back(Branch{condition, statement(depth + 1)});
        if (!peekIsName("else")) break;
        take();
        if (!peekIsName("if")) {
            result->otherwise = statement(depth + 1);
            break;
        }
    }
    return result;
}

StatementPtr Parser::whileLoop(int depth) {
    auto result = makeStatement(Statement::Kind::While, take().line);
    expect(TokenKind::OpenParen);
    result->expression = expression();
    expect(TokenKind::CloseParen);
    result->then = statement(depth + 1);
    return result;
}

StatementPtr Parser::doWhileLoop(int depth) {
    auto result = makeStatement(Statement::Kind::DoWhile, take().line);
    result->then = statement(depth + 1);
    if (!peekIsName("while")) fail();
    take();
    expect(TokenKind::OpenParen);
    result->expression = expression();
    expect(TokenKind::CloseParen);
    endOfStatement();
    return result;
}

// for (init; condition; step) body, or for ([type] $name in array) body.
StatementPtr Parser::forLoop(int depth) {
    int line = take().line;
    expect(TokenKind::OpenParen);
    bool typed = peekIs(TokenKind::Name) && isTypeName(peek().text);
    Token variable = scanner_.token(typed ? peek().end : peek().start);
    Token after = scanner_.token(variable.end);
    if (variable.kind == TokenKind::Variable && after.kind == TokenKind::Name &&
        after.text == "in" && (typed || peekIs(TokenKind::Variable))) {
        auto result = makeStatement(Statement::Kind::ForIn, line);
        if (typed) {
            result->type = type();
            result->declaresLoopVariable = true;
        }
        result->declarators.push_back(Declarator{take().text, false, nullptr, nullptr});
        take();  // in
        result->expression = expression();
        expect(TokenKind::CloseParen);
        result->then = statement(depth + 1);
        return result;
    }
    auto result = makeStatement(Statement::Kind::For, line);
    auto list = [this](TokenKind end, std::vector<ExprPtr>& into) {
        if (peekIs(end)) return;
        into.push_back(expression());
        while (peekIs(TokenKind::Comma)) {
            take();
            into.push_back(expression());
        }
    };
    list(TokenKind::Semicolon, result->init);
    expect(TokenKind::Semicolon);
    if (!peekIs(TokenKind::Semicolon)) result->expression = expression();
    expect(TokenKind::Semicolon);
    list(TokenKind::CloseParen, result->step);
    expect(TokenKind::CloseParen);
    result->then = statement(depth + 1);
    return result;
}

StatementPtr Parser::switchStatement(int depth) {
    auto result = makeStatement(Statement::Kind::Switch, take().line);
    expect(TokenKind::OpenParen);
    result->expression = expression();
    expect(TokenKind::CloseParen);
    expect(TokenKind::OpenBrace);
    while (!peekIs(TokenKind::CloseBrace)) {
        if (peekIs(TokenKind::End)) fail();
        if (peekIsName("case") || peekIsName("default")) {
            bool isCase = take().text == "case";
            result->labels.push_back(
                SwitchLabel{isCase ? expression() : nullptr, result->body.size()});
            expectOperator(":");
        } else {
            if (result->labels.empty()) fail();
            result->body.push_back(statement(depth + 1));
        }
    }
    take();
    return result;
}

StatementPtr Parser::jump(Statement::Kind kind) {
    auto result = makeStatement(kind, take().line);
    endOfStatement();
    return result;
}

StatementPtr Parser::returnStatement() {
    auto result = makeStatement(Statement::Kind::Return, take().line);
    if (!procedure_) fail();
    bool bare = peekIs(TokenKind::Semicolon) || peekIs(TokenKind::CloseBrace);
    if (bare == procedure_->hasResult) fail();
    if (!bare) result->expression = expression();
    endOfStatement();
    return result;
}

// [global] type $a[, $b[], $c[n] = value...]
StatementPtr Parser::declaration() {
    auto result = makeStatement(Statement::Kind::Declaration, peek().line);
    if (peekIsName("global")) {
        take();
        result->global = true;
    }
    result->type = type();
    while (true) {
        if (!peekIs(TokenKind::Variable)) fail();
        Declarator declarator{take().text, result->type.array, nullptr, nullptr};
        if (peekIsOperator("[")) {
            take();
            declarator.array = true;
            if (!peekIsOperator("]")) declarator.size = expression();
            expectOperator("]");
        }
        if (peekIsOperator("=")) {
            take();
            declarator.initial = assignment();
        }
        result->declarators.push_back(std::move(declarator));
        if (!peekIs(TokenKind::Comma)) break;
        take();
    }
    endOfStatement();
    return result;
}

// [global] proc [type[]] name([type $parameter[], ...]) { ... }: only at the top.
StatementPtr Parser::procedure(int depth) {
    if (depth > 0) fail();
    auto definition = std::make_shared<Procedure>();
    definition->file = file_;
    int line = peek().line;
    if (peekIsName("global")) take();
    if (!peekIsName("proc")) fail();
    take();
    if (peekIs(TokenKind::Name) && isTypeName(peek().text)) {
        definition->hasResult = true;
        definition->result = type();
    }
    if (!isCommandName(peek())) fail();
    definition->name = take().text;
    expect(TokenKind::OpenParen);
    while (!peekIs(TokenKind::CloseParen)) {
        if (!definition->parameters.empty()) expect(TokenKind::Comma);
        VarType parameterType = type();
        if (!peekIs(TokenKind::Variable)) fail();
        std::string name = take().text;
        if (peekIsOperator("[")) {
            take();
            expectOperator("]");
            parameterType.array = true;
        }
        definition->parameters.push_back(Parameter{name, parameterType});
    }
    take();
    if (!peekIs(TokenKind::OpenBrace)) fail();
    procedure_ = definition.get();
    StatementPtr body = block(depth + 1);
    procedure_ = nullptr;
    definition->body = body->body;
    auto result = makeStatement(Statement::Kind::Procedure, line);
    result->procedure = definition;
    return result;
}

// source NAME or source "path": the file is read now, with the script that names it, and runs
// where the directive stands.
StatementPtr Parser::sourceDirective() {
    auto result = makeStatement(Statement::Kind::Source, take().line);
    const Token& name = peekWord();
    if (name.kind != TokenKind::Word && name.kind != TokenKind::String) fail();
    const Token at = take();
    {
        Level level(*context_.depth);
        checkNesting(level);
        try {
            result->script = context_.source(at.text);
        } catch (const Error& error) {
            failAt(at, error.what());
        }
    }
    endOfStatement();
    return result;
}

StatementPtr Parser::invocation() {
    auto result = makeStatement(Statement::Kind::Call, peek().line);
    result->call = commandCall(false);
    endOfStatement();
    return result;
}

StatementPtr Parser::expressionStatement() {
    auto result = makeStatement(Statement::Kind::Expression, peek().line);
    result->expression = expression();
    endOfStatement();
    return result;
}

void Parser::endOfStatement() {
    if (peekIs(TokenKind::Semicolon)) {
        take();
    } else if (!peekIs(TokenKind::CloseBrace) && !peekIs(TokenKind::End)) {
        fail();
    }
}

VarType Parser::type() {
    if (!peekIs(TokenKind::Name)) fail();
    const std::string name = take().text;
    VarType result;
    if (name == "int") {
        result.base = VarType::Base::Int;
    } else if (name == "float") {
        result.base = VarType::Base::Float;
    } else if (name == "string") {
        result.base = VarType::Base::String;
    } else if (name == "vector") {
        result.base = VarType::Base::Vector;
    } else {
        fail();
    }
    if (peekIsOperator("[")) {  // "type[]"; "$a[3]" belongs to the declarator
        take();
        expectOperator("]");
        result.array = true;
    }
    return result;
}

// ---- Command calls ----

Call Parser::commandCall(bool substituted) {
    if (!isCommandName(peek())) fail();
    if (nextIsOpenParen()) return functionCall();
    Call result = makeCall(take(), false);
    spacedArguments(result, substituted);
    return result;
}

Call Parser::makeCall(const Token& name, bool functionSyntax) const {
    Call result{name.text, {}, functionSyntax, name.line, file_};
    result.command = context_.isCommand(name.text);
    return result;
}

void Parser::spacedArguments(Call& call, bool substituted) {
    while (true) {
        const Token& next = peekWord();
        if (next.kind == TokenKind::BackQuote && substituted) return;  // closes the substitution
        if (next.kind != TokenKind::Word && next.kind != TokenKind::String &&
            next.kind != TokenKind::BackQuote && next.kind != TokenKind::Variable &&
            next.kind != TokenKind::OpenParen) {
            return;
        }
        call.arguments.push_back(word(substituted));
    }
}

Argument Parser::word(bool substituted) {
    Argument result;
    const Token& next = peekWord();
    if (next.kind == TokenKind::Word || next.kind == TokenKind::String) {
        result.kind = next.kind == TokenKind::Word ? Argument::Kind::Bare : Argument::Kind::Quoted;
        result.text = take().text;
        return result;
    }
    if (next.kind == TokenKind::Variable) {
        result.kind = Argument::Kind::Expression;
        result.expression = variableAccess();
        return result;
    }
    if (next.kind == TokenKind::OpenParen) {
        take();
        result.kind = Argument::Kind::Expression;
        result.expression = expression();
        expect(TokenKind::CloseParen);
        return result;
    }
    // A back quote inside a substitution closes it: substitutions do not nest.
    if (next.kind != TokenKind::BackQuote || substituted) fail();
    take();
    result.kind = Argument::Kind::Substitution;
    result.call = std::make_shared<const Call>(commandCall(true));
    expect(TokenKind::BackQuote);
    return result;
}

Call Parser::functionCall() {
    Call result = makeCall(take(), true);
    expect(TokenKind::OpenParen);
    if (peekIs(TokenKind::CloseParen)) {
        take();
        return result;
    }
    while (true) {
        result.arguments.push_back(functionArgument());
        if (peekIs(TokenKind::CloseParen)) break;
        expect(TokenKind::Comma);
    }
    take();
    return result;
}

// An expression, or a flag written bare: "-name" followed by ',' or ')'.
Argument Parser::functionArgument() {
    Argument result;
    const Token& next = peek();
    if (next.kind == TokenKind::Operator && next.text == "-") {
        Token name = scanner_.token(next.end);
        Token after = scanner_.token(name.end);
        if (name.kind == TokenKind::Name && name.start == next.end &&
            (after.kind == TokenKind::Comma || after.kind == TokenKind::CloseParen)) {
            take();
            take();
            position_ = name.end;
            havePeeked_ = false;
            result.kind = Argument::Kind::Bare;
            result.text = "-" + name.text;
            return result;
        }
    }
    result.kind = Argument::Kind::Expression;
    result.expression = expression();
    return result;
}

// ---- Expressions ----

ExprPtr Parser::expression() {
    return assignment();
}

// target op target op ... value: one node, so that a long chain nests nothing.
ExprPtr Parser::assignment() {
    ExprPtr operand = ternary();
    if (!isAssignmentOperator(peek())) return operand;
    auto result = makeExpr(Expr::Kind::Assign, peek().line);
    while (isAssignmentOperator(peek())) {
        if (!isLValue(*operand)) fail();
        result->operands.push_back(operand);
        result->operators.push_back(take().text);
        operand = ternary();
    }
    result->operands.push_back(operand);
    return result;
}

// condition ? value : condition ? value : ... : otherwise, as one node.
ExprPtr Parser::ternary() {
    ExprPtr condition = binary(0);
    if (!peekIsOperator("?")) return condition;
    auto result = makeExpr(Expr::Kind::Ternary, peek().line);
    while (peekIsOperator("?")) {
        take();
        result->operands.push_back(condition);
        Level level(*context_.depth);  // the value may be a ternary in turn
        checkNesting(level);
        result->operands.push_back(assignment());
        expectOperator(":");
        condition = binary(0);
    }
    result->operands.push_back(condition);
    return result;
}

// Operands joined by binary operators binding at least as tightly as `lowest`: each run of
// operators of one binding level becomes one node, so that a long chain nests nothing, and an
// operand without operators costs no recursion through the levels.
ExprPtr Parser::binary(int lowest) {
    ExprPtr left = unary();
    while (true) {
        const int level = binaryLevel(peek());
        if (level < lowest) return left;
        auto chain = makeExpr(level <= 1 ? Expr::Kind::Logical : Expr::Kind::Binary, peek().line);
        chain->operands.push_back(left);
        while (binaryLevel(peek()) == level) {
            chain->operators.push_back(take().text);
            chain->operands.push_back(binary(level + 1));
        }
        left = chain;
    }
}

// Every operand passes here: one nesting level while it is read.
ExprPtr Parser::unary() {
    Level level(*context_.depth);
    checkNesting(level);
    const Token& next = peek();
    if (next.kind != TokenKind::Operator) return postfix();
    Token op = next;
    if (op.text == "+") {
        take();
        return unary();
    }
    if (op.text == "-" || op.text == "!") {
        take();
        ExprPtr operand = unary();
        if (op.text == "-" && operand->kind == Expr::Kind::Literal) {
            auto folded = makeExpr(Expr::Kind::Literal, op.line);
            folded->value = operand->value.type() == Value::Type::Int
                                ? Value(static_cast<int>(0u - static_cast<unsigned>(
                                                                  operand->value.asInt())))
                                : Value(-operand->value.asDouble());
            if (operand->value.type() == Value::Type::Int ||
                operand->value.type() == Value::Type::Double) {
                return folded;
            }
        }
        auto result = makeExpr(Expr::Kind::Unary, op.line);
        result->name = op.text;
        result->operands = {operand};
        return result;
    }
    if (op.text == "++" || op.text == "--") {
        take();
        ExprPtr target = postfix();
        if (!isLValue(*target)) fail();
        auto result = makeExpr(Expr::Kind::Increment, op.line);
        result->name = op.text;
        result->prefix = true;
        result->operands = {target};
        return result;
    }
    return postfix();
}

ExprPtr Parser::postfix() {
    ExprPtr result = primary();
    if (result->kind == Expr::Kind::Variable) {
        while (peekIsOperator("[")) {
            auto index = makeExpr(Expr::Kind::Index, take().line);
            index->operands = {result, expression()};
            expectOperator("]");
            result = index;
        }
        if (peekIsOperator(".")) {
            Token dot = take();
            if (!peekIs(TokenKind::Name)) fail();
            std::string axis = take().text;
            if (axis != "x" && axis != "y" && axis != "z") {
                failAt(dot, "Syntax error at \"." + axis + "\"");
            }
            auto component = makeExpr(Expr::Kind::Component, dot.line);
            component->name = axis;
            component->operands = {result};
            result = component;
        }
    }
    if ((peekIsOperator("++") || peekIsOperator("--")) && isLValue(*result)) {
        auto increment = makeExpr(Expr::Kind::Increment, peek().line);
        increment->name = take().text;
        increment->operands = {result};
        result = increment;
    }
    return result;
}

// $name with its index in brackets, as a command argument.
ExprPtr Parser::variableAccess() {
    havePeeked_ = false;
    if (!peekIs(TokenKind::Variable)) fail();
    return postfix();
}

ExprPtr Parser::primary() {
    Token next = peek();
    switch (next.kind) {
        case TokenKind::Number: {
            take();
            auto result = makeExpr(Expr::Kind::Literal, next.line);
            result->value = numberValue(next.text);
            return result;
        }
        case TokenKind::String: {
            take();
            auto result = makeExpr(Expr::Kind::Literal, next.line);
            result->value = Value(next.text);
            return result;
        }
        case TokenKind::Variable: {
            take();
            auto result = makeExpr(Expr::Kind::Variable, next.line);
            result->name = next.text;
            return result;
        }
        case TokenKind::OpenParen: {
            take();
            ExprPtr inner = expression();
            expect(TokenKind::CloseParen);
            return inner;
        }
        case TokenKind::BackQuote:
            return substitution();
        case TokenKind::OpenBrace:
            return listLiteral(Expr::Kind::Array, "}");
        case TokenKind::Operator:
            if (next.text == "<<") return listLiteral(Expr::Kind::Vector, ">>");
            fail();
        case TokenKind::Name:
            break;
        default:
            fail();
    }
    int constant = 0;
    if (isTypeName(next.text) && nextIsOpenParen()) {
        auto result = makeExpr(Expr::Kind::Cast, next.line);
        result->type = type();
        expect(TokenKind::OpenParen);
        result->operands = {expression()};
        expect(TokenKind::CloseParen);
        return result;
    }
    if (isCommandName(next) && nextIsOpenParen()) {
        auto result = makeExpr(Expr::Kind::Call, next.line);
        result->call = std::make_shared<const Call>(functionCall());
        return result;
    }
    if (isConstantName(next.text, constant)) {
        take();
        auto result = makeExpr(Expr::Kind::Literal, next.line);
        result->value = Value(constant);
        return result;
    }
    fail();
}

ExprPtr Parser::substitution() {
    auto result = makeExpr(Expr::Kind::Call, take().line);
    result->call = std::make_shared<const Call>(commandCall(true));
    expect(TokenKind::BackQuote);
    return result;
}

// {a, b, ...} or <<x, y, z>>.
ExprPtr Parser::listLiteral(Expr::Kind kind, const char* close) {
    auto result = makeExpr(kind, take().line);
    auto closes = [&] {
        return kind == Expr::Kind::Array ? peekIs(TokenKind::CloseBrace) : peekIsOperator(close);
    };
    while (!closes()) {
        if (!result->operands.empty()) expect(TokenKind::Comma);
        result->operands.push_back(kind == Expr::Kind::Vector ? binary(kAdditiveLevel)
                                                              : expression());
    }
    if (kind == Expr::Kind::Vector && result->operands.size() != 3) fail();
    take();
    return result;
}

// ---- Tokens ----

const Token& Parser::peek() {
    if (!havePeeked_ || peekedWord_) {
        peeked_ = scanner_.token(position_);
        peekedWord_ = false;
        havePeeked_ = true;
    }
    return peeked_;
}

const Token& Parser::peekWord() {
    if (!havePeeked_ || !peekedWord_) {
        peeked_ = scanner_.word(position_);
        peekedWord_ = true;
        havePeeked_ = true;
    }
    return peeked_;
}

bool Parser::peekIsName(const char* text) {
    return peekIs(TokenKind::Name) && peek().text == text;
}

bool Parser::peekIsOperator(const char* text) {
    return peekIs(TokenKind::Operator) && peek().text == text;
}

bool Parser::nextIsOpenParen() {
    return scanner_.token(peek().end).kind == TokenKind::OpenParen;
}

Token Parser::take() {
    if (!havePeeked_) peek();
    Token token = peeked_;
    position_ = token.end;
    havePeeked_ = false;
    return token;
}

void Parser::expect(TokenKind kind) {
    if (!peekIs(kind)) fail();
    take();
}

void Parser::expectOperator(const char* text) {
    if (!peekIsOperator(text)) fail();
    take();
}

void Parser::checkNesting(const Level& level) {
    const std::string exceeded = level.exceeded();
    if (!exceeded.empty()) failAt(peek(), exceeded);
}

void Parser::fail() {
    const Token token = havePeeked_ ? peeked_ : peek();
    if (token.kind == TokenKind::End) failAt(token, "Syntax error at the end of the script");
    std::string text = scanner_.excerpt(token);
    if (token.kind == TokenKind::Invalid && token.text == "/*") text = "/*";
    failAt(token, "Syntax error at \"" + text + "\"");
}

void Parser::failAt(const Token& token, const std::string& message) {
    SyntaxError error;
    error.file = file_;
    error.line = scanner_.lineAt(token.start);
    error.column = scanner_.columnAt(token.start);
    error.message = message;
    error.incomplete = token.kind == TokenKind::End ||
                       (token.kind == TokenKind::Invalid && token.text == "/*");
    throw error;
}

}  // namespace host::mel
