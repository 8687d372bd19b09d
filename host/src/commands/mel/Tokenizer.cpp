#include "Tokenizer.h"

namespace host::mel {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The kind of a one-character token; false for characters that belong to words.
bool isPunctuation(char c, TokenKind& kind) {
    switch (c) {
        case '`':
            kind = TokenKind::BackQuote;
            return true;
        case ';':
            kind = TokenKind::Semicolon;
            return true;
        case '(':
            kind = TokenKind::OpenParen;
            return true;
        case ')':
            kind = TokenKind::CloseParen;
            return true;
        case '{':
            kind = TokenKind::OpenBrace;
            return true;
        case '}':
            kind = TokenKind::CloseBrace;
            return true;
        case ',':
            kind = TokenKind::Comma;
            return true;
        default:
            return false;
    }
}

// The character an escape sequence stands for; unknown escapes keep their character.
char escaped(char c) {
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return c;
    }
}

class Tokenizer {
public:
    explicit Tokenizer(const std::string& source) : source_(source) {}

    std::vector<Token> tokens() {
        while (skipBlanks() && position_ < source_.size()) {
            char c = source_[position_];
            TokenKind kind;
            if (c == '"') {
                if (!readString()) break;
            } else if (isPunctuation(c, kind)) {
                push(kind, std::string(1, c), line_);
                ++position_;
            } else {
                readWord();
            }
        }
        push(TokenKind::End, "", line_);
        return std::move(tokens_);
    }

private:
    bool startsWith(const char* pair) const {
        return position_ + 1 < source_.size() && source_[position_] == pair[0] &&
               source_[position_ + 1] == pair[1];
    }

    void advance() {
        if (source_[position_] == '\n') ++line_;
        ++position_;
    }

    // Skips blanks and comments; false (after an Invalid token) on an unterminated comment.
    bool skipBlanks() {
        while (position_ < source_.size()) {
            if (isBlank(source_[position_])) {
                advance();
            } else if (startsWith("//")) {
                while (position_ < source_.size() && source_[position_] != '\n') ++position_;
            } else if (startsWith("/*")) {
                if (!skipBlockComment()) return false;
            } else {
                return true;
            }
        }
        return true;
    }

    bool skipBlockComment() {
        int startLine = line_;
        position_ += 2;
        while (position_ < source_.size() && !startsWith("*/")) advance();
        if (position_ >= source_.size()) {
            push(TokenKind::Invalid, "", startLine);
            return false;
        }
        position_ += 2;
        return true;
    }

    // Reads a string literal; false (after an Invalid token) when the line or text ends first.
    bool readString() {
        int startLine = line_;
        std::string text;
        ++position_;
        while (position_ < source_.size() && source_[position_] != '\n') {
            char c = source_[position_];
            advance();
            if (c == '"') {
                push(TokenKind::String, text, startLine);
                return true;
            }
            if (c == '\\' && position_ < source_.size()) {
                c = escaped(source_[position_]);
                advance();
            }
            text += c;
        }
        push(TokenKind::Invalid, "", startLine);
        return false;
    }

    void readWord() {
        size_t start = position_;
        TokenKind kind;
        while (position_ < source_.size() && !isBlank(source_[position_]) &&
               source_[position_] != '"' && !isPunctuation(source_[position_], kind) &&
               !startsWith("//") && !startsWith("/*")) {
            ++position_;
        }
        push(TokenKind::Word, source_.substr(start, position_ - start), line_);
    }

    void push(TokenKind kind, std::string text, int line) {
        tokens_.push_back(Token{kind, std::move(text), line});
    }

    const std::string& source_;
    size_t position_ = 0;
    int line_ = 1;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> tokenize(const std::string& source) {
    return Tokenizer(source).tokens();
}

}  // namespace host::mel
