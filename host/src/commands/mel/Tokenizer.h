// Splits script text into tokens on demand. The language reads a command's arguments as
// words ("-size", "pPlane1.vtx[0:9]", "-2.5") and everything else as expression tokens, so the
// parser asks for the kind it expects at each position.
#pragma once

#include <string>
#include <vector>

namespace host::mel {

enum class TokenKind {
    Word,        // word mode: a bare word (flag, number, object or component name)
    Name,        // expression mode: a name (command, procedure, keyword)
    Variable,    // '$' and a name; text holds the name without '$'. Word mode: just the '$'
    Number,      // expression mode: a decimal number
    String,      // a double-quoted literal; text holds its characters with escapes resolved
    Operator,    // expression mode: + - * / % ^ ! = < > ? : . [ ] and the two-character ones
    BackQuote,   // '`', opening or closing a command substitution
    Semicolon,
    OpenParen,
    CloseParen,
    OpenBrace,
    CloseBrace,
    Comma,
    Invalid,  // an unterminated string or block comment ("/*"), or a character of no token
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    int line = 1;      // 1-based line where the token starts
    size_t start = 0;  // where the token starts, after blanks and comments
    size_t end = 0;    // just past the token
};

class Scanner {
public:
    explicit Scanner(std::string source);

    // The expression token at or after position.
    Token token(size_t position) const;
    // The command word at or after position; '$' and '(' stop a word, to start an expression.
    Token word(size_t position) const;
    // The first position at or after position that is no blank or comment; past the text's
    // size for an unterminated block comment, whose start is then put in `comment`.
    size_t skipBlanks(size_t position, size_t* comment = nullptr) const;

    // 1-based line and column of a position in the text.
    int lineAt(size_t position) const;
    int columnAt(size_t position) const;
    // The source text of a token as written, cut at the end of its line and to `limit`
    // characters.
    std::string excerpt(const Token& token, size_t limit = 40) const;

private:
    bool at(size_t position, const char* pair) const;
    bool punctuation(size_t start, Token& token) const;
    Token string(size_t start) const;
    Token number(size_t start) const;
    Token make(TokenKind kind, size_t start, size_t end, std::string text) const;

    std::string source_;
    std::vector<size_t> lineStarts_;
};

}  // namespace host::mel
