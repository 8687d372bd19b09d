// Words of an invocation: flags, numbers, string literals, bare names and back-quote
// substitution, plus the value texts and comments.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "MelFixture.h"

namespace host::mel {
namespace {

struct ExpectedWord {
    std::string text;
    bool quoted;
    bool flag;
};

struct WordCase {
    std::string script;
    std::vector<ExpectedWord> words;
};

void expectWords(const Invocation& call, const std::vector<ExpectedWord>& expected) {
    ASSERT_EQ(call.words.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("word " + std::to_string(i));
        EXPECT_EQ(call.words[i].text, expected[i].text);
        EXPECT_EQ(call.words[i].quoted, expected[i].quoted);
        EXPECT_EQ(isFlag(call.words[i]), expected[i].flag);
    }
}

TEST_F(MelTest, WordsKeepTextQuotingAndFlagness) {
    const std::vector<WordCase> cases = {
        {"rec -size 3 -2.0 .5 1e-3 -1 -e -x1",
         {{"-size", false, true},
          {"3", false, false},
          {"-2.0", false, false},
          {".5", false, false},
          {"1e-3", false, false},
          {"-1", false, false},
          {"-e", false, true},
          {"-x1", false, true}}},
        {R"(rec "-size" "a \"b\"" "c\\d" "e\nf" "g\th" "\q" "")",
         {{"-size", true, false},
          {"a \"b\"", true, false},
          {"c\\d", true, false},
          {"e\nf", true, false},
          {"g\th", true, false},
          {"q", true, false},
          {"", true, false}}},
        {"rec pPlane1 |pPlane1|pPlaneShape1 pPlane1.vtx[0:9] x ..",
         {{"pPlane1", false, false},
          {"|pPlane1|pPlaneShape1", false, false},
          {"pPlane1.vtx[0:9]", false, false},
          {"x", false, false},
          {"..", false, false}}},
        {"rec(\"a b\", 2, -x)", {{"a b", true, false}, {"2", false, false}, {"-x", false, true}}},
        {"rec `three` `half` `names` `none` `nothing` end",
         {{"3", false, false},
          {"0.5", false, false},
          {"a", true, false},
          {"-b", true, false},
          {"c d", true, false},
          {"end", false, false}}},
        {"rec `echo -q` `echo(\"x y\")`", {{"-q", true, false}, {"x y", true, false}}},
    };
    for (const WordCase& each : cases) {
        SCOPED_TRACE(each.script);
        calls_.clear();
        EXPECT_TRUE(run(each.script).ok);
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0].name, "rec");
        expectWords(calls_[0], each.words);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(MelTest, StatementsSpanLinesAndKeepTheLineOfTheirName) {
    RunOptions options;
    options.file = "setup.mel";
    EXPECT_TRUE(run("rec a\n   b;\n\nrec c;rec d", options).ok);
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(calls_[0].words.size(), 2u);
    EXPECT_EQ(calls_[0].line, 1);
    EXPECT_EQ(calls_[1].line, 4);
    EXPECT_EQ(calls_[2].line, 4);
    EXPECT_EQ(calls_[2].file, "setup.mel");
}

TEST_F(MelTest, CommentsAreSkippedButNotInsideStrings) {
    const char* script =
        "// rec a;\n"
        "rec b; /* rec c;\n"
        "rec d; */ rec e \"// kept\" \"/* kept */\";\n"
        "rec f /* inline */ g; // trailing";
    EXPECT_TRUE(run(script).ok);
    EXPECT_EQ(recordedFirstWords(), (std::vector<std::string>{"b", "e", "f"}));
    ASSERT_EQ(calls_.size(), 3u);
    expectWords(calls_[1],
                {{"e", false, false}, {"// kept", true, false}, {"/* kept */", true, false}});
    expectWords(calls_[2], {{"f", false, false}, {"g", false, false}});
    EXPECT_EQ(calls_[2].line, 4);
}

TEST(MelNumber, RecognisesDecimalNumbersOnly) {
    for (const char* text : {"3", "-2.0", ".5", "1e-3", "-1", "+4", "1.", "2E+5", "-.5"}) {
        EXPECT_TRUE(isNumber(text)) << text;
    }
    for (const char* text : {"", "-", ".", "-.", "e3", "1e", "1e+", "1.2.3", "abc", "-e", "0x10",
                             "inf", "nan", "1 ", " 1", "3x"}) {
        EXPECT_FALSE(isNumber(text)) << text;
    }
}

TEST(MelValue, TextIsWhatTheHostPrints) {
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value(), ""},
        {Value(7), "7"},
        {Value(-12), "-12"},
        {Value(0.25), "0.25"},
        {Value(30.0), "30"},
        {Value(0.1), "0.1"},
        {Value(-2.5), "-2.5"},
        {Value(1e20), "1e+20"},
        {Value(123456789.0), "123456789"},
        {Value(1e16), "10000000000000000"},
        {Value(1e17), "1e+17"},
        {Value(-0.00001), "-1e-05"},
        {Value(2.5e-4), "0.00025"},
        {Value("two words"), "two words"},
        {Value(std::vector<int>{1, 2, 3}), "1 2 3"},
        {Value(std::vector<double>{0.5, 2.0}), "0.5 2"},
        {Value(std::vector<std::string>{"a", "b c"}), "a b c"},
        {Value(std::vector<std::string>{}), ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.text(), text);
}

