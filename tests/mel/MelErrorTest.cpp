// Errors and their lines, result printing, print, the scene hook, reset, re-entrant handlers
// and robustness against malformed input.
#include <random>

#include "MelFixture.h"

namespace host::mel {
namespace {

struct ErrorCase {
    std::string script;
    std::string error;
    std::vector<std::string> recorded;  // the "rec" calls that ran before the error
};

// As in the host, a script is read whole before any of it runs: a malformed statement anywhere
// stops all of it, and the error names the line, the column and the text there.
TEST_F(MelTest, AMalformedStatementStopsTheWholeScriptBeforeAnythingRuns) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"rec a;\nrec b;\nrec (;\nrec c;", "line 3.6: Syntax error at \";\""},
        {"rec a;\n}\nrec b", "line 2.1: Syntax error at \"}\""},
        {"rec a;\nrec \"unterminated\nrec b;", "line 2.5: Syntax error at \"\"unterminated\""},
        {"rec a; /* open\n\nrec b;", "line 1.8: Syntax error at \"/*\""},
        {"rec a;\n{ rec b;\n", "line 3.1: Syntax error at the end of the script"},
        {"rec a; rec `three;`", "line 1.18: Syntax error at \";\""},
        {"rec `rec `three``", "line 1.17: Syntax error at \"`\""},
        {"rec a;\nif (abc) rec b;", "line 2.5: Syntax error at \"abc\""},
        {"if (1 rec a;", "line 1.7: Syntax error at \"rec\""},
        {"rec a; else rec b;", "line 1.8: Syntax error at \"else\""},
        {"3;", "line 1.1: Syntax error at \"3\""},
        {"rec(a b);", "line 1.5: Syntax error at \"a\""},
        {"rec a;\nglobal proc P(int x) { rec b; }", "line 2.19: Syntax error at \"x\""},
        {"{ global proc P() { } }", "line 1.3: Syntax error at \"global\""},
        {"rec a;\n\t$v = <<1, 2>>;", "line 2.13: Syntax error at \">>\""},
    };
    for (const auto& [script, error] : cases) {
        SCOPED_TRACE(script);
        clearJournal();
        calls_.clear();
        Outcome outcome = run(script);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.result.isNone());
        EXPECT_EQ(errors(), std::vector<std::string>{error});
        EXPECT_TRUE(calls_.empty()) << "nothing of the script ran";
        const bool open = error.find("end of the script") != std::string::npos ||
                          error.find("/*") != std::string::npos;
        EXPECT_EQ(interpreter().isIncomplete(script), open) << "whether more text could mend it";
    }
}

// An interactive prompt asks for more lines while the text ends inside a statement.
TEST_F(MelTest, TextEndingInsideAStatementIsIncomplete) {
    for (const char* open : {"global proc P() {", "rec (1 +", "if (1)", "rec a; /* more",
                             "string $s[] = {\"a\",", "for ($i = 0; $i < 3; $i++)"}) {
        SCOPED_TRACE(open);
        EXPECT_TRUE(interpreter().isIncomplete(open));
    }
    for (const char* whole : {"", "rec a", "global proc P() { rec a; }", "rec \"open"}) {
        SCOPED_TRACE(whole);
        EXPECT_FALSE(interpreter().isIncomplete(whole));
    }
    EXPECT_TRUE(calls_.empty()) << "nothing ran";
}

TEST_F(MelTest, FailingCommandStopsTheScriptAtItsLine) {
    interpreter().define("throwsOther", [](const Invocation&) -> Value {
        throw std::runtime_error("other failure");
    });
    const std::vector<ErrorCase> cases = {
        {"rec a;\nrec b; fail now;\nrec c;", "line 2: it broke", {"a", "b"}},
        {"rec a;\nrec `fail`; rec c;", "line 2: it broke", {"a"}},
        {"if (`fail`) rec a; else rec b; rec c;", "line 1: it broke", {}},
        {"{ rec a;\n  throwsOther; }\nrec c", "line 2: other failure", {"a"}},
    };
    for (const ErrorCase& each : cases) {
        SCOPED_TRACE(each.script);
        clearJournal();
        calls_.clear();
        EXPECT_FALSE(run(each.script).ok);
        EXPECT_EQ(errors(), std::vector<std::string>{each.error});
        EXPECT_EQ(recordedFirstWords(), each.recorded);
    }
}

TEST_F(MelTest, ErrorsInAFileNameTheFile) {
    RunOptions options;
    options.file = "session.mel";
    EXPECT_FALSE(run("rec a;\nrec (", options).ok);
    EXPECT_FALSE(run("\n\nfail;", options).ok);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "file: session.mel line 2.6: Syntax error at the end of the script",
                            "file: session.mel line 3: it broke"}));
    EXPECT_EQ(output_.str(),
              "// Error: file: session.mel line 2.6: Syntax error at the end of the script //\n"
              "// Error: file: session.mel line 3: it broke //\n");
}

TEST_F(MelTest, ResultsArePrintedPerTopLevelStatementWhenAsked) {
    RunOptions options;
    options.printResults = true;
    Outcome outcome =
        run("three; half; rec a; names; nothing; { zero; echo x; }; echo \"\"", options);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.result, Value(""));
    EXPECT_EQ(journalTexts(JournalKind::Result),
              (std::vector<std::string>{"3", "0.5", "a -b c d", "x", ""}));
    EXPECT_EQ(output_.str(),
              "// Result: 3 //\n// Result: 0.5 //\n// Result: a -b c d //\n// Result: x //\n"
              "// Result:  //\n");

    clearJournal();
    outcome = run("half; names");
    EXPECT_EQ(outcome.result, Value(std::vector<std::string>{"a", "-b", "c d"}));
    EXPECT_TRUE(journalTexts(JournalKind::Result).empty());
}

