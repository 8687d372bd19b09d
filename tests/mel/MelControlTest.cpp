// Control flow: if/else, blocks, procedure calls and definitions, and source.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "MelFixture.h"

namespace host::mel {
namespace {

namespace fs = std::filesystem;

struct FlowCase {
    std::string script;
    std::vector<std::string> recorded;  // first words of the "rec" calls that ran
};

TEST_F(MelTest, IfRunsTheBranchItsConditionChooses) {
    const std::vector<FlowCase> cases = {
        {"if (1) rec a; else rec b;", {"a"}},
        {"if (0) rec a; else rec b;", {"b"}},
        {"if (0.5) rec a;", {"a"}},
        {"if (-0.0) rec a;", {}},
        {"if (`three`) rec a;", {"a"}},
        {"if (`zero`) rec a; else rec b;", {"b"}},
        {"if (`none`) rec a; else rec b;", {"b"}},
        {"if (`names`) rec a;", {"a"}},
        {"if (`nothing`) rec a; else rec b;", {"b"}},
        {"if (`echo \"\"`) rec a; else rec b;", {"b"}},
        {"if (\"x\") rec a;", {"a"}},
        {"if (1) { rec a; rec b; } else { rec c; }", {"a", "b"}},
        {"if (0) { rec a; } else if (1) rec b; else rec c;", {"b"}},
        {"if (1) if (0) rec a; else rec b;", {"b"}},
        {"if (0) rec a; rec b", {"b"}},
        {"if (0)\n{\n rec a;\n}\nelse\n{\n rec b\n}\nrec c", {"b", "c"}},
        {"{ rec a; { rec b; } } rec c;", {"a", "b", "c"}},
    };
    for (const FlowCase& each : cases) {
        SCOPED_TRACE(each.script);
        calls_.clear();
        EXPECT_TRUE(run(each.script).ok);
        EXPECT_EQ(recordedFirstWords(), each.recorded);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(MelTest, UndefinedProceduresAreRecordedAsWrittenWhenAsked) {
    interpreter().setUndefinedProcedures(UndefinedProcedures::Record);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Foo;", "Foo"},
        {"Foo 2", "Foo 2"},
        {"Foo();", "Foo"},
        {"Foo(2, \"a b\", -x);", "Foo 2 \"a b\" -x"},
        {"Foo \"say \\\"hi\\\"\\n\";", "Foo \"say \\\"hi\\\"\\n\""},
        {"TORVELBrushCreatePlaneHUD `three`;", "TORVELBrushCreatePlaneHUD 3"},
    };
    for (const auto& [script, text] : cases) {
        SCOPED_TRACE(script);
        clearJournal();
        EXPECT_TRUE(run(script + "; rec after;").ok);
        EXPECT_EQ(journalTexts(JournalKind::Procedure), std::vector<std::string>{text});
    }
    EXPECT_EQ(calls_.size(), cases.size());
    EXPECT_TRUE(errors().empty());
}

TEST_F(MelTest, DefinedProceduresRunTheirBody) {
    EXPECT_TRUE(run("global proc Greet() { rec hello; rec again; }\n"
                    "proc string[] Other() { rec other; }\n"
                    "Greet; Other(); Greet();")
                    .ok);
    EXPECT_TRUE(interpreter().isProcedureDefined("Greet"));
    EXPECT_EQ(recordedFirstWords(),
              (std::vector<std::string>{"hello", "again", "other", "hello", "again"}));
    EXPECT_EQ(journalTexts(JournalKind::Procedure),
              (std::vector<std::string>{"Greet", "Other", "Greet"}));

    calls_.clear();
    EXPECT_FALSE(run("Greet 1; rec after;").ok);
    EXPECT_EQ(errors(),
              std::vector<std::string>{"line 1: Wrong number of arguments on call to Greet."});
    EXPECT_TRUE(calls_.empty());
}

// As in the host, a command name is resolved when the script or procedure naming it is read: a
// name that is no command then is a call of a procedure, also once a command of that name is
// registered; eval reads its text when it runs.
TEST_F(MelTest, CommandNamesAreResolvedWhenTheScriptIsRead) {
    interpreter().define("register", [](const Invocation&) {
        interpreter().define("late", [](const Invocation&) { return Value("late ran"); });
        return Value();
    });
    const std::string notFound = "line 1: Cannot find procedure \"late\".";

    EXPECT_FALSE(run("register; late;").ok) << "read whole before register ran";
    EXPECT_EQ(errors(), std::vector<std::string>{notFound});
    EXPECT_EQ(run("late").result, Value("late ran")) << "a later script is read later";

    interpreter().undefine("late");
    clearJournal();
    ASSERT_TRUE(run("global proc string Direct() { register; return `late`; }\n"
                    "global proc string Indirect() { register; return eval(\"late\"); }")
                    .ok);
    EXPECT_FALSE(run("Direct").ok);
    EXPECT_FALSE(run("Direct").ok) << "still a procedure call once late exists";
    EXPECT_EQ(errors(), (std::vector<std::string>{notFound, notFound}));
    interpreter().undefine("late");
    EXPECT_EQ(run("Indirect").result, Value("late ran"));
    interpreter().undefine("late");
    EXPECT_FALSE(run("eval \"register; late\"").ok) << "eval reads its text whole too";

    // A command unregistered after the script was read is no longer there when it runs.
    interpreter().define("drop", [](const Invocation&) {
        interpreter().undefine("rec");
        return Value();
    });
    clearJournal();
    EXPECT_FALSE(run("drop; rec a").ok);
    EXPECT_EQ(errors(), std::vector<std::string>{"line 1: Cannot find procedure \"rec\"."});
}

// A scratch script directory per test.
class MelScriptTest : public MelTest {
protected:
    void SetUp() override {
        MelTest::SetUp();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory_ =
            fs::temp_directory_path() / ("mel_" + std::to_string(getpid()) + "_" + test->name());
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        interpreter().setScriptPath({(directory_ / "empty").string(), directory_.string()});
    }

    void TearDown() override {
        fs::remove_all(directory_);
        MelTest::TearDown();
    }

    std::string write(const std::string& name, const std::string& content) {
        fs::path path = directory_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    fs::path directory_;
};

TEST_F(MelScriptTest, SourceFindsNameOrNameDotMelOnThePath) {
    std::string one = write("one.mel", "rec one;\nrec two");
    write("plain", "rec plain;");
    const std::vector<FlowCase> cases = {
        {"source one; rec after;", {"one", "two", "after"}},
        {"source \"one.mel\";", {"one", "two"}},
        {"source plain", {"plain"}},
        {"source \"" + one + "\"", {"one", "two"}},
        {"if (1) source one;", {"one", "two"}},
    };
    for (const FlowCase& each : cases) {
        SCOPED_TRACE(each.script);
        calls_.clear();
        EXPECT_TRUE(run(each.script).ok);
        EXPECT_EQ(recordedFirstWords(), each.recorded);
    }
    EXPECT_TRUE(errors().empty());
}

// "source" reads its file when the script naming it is read: a file that cannot be read stops
// that whole script before any of it runs.
TEST_F(MelScriptTest, SourceFailuresStopTheScript) {
    std::string broken = write("broken.mel", "rec before;\nrec (;\nrec never;");
    std::string failing = write("failing.mel", "\n\nfail now;");
    const struct {
        std::string script;
        std::string error;
        std::vector<std::string> recorded;
    } cases[] = {
        {"rec first; source missing;",
         "line 1.19: Cannot find file \"missing\" for source statement.", {}},
        {"rec first;\nsource broken;", "file: " + broken + " line 2.6: Syntax error at \";\"", {}},
        {"rec first; source failing;", "file: " + failing + " line 3: it broke", {"first"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.script);
        clearJournal();
        calls_.clear();
        EXPECT_FALSE(run(each.script + "\nrec after;").ok);
        EXPECT_EQ(errors(), std::vector<std::string>{each.error});
        EXPECT_EQ(recordedFirstWords(), each.recorded);
    }

    // A file that sources itself is read until the nesting limit stops it.
    std::string self = write("self.mel", "source self;");
    clearJournal();
    calls_.clear();
    EXPECT_FALSE(run("rec first; source self;").ok);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind("file: " + self + " line 1.1: ", 0), 0u) << errors()[0];
    EXPECT_TRUE(namesTheNestingLimit(errors()[0])) << errors()[0];
    EXPECT_TRUE(calls_.empty());
}

// The host reads a sourced file with the script that names it, and runs it where the directive
// stands; a procedure runs the file as it was when the procedure was read. Through eval, the
// file is read when the eval runs.
TEST_F(MelScriptTest, ASourcedFileIsReadWithTheScriptThatNamesIt) {
    interpreter().define("register", [](const Invocation&) {
        interpreter().define("late", [](const Invocation&) { return Value(); });
        return Value();
    });
    std::string late = write("late.mel", "late;");
    EXPECT_FALSE(run("register; source late;").ok);
    EXPECT_EQ(errors(), std::vector<std::string>{"file: " + late +
                                                 " line 1: Cannot find procedure \"late\"."});
    EXPECT_TRUE(run("source late;").ok);

    write("greet.mel", "rec hello;");
    ASSERT_TRUE(run("global proc Greet() { rec before; source greet; rec after; }").ok);
    write("greet.mel", "rec changed;");
    EXPECT_TRUE(run("Greet; eval \"source greet\"").ok);
    EXPECT_EQ(recordedFirstWords(),
              (std::vector<std::string>{"before", "hello", "after", "changed"}));
}

TEST_F(MelScriptTest, AutoSourcingDefinesProceduresFromTheirScripts) {
    std::string greet = write("Greet.mel",
                              "global proc Greet() {\n"
                              "    rec hello;\n"
                              "}\n"
                              "global proc Broken() {\n"
                              "    rec first;\n"
                              "    fail here;\n"
                              "}\n");
    interpreter().setUndefinedProcedures(UndefinedProcedures::AutoSource);

    EXPECT_TRUE(run("Greet;").ok);
    EXPECT_EQ(recordedFirstWords(), std::vector<std::string>{"hello"});

    EXPECT_FALSE(run("Broken; rec after;").ok);
    EXPECT_EQ(recordedFirstWords(), (std::vector<std::string>{"hello", "first"}));
    EXPECT_EQ(errors(), std::vector<std::string>{"file: " + greet + " line 6: it broke"});

    clearJournal();
    EXPECT_FALSE(run("rec before;\nMissing; rec after;").ok);
    EXPECT_EQ(errors(), std::vector<std::string>{"line 2: Cannot find procedure \"Missing\"."});
    EXPECT_EQ(journalTexts(JournalKind::Procedure), std::vector<std::string>{"Missing"});
    EXPECT_EQ(recordedFirstWords().back(), "before");
}

}  // namespace
}  // namespace host::mel