TEST(MelValue, DoubleTextReadsBackEqual) {
    for (double value : {1.0 / 3.0, 2.0 / 3.0, 0.1 + 0.2, 1e-7, -123.456, 5e-324, 1.7e308}) {
        std::string text = numberText(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        EXPECT_LE(text.size(), 24u) << text;
    }
}

// The number text as printf writes it: the fewest %g digits that strtod reads back as the
// value, widened to every integer digit up to 17.
std::string printfNumberText(double value) {
    char buffer[40];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.16e", value);
    const int integerDigits = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    if (integerDigits > precision && integerDigits <= 17) precision = integerDigits;
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    return buffer;
}

TEST(MelValue, DoubleTextIsPrintfsShortestGeneralForm) {
    using Limits = std::numeric_limits<double>;
    std::vector<double> values = {0.0,  -0.0, 1.0,      0.5,  9.5,      99.5, 0.1,
                                  1e-5, 1e-4, 123456.0, 1e16, 9.999e16, 1e17};
    values.insert(values.end(), {Limits::denorm_min(), Limits::min(), Limits::max()});
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 4000; ++i) {
        // Any finite double, and decimals of a few digits at every scale.
        double bits = 0.0;
        do {
            const std::uint64_t pattern = random();
            std::memcpy(&bits, &pattern, sizeof bits);
        } while (!std::isfinite(bits));
        values.push_back(bits);
        values.push_back(static_cast<double>(random() % 100000) *
                         std::pow(10.0, static_cast<int>(random() % 40) - 20));
    }
    for (double value : values) EXPECT_EQ(numberText(value), printfNumberText(value)) << value;
}

TEST(MelValue, TruthAndConversions) {
    EXPECT_FALSE(Value().isTrue());
    EXPECT_FALSE(Value(0).isTrue());
    EXPECT_FALSE(Value(0.0).isTrue());
    EXPECT_FALSE(Value("").isTrue());
    EXPECT_FALSE(Value(std::vector<int>{}).isTrue());
    EXPECT_TRUE(Value(-1).isTrue());
    EXPECT_TRUE(Value(0.001).isTrue());
    EXPECT_TRUE(Value("0").isTrue());
    EXPECT_TRUE(Value(std::vector<std::string>{""}).isTrue());

    EXPECT_EQ(Value("12.7").asInt(), 12);
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    EXPECT_EQ(Value("abc").asInt(), 0);
    EXPECT_EQ(Value(1e12).asInt(), INT_MAX);
    EXPECT_DOUBLE_EQ(Value(4).asDouble(), 4.0);
    EXPECT_EQ(Value(std::vector<std::string>{"1.5", "x"}).asDoubleArray(),
              (std::vector<double>{1.5, 0.0}));
    EXPECT_EQ(Value(std::vector<double>{1.9, -1.9}).asIntArray(), (std::vector<int>{1, -1}));
    EXPECT_EQ(Value(5).asIntArray(), (std::vector<int>{5}));
    EXPECT_EQ(Value(std::vector<int>{1, 2}).elements(), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace host::mel