TEST_F(MelTest, PrintWritesOneOutputEntryPerCall) {
    EXPECT_TRUE(run("print \"hello\\n\"; print `names`; print 2.50; print(\"a\\tb\")").ok);
    EXPECT_EQ(journalTexts(JournalKind::Output),
              (std::vector<std::string>{"hello", "a\n-b\nc d", "2.50", "a\tb"}));
    EXPECT_EQ(output_.str(), "hello\na\n-b\nc d\n2.50\na\tb\n");
}

TEST_F(MelTest, SceneChangedHookRunsBeforeSceneChangingCommandsOnly) {
    std::vector<std::string> log;
    interpreter().define(
        "edit",
        [&log](const Invocation&) {
            log.push_back("edit");
            return Value();
        },
        CommandTraits{true});
    interpreter().define("look", [&log](const Invocation&) {
        log.push_back("look");
        return Value();
    });
    interpreter().setSceneChangedHook([&log] { log.push_back("hook"); });
    EXPECT_TRUE(run("look; edit; look; if (`three`) edit").ok);
    EXPECT_EQ(log, (std::vector<std::string>{"look", "hook", "edit", "look", "hook", "edit"}));
}

TEST_F(MelTest, ResetKeepsOnlyTheBuiltIns) {
    ASSERT_TRUE(run("global proc P() { }").ok);
    interpreter().setScriptPath({"/somewhere"});
    interpreter().setUndefinedProcedures(UndefinedProcedures::AutoSource);
    int hookCalls = 0;
    interpreter().setSceneChangedHook([&hookCalls] { ++hookCalls; });

    interpreter().reset();
    EXPECT_FALSE(interpreter().isDefined("rec"));
    EXPECT_TRUE(interpreter().isDefined("print"));
    EXPECT_TRUE(interpreter().isDefined("source"));
    EXPECT_FALSE(interpreter().isProcedureDefined("P"));
    EXPECT_TRUE(interpreter().scriptPath().empty());
    EXPECT_EQ(interpreter().undefinedProcedures(), UndefinedProcedures::AutoSource);
    interpreter().define(
        "edit", [](const Invocation&) { return Value(); }, CommandTraits{true});
    EXPECT_TRUE(run("edit").ok);
    EXPECT_FALSE(run("rec a").ok);  // rec is now a call of an undefined procedure
    EXPECT_EQ(errors().back(), "line 1: Cannot find procedure \"rec\".");
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(MelTest, HandlerMayRunScriptAndUndefineItself) {
    interpreter().define("nested", [](const Invocation&) {
        interpreter().undefine("nested");
        Outcome inner = interpreter().run("rec inner; three");
        Outcome failing = interpreter().run("fail");
        return Value(std::vector<int>{inner.ok, inner.result.asInt(), failing.ok});
    });
    Outcome outcome = run("nested; rec outer");
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(recordedFirstWords(), (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FALSE(interpreter().isDefined("nested"));
    EXPECT_EQ(errors(), std::vector<std::string>{"line 1: it broke"});

    calls_.clear();
    outcome = run("rec `nested`");  // now a call of an undefined procedure
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(errors().back(), "line 1: Cannot find procedure \"nested\".");
    EXPECT_TRUE(calls_.empty());
}

// Any input either runs cleanly or reports exactly one error, and never crashes.
void expectOneErrorPerFailure(const std::string& script) {
    clearJournal();
    Outcome outcome = interpreter().run(script);
    EXPECT_EQ(journalTexts(JournalKind::Error).size(), outcome.ok ? 0u : 1u);
}

TEST_F(MelTest, MalformedInputNeverCrashes) {
    const std::vector<std::string> nasty = {
        "",
        ";;;",
        "}",
        "{",
        "`",
        "``",
        "\"",
        "\\",
        "(",
        ")",
        ",",
        "if",
        "if (",
        "if (1)",
        "else",
        "/*",
        "*/",
        "rec \"\\",
        std::string("rec \0\x01\xff\xfe;", 8),
        "proc",
        "global proc",
        "global proc P() {",
        "global proc P() { P; }\nP;",
        "source",
        "source a b",
        "source \"\"",
        "rec `",
        "rec `three",
        "rec(",
        "rec(a,",
        "rec(,)",
        std::string(100000, '{'),
        std::string(100000, '}'),
        std::string(100000, '`'),
    };
    for (const std::string& script : nasty) {
        SCOPED_TRACE(script.substr(0, 40));
        expectOneErrorPerFailure(script);
    }
    std::string deepIfs;
    for (int i = 0; i < 10000; ++i) deepIfs += "if (1) ";
    expectOneErrorPerFailure(deepIfs + "rec a;");
}

TEST_F(MelTest, RandomTokenSoupNeverCrashes) {
    const std::vector<std::string> pieces = {
        "rec", "three", "names", "fail", "print", "Proc", "if", "else",  "global", "proc",
        "(",   ")",     "{",     "}",    ";",     ",",    "`",  "\"",    "\\",     "-x",
        "1",   "-2.5",  "\n",    " ",    "//",    "/*",   "*/", "\"s\"", "\x01",   "\xff"};
    std::mt19937 random(20240607u);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 40);
    for (int round = 0; round < 2000; ++round) {
        std::string script;
        for (int n = length(random); n > 0; --n) script += pieces[pick(random)] + " ";
        SCOPED_TRACE(script);
        expectOneErrorPerFailure(script);
    }
}

}  // namespace
}  // namespace host::mel
