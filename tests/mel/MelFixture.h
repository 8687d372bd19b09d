// A clean interpreter per test, with fake commands that record their invocations or return
// fixed values, and the printed output captured.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Interpreter.h"
#include "host/Journal.h"

namespace host::mel {

class MelTest : public ::testing::Test {
protected:
    void SetUp() override {
        interpreter().reset();
        clearJournal();
        setOutputStream(&output_);
        interpreter().define("rec", [this](const Invocation& invocation) {
            calls_.push_back(invocation);
            return Value();
        });
        defineReturning("three", 3);
        defineReturning("zero", 0);
        defineReturning("half", 0.5);
        defineReturning("none", Value());
        defineReturning("names", std::vector<std::string>{"a", "-b", "c d"});
        defineReturning("nothing", std::vector<std::string>{});
        interpreter().define("echo", [](const Invocation& invocation) {
            return invocation.words.empty() ? Value("") : Value(invocation.words[0].text);
        });
        interpreter().define("fail", [](const Invocation&) -> Value { throw Error("it broke"); });
    }

    void TearDown() override {
        setOutputStream(&std::cout);
        interpreter().reset();
    }

    void defineReturning(const std::string& name, const Value& value) {
        interpreter().define(name, [value](const Invocation&) { return value; });
    }

    Outcome run(const std::string& text, const RunOptions& options = {}) {
        return interpreter().run(text, options);
    }

    // The first word of each recorded "rec" call ("" for a call without words).
    std::vector<std::string> recordedFirstWords() const {
        std::vector<std::string> firsts;
        for (const Invocation& call : calls_) {
            firsts.push_back(call.words.empty() ? "" : call.words.front().text);
        }
        return firsts;
    }

    static std::vector<std::string> errors() { return journalTexts(JournalKind::Error); }

    // Whether the error is the nesting limit's: its count of levels, or the host's stack where
    // levels take more of it (as in the sanitizer build) and it runs short first.
    static bool namesTheNestingLimit(const std::string& error) {
        for (const char* limit : {"Nesting too deep: more than 1000 nested levels of blocks, "
                                  "parentheses, expressions and calls.",
                                  "Nesting too deep: the host's stack is nearly used up."}) {
            if (error.find(limit) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<Invocation> calls_;
    std::ostringstream output_;
};

}  // namespace host::mel
