// The expression language: variables and their types, operators and conversions, loops and
// switch, procedures with parameters and results, string procedures, catch, eval and the
// errors of each, with their lines.
#include "MelFixture.h"

namespace host::mel {
namespace {

// A script and what its last statement gives, as the host prints it. A script of one
// expression is run in parentheses, as a statement cannot start with a constant.
struct ResultCase {
    std::string script;
    std::string result;
};

void expectResults(const std::vector<ResultCase>& cases) {
    for (const ResultCase& each : cases) {
        SCOPED_TRACE(each.script);
        clearJournal();
        bool single = each.script.find(';') == std::string::npos;
        Outcome outcome = interpreter().run(single ? "(" + each.script + ")" : each.script);
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.result.text(), each.result);
        EXPECT_TRUE(journalTexts(JournalKind::Error).empty());
    }
}

TEST_F(MelTest, VariablesKeepTheirDeclaredTypes) {
    expectResults({
        {"int $i = 2.9; $i", "2"},
        {"int $i = \"12\"; $i", "12"},
        {"int $i = \"abc\"; $i", "0"},
        {"float $f = 3; $f / 2", "1.5"},
        {"string $s = 1.5; $s + 1", "1.51"},
        {"string $s; $s", ""},
        {"vector $v = <<1, 2, 3>>; $v.y", "2"},
        {"vector $v = 2; $v", "2 2 2"},
        {"int $a[] = {1, 2, 3}; $a[1]", "2"},
        {"float $a[3]; size($a)", "3"},
        {"string $a[]; $a[2] = \"c\"; size($a)", "3"},
        {"string $a[] = {\"x\"}; $a[5]", ""},
        {"int $a[] = {4, 5}; $a[0] = 2.5; $a", "2 5"},
        {"$n = 4; $n += 0.5; $n", "4"},  // an implicit declaration takes the value's type
        {"$t = \"a\"; $t += 1; $t", "a1"},
        {"string $names[] = `names`; size($names)", "3"},
        {"int $x = 1, $y[] = {7}, $z; $x + $y[0] + $z", "8"},
        {"int $i = 5; $i++; $i", "6"},
        {"int $i = 5; $i--", "5"},
        {"int $i = 5; ++$i", "6"},
        {"int $a[] = {1}; $a[0]++; $a[0]", "2"},
        {"global int $g = 3; global proc int G() { global int $g; return $g; } G()", "3"},
        {"int $x = 1; { int $x = 2; } $x", "1"},
        {"string $s = int(\"7\") + 1; $s", "8"},
        {"float(1) / 2", "0.5"},
        {"string(3) + 4", "34"},
    });
}

TEST_F(MelTest, OperatorsFollowTheHostsPrecedenceAndConversions) {
    expectResults({
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 / 2", "3"},
        {"7 / 2.0", "3.5"},
        {"-7 / 2", "-3"},
        {"7 % 3", "1"},
        {"7.5 % 2", "1.5"},
        {"2 - 3 - 4", "-5"},
        {"\"a\" + 1 + 2", "a12"},
        {"1 + 2 + \"a\"", "3a"},
        {"\"n\" + 0.25", "n0.25"},
        {"1 < 2 && 2 < 1", "0"},
        {"1 < 2 || 2 < 1", "1"},
        {"1 + 1 == 2", "1"},
        {"!0 + 1", "2"},
        {"!\"\"", "1"},
        {"\"abc\" == \"abc\"", "1"},
        {"\"abc\" < \"abd\"", "1"},
        {"\"1\" == 1", "1"},
        {"2 >= 2.0", "1"},
        {"1 ? \"yes\" : \"no\"", "yes"},
        {"0 ? 1 : 0 ? 2 : 3", "3"},
        {"<<1, 2, 3>> + <<1, 1, 1>>", "2 3 4"},
        {"<<1, 0, 0>> ^ <<0, 1, 0>>", "0 0 1"},
        {"<<1, 2, 3>> * <<1, 1, 1>>", "6"},
        {"<<1, 2, 3>> * 2", "2 4 6"},
        {"-<<1, 2, 3>>", "-1 -2 -3"},
        {"2147483647 + 1", "-2147483648"},
        {"1e3 + 1", "1001"},
        {"true + on + yes + false", "3"},
        {"int $c = 0; int $r = 0 && $c++; $c", "0"},  // && stops at the first false operand
        {"int $a; int $b; $a = $b = 4; $a + $b", "8"},
        {"`three` * 2", "6"},
        {"`echo(\"x\" + 1)`", "x1"},
    });
}

// The "rec" calls a script made: the first word of each.
struct FlowCase {
    std::string script;
    std::vector<std::string> recorded;
};

TEST_F(MelTest, LoopsAndSwitchRunTheirBodiesAsOftenAsTheySay) {
    const std::vector<FlowCase> cases = {
        {"for ($i = 0; $i < 3; $i++) rec $i;", {"0", "1", "2"}},
        {"int $i; for ($i = 3; $i > 0; --$i) { if ($i == 2) continue; rec $i; }", {"3", "1"}},
        {"for ($i = 0; ; $i++) { if ($i == 2) break; rec $i; }", {"0", "1"}},
        {"string $s[] = {\"a\", \"b\"}; for ($e in $s) rec $e;", {"a", "b"}},
        {"int $n[] = {4, 5}; for (int $e in $n) rec ($e * 2);", {"8", "10"}},
        {"for ($e in `names`) rec $e;", {"a", "-b", "c d"}},
        {"$i = 0; while ($i < 2) rec ($i++);", {"0", "1"}},
        {"$i = 5; while ($i < 2) rec $i;", {}},
        {"$i = 5; do rec $i; while ($i < 2);", {"5"}},
        {"$i = 0; do { $i++; if ($i == 2) continue; rec $i; } while ($i < 3);", {"1", "3"}},
        {"switch (2) { case 1: rec a; case 2: rec b; case 3: rec c; break; default: rec d; }",
         {"b", "c"}},
        {"switch (\"x\") { case \"y\": rec a; break; default: rec d; }", {"d"}},
        {"switch (9) { case 1: rec a; }", {}},
        {"for ($i = 0; $i < 2; $i++) switch ($i) { case 0: rec zero; break; case 1: rec one; }",
         {"zero", "one"}},
        {"for ($i = 0; $i < 2; $i++) { for ($j = 0; $j < 5; $j++) { if ($j) break; rec $i; } }",
         {"0", "1"}},
    };
    for (const FlowCase& each : cases) {
        SCOPED_TRACE(each.script);
        interpreter().reset();
        calls_.clear();
        SetUp();
        EXPECT_TRUE(run(each.script).ok);
        EXPECT_EQ(recordedFirstWords(), each.recorded);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(MelTest, ProceduresTakeTypedParametersAndReturnTypedResults) {
    ASSERT_TRUE(run("global proc float Half(float $x) { return $x / 2; }\n"
                    "proc string Join(string $a[], string $glue) {\n"
                    "    string $out;\n"
                    "    for ($i = 0; $i < size($a); $i++) {\n"
                    "        if ($i) $out += $glue;\n"
                    "        $out += $a[$i];\n"
                    "    }\n"
                    "    return $out;\n"
                    "}\n"
                    "global proc int Fact(int $n) { if ($n <= 1) return 1; return $n * Fact($n - 1); }\n"
                    "global proc string[] Pair(string $a) { return {$a, $a}; }\n"
                    "global proc Shout(string $s) { rec (toupper($s)); return; rec never; }\n")
                    .ok);
    expectResults({
        {"Half(3)", "1.5"},
        {"Half \"5\";", "2.5"},
        {"Join({\"a\", \"b\", \"c\"}, \"-\")", "a-b-c"},
        {"Fact(5)", "120"},
        {"size(Pair(\"x\"))", "2"},
        {"string $p[] = Pair(\"y\"); $p[1]", "y"},
        {"$r = `Half 1`; $r", "0.5"},
    });
    EXPECT_TRUE(run("Shout \"hi\"; Shout(\"there\")").ok);
    EXPECT_EQ(recordedFirstWords(), (std::vector<std::string>{"HI", "THERE"}));
}

TEST_F(MelTest, StringProceduresOfToolScripts) {
    expectResults({
        {"substitute(\"o\", \"foo\", \"0\")", "f0o"},
        {"substitute(\"[0-9]+$\", \"pPlane12\", \"\")", "pPlane"},
        {"match(\"[0-9]+\", \"abc123def\")", "123"},
        {"match(\"x\", \"abc\")", ""},
        {"gmatch(\"pPlaneShape1\", \"pPlane*\")", "1"},
        {"gmatch(\"abc\", \"a?[a-c]\")", "1"},
        {"gmatch(\"abc\", \"b*\")", "0"},
        {"startsWith(\"TORVELBrush\", \"TORVEL\")", "1"},
        {"endsWith(\"head.obj\", \".mel\")", "0"},
        {"toupper(\"aB1\") + tolower(\"Cd\")", "AB1cd"},
        {"strip(\"  two words \\n\")", "two words"},
        {"substring(\"TORVEL\", 2, 4)", "ORV"},
        {"string $a[] = {\"x\", \"y\"}; stringArrayContains(\"y\", $a)", "1"},
        {"string $a[]; stringArrayContains(\"y\", $a)", "0"},
        {"string $p[]; int $n = tokenize(\"a b  c\", $p); $n + \":\" + $p[2]", "3:c"},
        {"string $p[]; tokenize(\"x|y\", \"|\", $p); $p[1]", "y"},
        {"size(\"four\")", "4"},
        {"size(`nothing`)", "0"},
    });
}

TEST_F(MelTest, CatchEvalExistsAndWhatIs) {
    ASSERT_TRUE(run("global proc Proc() { }").ok);
    expectResults({
        {"catch(`three`)", "0"},
        {"catchQuiet(`fail`)", "1"},
        {"catchQuiet(1 / 0) + catchQuiet($undeclared)", "2"},
        {"eval(\"three\")", "3"},
        {"eval \"int $e = 4; $e * 2\"", "8"},
        {"exists(\"three\") + exists(\"Proc\") * 10 + exists(\"Nope\") * 100", "11"},
        {"whatIs(\"three\")", "Command"},
        {"whatIs(\"Proc\")", "Mel procedure entered interactively."},
        {"whatIs(\"Nope\")", "Unknown"},
        {"string $w[]; whatIs(\"$w\")", "string[] variable"},
    });
    clearJournal();
    EXPECT_TRUE(run("catch(`fail`); rec after; catchQuiet(`fail`)").ok);
    EXPECT_EQ(errors(), std::vector<std::string>{"line 1: it broke"});  // catchQuiet is quiet
    EXPECT_EQ(recordedFirstWords(), std::vector<std::string>{"after"});
}

TEST_F(MelTest, PrintWritesEveryType) {
    EXPECT_TRUE(run("int $i = 3; float $f = 0.5; string $s = \"s\"; vector $v = <<1, 2.5, 3>>;\n"
                    "int $a[] = {1, 2}; string $t[] = {\"x\", \"y z\"};\n"
                    "print $i; print $f; print $s; print $v; print $a; print $t;\n"
                    "print(\"i=\" + $i + \"\\n\");")
                    .ok);
    EXPECT_EQ(journalTexts(JournalKind::Output),
              (std::vector<std::string>{"3", "0.5", "s", "1 2.5 3", "1\n2", "x\ny z", "i=3"}));
}

TEST_F(MelTest, VariablesAsCommandArguments) {
    EXPECT_TRUE(run("float $x = 1.5; string $n = \"-q\"; string $o[] = {\"a\", \"b\"};\n"
                    "rec -size $x $n $o ($x * 2) $o[1];\n"
                    "rec(\"-size\", $x, $n);")
                    .ok);
    ASSERT_EQ(calls_.size(), 2u);
    std::vector<std::string> texts;
    for (const Word& word : calls_[0].words) texts.push_back(word.text + (isFlag(word) ? "!" : ""));
    EXPECT_EQ(texts, (std::vector<std::string>{"-size!", "1.5", "-q", "a", "b", "3", "b"}));
    texts.clear();
    for (const Word& word : calls_[1].words) texts.push_back(word.text + (isFlag(word) ? "!" : ""));
    // In name(...) a string argument that looks like a flag is one, as the host reads it.
    EXPECT_EQ(texts, (std::vector<std::string>{"-size!", "1.5", "-q!"}));
}

struct ErrorCase {
    std::string script;
    std::string error;
};

TEST_F(MelTest, LanguageErrorsNameFileAndLineAndStopTheScript) {
    const std::vector<ErrorCase> cases = {
        {"rec a;\nrec $nope;", "file: s.mel line 2: \"$nope\" is an undeclared variable."},
        {"int $i = 1 / 0;", "file: s.mel line 1: Division by zero."},
        {"int $a[] = {1};\n$x = $a + 1;", "file: s.mel line 2: The operator + does not apply to arrays."},
        {"string $a[] = {\"x\"};\nstring $s = $a;",
         "file: s.mel line 2: Cannot convert data of type string[] to type string."},
        {"global proc P(int $x) { }\n\nP(1, 2);",
         "file: s.mel line 3: Wrong number of arguments on call to P."},
        {"global proc P() {\n  rec in;\n  fail;\n}\nP;", "file: s.mel line 3: it broke"},
        {"for ($i = 0; $i < 3; $i++) {\n  if ($i == 1) Undefined;\n}",
         "file: s.mel line 2: Cannot find procedure \"Undefined\"."},
        {"int $i = \"a\" * 2;", "file: s.mel line 1: The operator * does not apply to strings."},
        {"int $i;\n$i[0] = 1;", "file: s.mel line 2: The variable is not an array."},
        {"int $a[];\n$a[-1] = 1;", "file: s.mel line 2: Array index out of bounds."},
        {"eval \"rec a;\\nrec (\";", "line 2.6: Syntax error at the end of the script"},
        {"proc P() { return 1; }", "file: s.mel line 1.19: Syntax error at \"1\""},
        {"int $x = ;", "file: s.mel line 1.10: Syntax error at \";\""},
        {"$a = 1 +\n\n;", "file: s.mel line 3.1: Syntax error at \";\""},
        {"switch (1) { rec a; }", "file: s.mel line 1.14: Syntax error at \"rec\""},
        {"3 = 4;", "file: s.mel line 1.1: Syntax error at \"3\""},
        {"return;", "file: s.mel line 1.7: Syntax error at \";\""},
    };
    RunOptions options;
    options.file = "s.mel";
    for (const ErrorCase& each : cases) {
        SCOPED_TRACE(each.script);
        interpreter().reset();
        calls_.clear();
        SetUp();
        Outcome outcome = run(each.script + "\nrec after;", options);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(errors(), std::vector<std::string>{each.error});
        for (const std::string& first : recordedFirstWords()) EXPECT_NE(first, "after");
    }
}

TEST_F(MelTest, SessionVariablesLastBetweenRunsButNotIntoProcedures) {
    EXPECT_TRUE(run("int $kept = 7;").ok);
    EXPECT_EQ(run("$kept + 1").result, Value(8));
    EXPECT_FALSE(run("global proc P() { rec $kept; } P;").ok);
    EXPECT_EQ(errors(), std::vector<std::string>{"line 1: \"$kept\" is an undeclared variable."});
}

}  // namespace
}  // namespace host::mel
