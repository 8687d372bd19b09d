// How deep a script may nest, counted in one place for reading and running it.
#pragma once

#include <string>

namespace host::mel {

// Every nested level of reading and running scripts counts against this one limit: statements
// within statements, parentheses and operands while a script is read; statements,
// expressions, procedure calls, eval and sourced files while it runs. Chains of binary
// operators, else-ifs, ternaries and assignments are flat and nest nothing.
constexpr int kMaxNesting = 1000;

// Counts one nesting level for as long as it lives.
class Level {
public:
    explicit Level(int& depth) : depth_(depth) { ++depth_; }
    ~Level() { --depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Empty while the level is within the limits; else the error that says which limit it
    // breaks ("Nesting too deep: more than 1000 nested levels of ...").
    std::string exceeded() const;

private:
    int& depth_;
};

}  // namespace host::mel
