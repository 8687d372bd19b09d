// Scripts cannot crash the host: long chains of operators run without deep recursion, nesting
// stops at one limit that the error names, and running out of memory is an error of the
// statement that the session survives.
#include "AllocationCeiling.h"
#include "MelFixture.h"

namespace host::mel {
namespace {

std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The host accepts these, and so must we.
TEST_F(MelTest, LongChainsAndRealNestingRun) {
    const int n = 100000;
    const struct {
        std::string script;
        Value result;
    } cases[] = {
        {"$r = 1" + repeated(" + 1", n - 1), Value(n)},
        {"$r = 1" + repeated(" - 1", n), Value(1 - n)},
        {"$text = \"\" + \"a\" + 1 * 2 + 1", Value("a21")},
        {"$r = 1" + repeated(" && 1", n), Value(1)},
        {"$r = 0" + repeated(" || 0", n) + " || 1", Value(1)},
        {"$r = " + repeated("0 ? 1 : ", n) + "7", Value(7)},
        {"$r = " + repeated("1 ? 1 ? ", 50) + "3" + repeated(" : 4 : 5", 50), Value(3)},
        {"int $a; " + repeated("$a = ", n) + "5", Value(5)},
        {"int $b = 1; int $c = 2; $b += $c *= 3", Value(7)},
        {"$r = " + repeated("(", 50) + "2" + repeated(")", 50), Value(2)},
        {"$r = " + repeated("- ", 51) + "$a", Value(-5)},
        {"string $s; " + repeated("{", 50) + "$s = \"deep\";" + repeated("}", 50) + "$s",
         Value("deep")},
        {"global proc int Depth(int $n) { if ($n == 0) return 0; return 1 + Depth($n - 1); }"
         "Depth(100)",
         Value(100)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.script.substr(0, 60));
        Outcome outcome = run(each.script);
        EXPECT_TRUE(outcome.ok) << (errors().empty() ? "" : errors().back());
        EXPECT_EQ(outcome.result, each.result);
    }

    // An if / else if chain of any length is one statement.
    for (int branches : {120, n}) {
        SCOPED_TRACE(branches);
        calls_.clear();
        std::string chain = "int $i = " + std::to_string(branches - 1) + ";\nif ($i == 0) rec 0;";
        for (int i = 1; i < branches; ++i) {
            chain += "\nelse if ($i == " + std::to_string(i) + ") rec " + std::to_string(i) + ";";
        }
        EXPECT_TRUE(run(chain + "\nelse rec none;").ok);
        EXPECT_EQ(recordedFirstWords(), std::vector<std::string>{std::to_string(branches - 1)});
    }
}

// Nesting beyond the limit, while reading or running, is one error that names the limit, and
// the host goes on.
TEST_F(MelTest, DeepNestingStopsAtTheLimitItNames) {
    const int n = 100000;
    const std::vector<std::string> cases = {
        "$r = " + repeated("(", n) + "1" + repeated(")", n),
        "$r = " + repeated("- ", n) + "$r",
        "$r = " + repeated("! ", n) + "1",
        repeated("{", n) + repeated("}", n),
        repeated("if (1) ", n) + "rec a;",
        repeated("while (0) ", n) + "rec a;",
        "$x = " + repeated("{", n) + repeated("}", n),
        "$v = " + repeated("<<", n) + "1" + repeated(", 1, 1>>", n),
        "$r = " + repeated("echo(", n) + "1" + repeated(")", n),
        "int $a[]; $a[0] = 0; $a" + repeated("[$a", n) + repeated("]", n),
        "$r = " + repeated("1 ? ", n) + "1" + repeated(" : 0", n),
        "global proc Loop() { Loop; } Loop;",
        "global proc Again() { eval \"Again\"; } Again;",
        "global proc Deeper(int $n) { " + repeated("(", 300) + "Deeper($n + 1)" +
            repeated(")", 300) + "; } Deeper(0);",
    };
    for (const std::string& script : cases) {
        SCOPED_TRACE(script.substr(0, 60));
        clearJournal();
        calls_.clear();
        EXPECT_FALSE(run(script + "\nrec after;").ok);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_TRUE(namesTheNestingLimit(errors()[0])) << errors()[0];
        EXPECT_TRUE(calls_.empty());
        EXPECT_TRUE(run("rec after").ok) << "the host goes on";
    }
}

// Memory that cannot be had fails the statement that wanted it, at the top level, inside a
// procedure or an eval, or inside catch, and the session goes on with its variables intact.
TEST_F(MelTest, RunningOutOfMemoryIsAnErrorOfTheStatement) {
    const std::string outOfMemory =
        "Out of memory: the statement needs more memory than the host has.";
    AllocationCeiling ceiling(16 << 20);
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"string $s = \"x\";\nwhile (1) $s = $s + $s;", "line 2: " + outOfMemory},
        {"global proc Grow() {\n string $t = \"x\";\n while (1) $t += $t;\n}\nGrow;",
         "line 3: " + outOfMemory},
        {"eval \"string $u = \\\"x\\\"; while (1) $u += $u;\"", "line 1: " + outOfMemory},
        {"int $big[]; $big[5000000] = 1;", "line 1: " + outOfMemory},
        {"rec `eval \"string $w = \\\"x\\\"; while (1) $w += $w; \"`", "line 1: " + outOfMemory},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.script);
        clearJournal();
        calls_.clear();
        EXPECT_FALSE(run(each.script + "\nrec after;").ok);
        EXPECT_EQ(errors(), std::vector<std::string>{each.error});
        EXPECT_TRUE(calls_.empty());
    }

    clearJournal();
    Outcome caught = run("string $v = \"x\"; int $failed = catch(eval(\"while (1) $v += $v;\"));"
                         "rec $failed; size($v)");
    EXPECT_TRUE(caught.ok);
    EXPECT_EQ(recordedFirstWords(), std::vector<std::string>{"1"});
    EXPECT_EQ(caught.result, Value(8 << 20)) << "the last doubling that fitted";
    EXPECT_EQ(errors(), std::vector<std::string>{"line 1: " + outOfMemory});
}

}  // namespace
}  // namespace host::mel
