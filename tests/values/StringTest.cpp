#include <gtest/gtest.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Detects whether an expression compiles, so the tests can pin the operator sets that make
// some calls ambiguous or invalid with the real host's headers.
template <typename S, typename = void>
struct AddsLiteralZero : std::false_type {};
template <typename S>
struct AddsLiteralZero<S, std::void_t<decltype(std::declval<S>() + 0)>> : std::true_type {};

template <typename S, typename = void>
struct IntPlusString : std::false_type {};
template <typename S>
struct IntPlusString<S, std::void_t<decltype(5 + std::declval<S>())>> : std::true_type {};

template <typename S, typename N, typename = void>
struct AppendsNumber : std::false_type {};
template <typename S, typename N>
struct AppendsNumber<S, N, std::void_t<decltype(std::declval<S&>() += std::declval<N>())>>
    : std::true_type {};

static_assert(!AddsLiteralZero<MString>::value, "s + 0 must stay ambiguous");
static_assert(!IntPlusString<MString>::value, "5 + s must not compile");
static_assert(AppendsNumber<MString, unsigned int>::value, "s += unsigned is allowed");
static_assert(!AppendsNumber<MString, long>::value, "s += long must stay ambiguous");
static_assert(!AppendsNumber<MString, std::size_t>::value, "s += size_t must stay ambiguous");

std::vector<std::string> pieces(const MStringArray& array) {
    std::vector<std::string> out;
    for (const MString& piece : array) out.push_back(piece.asChar());
    return out;
}

TEST(MStringNumbers, DoubleTextIsShortestThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"},
                 {30.0, "30"},
                 {-2.0, "-2"},
                 {0.25, "0.25"},
                 {0.1, "0.1"},
                 {1.0 / 3, "0.3333333333333333"},
                 {1e300, "1e+300"},
                 {1e-7, "1e-07"},
                 {0.0001, "0.0001"},
                 {1e6, "1000000"},
                 {1e16, "10000000000000000"},
                 {1e17, "1e+17"},
                 {123456789.125, "123456789.125"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MString viaPlus = MString("") + c.value;
        MString viaAppend;
        viaAppend += c.value;
        MString viaAssign;
        viaAssign = c.value;
        MString viaSet;
        viaSet.set(c.value);
        EXPECT_STREQ(viaPlus.asChar(), c.text);
        EXPECT_EQ(viaAppend, viaPlus);
        EXPECT_EQ(viaAssign, viaPlus);
        EXPECT_EQ(viaSet, viaPlus);
        EXPECT_EQ(std::strtod(viaPlus.asChar(), nullptr), c.value);
    }
}

TEST(MStringNumbers, FloatAppendUsesFloatPrecisionButPlusConvertsToDouble) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"},
                 {1.0f / 3, "0.33333334"},
                 {16777216.0f, "16777216"},
                 {-2.5f, "-2.5"},
                 {1e9f, "1e+09"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MString s;
        s += c.value;
        EXPECT_STREQ(s.asChar(), c.text);
        EXPECT_EQ(std::strtof(s.asChar(), nullptr), c.value);
    }
    // There is no operator+(float): the float is widened and written as a double.
    EXPECT_STREQ((MString() + 0.1f).asChar(), "0.10000000149011612");
}

TEST(MStringNumbers, IntegersAndFixedPrecision) {
    MString s("n=");
    s += -5;
    s += ",";
    s += 4000000000u;
    EXPECT_STREQ(s.asChar(), "n=-5,4000000000");

    MString fixed;
    fixed.set(3.14159, 2);
    EXPECT_STREQ(fixed.asChar(), "3.14");
    fixed.set(2.0, 0);
    EXPECT_STREQ(fixed.asChar(), "2");

    // Long fixed texts are written whole, not cut at some buffer size.
    fixed.set(-1e300, 3);
    const std::string longText = fixed.asChar();
    EXPECT_EQ(longText.size(), 1u + 301u + 4u);
    EXPECT_EQ(longText.substr(longText.size() - 4), ".000");
    EXPECT_EQ(std::strtod(longText.c_str(), nullptr), -1e300);
    fixed.set(0.5, 600);
    EXPECT_EQ(std::string(fixed.asChar()).size(), 602u);
}

