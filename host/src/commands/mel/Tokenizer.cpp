#include "Tokenizer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace host::mel {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The character an escape sequence stands for; unknown escapes keep their character.
char escaped(char c) {
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        default:
            return c;
    }
}

bool isPunctuation(char c) {
    return c != '\0' && std::strchr("`;(){},", c) != nullptr;
}

// Operators of two characters, tried before the single ones.
const char* const kPairs[] = {"<<", ">>", "==", "!=", "<=", ">=", "&&", "||",
                              "++", "--", "+=", "-=", "*=", "/="};
const char kSingles[] = "+-*/%^!=<>?:.[]";

}  // namespace

Scanner::Scanner(std::string source) : source_(std::move(source)) {
    lineStarts_.push_back(0);
    for (size_t i = 0; i < source_.size(); ++i) {
        if (source_[i] == '\n') lineStarts_.push_back(i + 1);
    }
}

int Scanner::lineAt(size_t position) const {
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(after - lineStarts_.begin());
}

int Scanner::columnAt(size_t position) const {
    return static_cast<int>(position - lineStarts_[static_cast<size_t>(lineAt(position) - 1)]) + 1;
}

std::string Scanner::excerpt(const Token& token, size_t limit) const {
    size_t start = std::min(token.start, source_.size());
    size_t end = std::min({token.end, source_.find('\n', start), start + limit});
    return source_.substr(start, end - start);
}

bool Scanner::at(size_t position, const char* pair) const {
    return position + 1 < source_.size() && source_[position] == pair[0] &&
           source_[position + 1] == pair[1];
}

size_t Scanner::skipBlanks(size_t position, size_t* comment) const {
    while (position < source_.size()) {
        if (isBlank(source_[position])) {
            ++position;
        } else if (at(position, "//")) {
            while (position < source_.size() && source_[position] != '\n') ++position;
        } else if (at(position, "/*")) {
            size_t close = source_.find("*/", position + 2);
            if (close == std::string::npos) {
                if (comment) *comment = position;
                return source_.size() + 1;
            }
            position = close + 2;
        } else {
            break;
        }
    }
    return position;
}

Token Scanner::make(TokenKind kind, size_t start, size_t end, std::string text) const {
    return Token{kind, std::move(text), lineAt(start), start, end};
}

// Punctuation shared by both modes.
bool Scanner::punctuation(size_t start, Token& token) const {
    TokenKind kind;
    switch (source_[start]) {
        case '`':
            kind = TokenKind::BackQuote;
            break;
        case ';':
            kind = TokenKind::Semicolon;
            break;
        case '(':
            kind = TokenKind::OpenParen;
            break;
        case ')':
            kind = TokenKind::CloseParen;
            break;
        case '{':
            kind = TokenKind::OpenBrace;
            break;
        case '}':
            kind = TokenKind::CloseBrace;
            break;
        case ',':
            kind = TokenKind::Comma;
            break;
        default:
            return false;
    }
    token = make(kind, start, start + 1, std::string(1, source_[start]));
    return true;
}

// A string literal; Invalid when the line or text ends first.
Token Scanner::string(size_t start) const {
    std::string text;
    size_t position = start + 1;
    while (position < source_.size() && source_[position] != '\n') {
        char c = source_[position++];
        if (c == '"') return make(TokenKind::String, start, position, std::move(text));
        if (c == '\\' && position < source_.size() && source_[position] != '\n') {
            c = escaped(source_[position++]);
        }
        text += c;
    }
    return make(TokenKind::Invalid, start, source_.size(), "");
}

Token Scanner::number(size_t start) const {
    size_t position = start;
    while (position < source_.size() && isDigit(source_[position])) ++position;
    if (position < source_.size() && source_[position] == '.') {
        ++position;
        while (position < source_.size() && isDigit(source_[position])) ++position;
    }
    if (position < source_.size() && (source_[position] == 'e' || source_[position] == 'E')) {
        size_t exponent = position + 1;
        if (exponent < source_.size() && (source_[exponent] == '+' || source_[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < source_.size() && isDigit(source_[exponent])) {
            position = exponent;
            while (position < source_.size() && isDigit(source_[position])) ++position;
        }
    }
    return make(TokenKind::Number, start, position, source_.substr(start, position - start));
}

Token Scanner::token(size_t position) const {
    size_t comment = position;
    size_t start = skipBlanks(position, &comment);
    if (start > source_.size()) return make(TokenKind::Invalid, comment, source_.size(), "/*");
    if (start == source_.size()) return make(TokenKind::End, start, start, "");
    char c = source_[start];
    Token result;
    if (punctuation(start, result)) return result;
    if (c == '"') return string(start);
    if (isDigit(c) || (c == '.' && start + 1 < source_.size() && isDigit(source_[start + 1]))) {
        return number(start);
    }
    if (isLetter(c) || (c == '$' && start + 1 < source_.size() && isLetter(source_[start + 1]))) {
        size_t end = start + 1;
        while (end < source_.size() && (isLetter(source_[end]) || isDigit(source_[end]))) ++end;
        if (c == '$') return make(TokenKind::Variable, start, end, source_.substr(start + 1, end - start - 1));
        return make(TokenKind::Name, start, end, source_.substr(start, end - start));
    }
    for (const char* pair : kPairs) {
        if (at(start, pair)) return make(TokenKind::Operator, start, start + 2, pair);
    }
    if (c != '\0' && std::strchr(kSingles, c)) {
        return make(TokenKind::Operator, start, start + 1, std::string(1, c));
    }
    return make(TokenKind::Invalid, start, start + 1, "");
}

Token Scanner::word(size_t position) const {
    size_t comment = position;
    size_t start = skipBlanks(position, &comment);
    if (start > source_.size()) return make(TokenKind::Invalid, comment, source_.size(), "/*");
    if (start == source_.size()) return make(TokenKind::End, start, start, "");
    Token result;
    if (punctuation(start, result)) return result;
    if (source_[start] == '"') return string(start);
    if (source_[start] == '$') return make(TokenKind::Variable, start, start + 1, "$");
    size_t end = start;
    while (end < source_.size() && !isBlank(source_[end]) && source_[end] != '"' &&
           !isPunctuation(source_[end]) && !at(end, "//") && !at(end, "/*")) {
        ++end;
    }
    return make(TokenKind::Word, start, end, source_.substr(start, end - start));
}

}  // namespace host::mel
