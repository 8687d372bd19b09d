// Splits script text into tokens.
#pragma once

#include <string>
#include <vector>

namespace host::mel {

enum class TokenKind {
    Word,       // a bare word: name, flag, number, object or component name
    String,     // a double-quoted literal; text holds its characters with escapes resolved
    BackQuote,  // '`', opening or closing a command substitution
    Semicolon,
    OpenParen,
    CloseParen,
    OpenBrace,
    CloseBrace,
    Comma,
    Invalid,  // an unterminated string or block comment; nothing follows but End
    End,
};

struct Token {
    TokenKind kind;
    std::string text;
    int line;  // 1-based line where the token starts
};

// The tokens of a script, always ending with End. Comments are dropped. Never fails: a
// malformed piece becomes an Invalid token, which the parser reports as a syntax error.
std::vector<Token> tokenize(const std::string& source);

}  // namespace host::mel