TEST(MStringNumbers, ParsingTable) {
    const struct {
        const char* text;
        bool isInt;
        int asInt;
        bool isDouble;
        double asDouble;
    } cases[] = {{"12", true, 12, true, 12.0}, {"-3", true, -3, true, -3.0},
                 {"1.5", false, 1, true, 1.5}, {"abc", false, 0, false, 0.0},
                 {"", false, 0, false, 0.0},   {"12abc", false, 12, false, 12.0},
                 {" 7", false, 7, false, 7.0}, {"1e3", false, 1, true, 1000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MString s(c.text);
        EXPECT_EQ(s.isInt(), c.isInt);
        EXPECT_EQ(s.asInt(), c.asInt);
        EXPECT_EQ(s.isDouble(), c.isDouble);
        EXPECT_DOUBLE_EQ(s.asDouble(), c.asDouble);
    }
    EXPECT_FALSE(MString("-1").isUnsigned());
    EXPECT_TRUE(MString("4000000000").isUnsigned());
    EXPECT_FALSE(MString("40000").isShort());
    EXPECT_FALSE(MString("1e39").isFloat());
    EXPECT_TRUE(MString("1e39").isDouble());
}

TEST(MStringText, SubstringEndIsInclusiveAndClamped) {
    const MString s("abcdef");
    EXPECT_STREQ(s.substring(1, 3).asChar(), "bcd");
    EXPECT_STREQ(s.substring(0, 0).asChar(), "a");
    EXPECT_STREQ(s.substring(4, 99).asChar(), "ef");
    EXPECT_STREQ(s.substring(-2, 1).asChar(), "ab");
    EXPECT_TRUE(s.substring(3, 2).isEmpty());
}

TEST(MStringText, SplitDropsEmptyPieces) {
    MStringArray out(3, MString("stale"));
    ASSERT_TRUE(MString("a,b,,c,").split(',', out));
    EXPECT_EQ(pieces(out), (std::vector<std::string>{"a", "b", "c"}));

    MString("whole").split(',', out);
    EXPECT_EQ(pieces(out), (std::vector<std::string>{"whole"}));

    MString("").split(',', out);
    EXPECT_EQ(out.length(), 0u);
}

TEST(MStringText, SearchReplaceAndCase) {
    MString s("a.b.c");
    EXPECT_EQ(s.index('.'), 1);
    EXPECT_EQ(s.rindex('.'), 3);
    EXPECT_EQ(s.index('x'), -1);

    MString all(s);
    all.substitute(".", "::");
    EXPECT_STREQ(all.asChar(), "a::b::c");
    MString first(s);
    first.substituteFirst(".", "::");
    EXPECT_STREQ(first.asChar(), "a::b.c");
    EXPECT_EQ(first.substitute("", "x"), MS::kInvalidParameter);

    MString mixed("MiXed1");
    EXPECT_STREQ(mixed.toUpperCase().asChar(), "MIXED1");
    EXPECT_STREQ(mixed.toLowerCase().asChar(), "mixed1");
}

TEST(MStringText, FormatReplacesNumberedPlaceholders) {
    MString s;
    EXPECT_TRUE(s.format("^2s before ^1s, ^1s again", "one", "two"));
    EXPECT_STREQ(s.asChar(), "two before one, one again");

    MStringArray args;
    args.append("x");
    EXPECT_EQ(s.format("^1s and ^2s", args), MS::kInvalidParameter);
    EXPECT_STREQ(s.asChar(), "x and ^2s");

    EXPECT_TRUE(s.format("cost ^1s^", "5"));
    EXPECT_STREQ(s.asChar(), "cost 5^");
}

TEST(MStringText, ConcatenationAndComparison) {
    const MString name("pCube1");
    EXPECT_STREQ(("select " + name + ".vtx[" + 3.0 + "]").asChar(), "select pCube1.vtx[3]");
    EXPECT_TRUE(name == "pCube1");
    EXPECT_TRUE(name != "pcube1");
    EXPECT_STREQ(MString("abcdef", 3).asChar(), "abc");
}

TEST(MStringText, WideAndMultibyteText) {
    const MString s(L"h\u00e9llo \u4e16");
    EXPECT_STREQ(s.asUTF8(), "h\xc3\xa9llo \xe4\xb8\x96");
    EXPECT_EQ(s.length(), 10u);
    EXPECT_EQ(s.numChars(), 7u);
    EXPECT_EQ(std::wstring(s.asWChar()), std::wstring(L"h\u00e9llo \u4e16"));
}

TEST(MStringArrayTest, EditsAndLookups) {
    MStringArray array;
    array.append("b");
    array.insert("a", 0);
    array.append("c");
    EXPECT_EQ(pieces(array), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(array.indexOf("c"), 2);
    EXPECT_EQ(array.indexOf("z"), -1);
    EXPECT_TRUE(array.remove(1));
    EXPECT_FALSE(array.remove(2));
    EXPECT_FALSE(array.insert("z", 3));
    EXPECT_FALSE(array.set("z", 2));
    EXPECT_EQ(pieces(array), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
