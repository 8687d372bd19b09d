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

TEST_F(MelTest, RunawayRecursionFailsInsteadOfCrashing) {
    EXPECT_FALSE(run("global proc Loop() { Loop; }\nLoop; rec after;").ok);
    EXPECT_EQ(errors(), std::vector<std::string>{"line 1: Too many nested calls."});
    EXPECT_TRUE(calls_.empty());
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

TEST_F(MelScriptTest, SourceFailuresStopTheScript) {
    std::string broken = write("broken.mel", "rec before;\nrec (;\nrec never;");
    std::string failing = write("failing.mel", "\n\nfail now;");
    write("self.mel", "source self;");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"source missing;", "line 1: Cannot find file \"missing\" for source statement."},
        {"\nsource broken;", "file: " + broken + " line 2: Syntax error"},
        {"source failing;", "file: " + failing + " line 3: it broke"},
        {"source self;",
         "file: " + directory_.string() + "/self.mel line 1: Too many nested calls."},
    };
    for (const auto& [script, error] : cases) {
        SCOPED_TRACE(script);
        clearJournal();
        calls_.clear();
        EXPECT_FALSE(run(script + "\nrec after;").ok);
        EXPECT_EQ(errors(), std::vector<std::string>{error});
        for (const std::string& first : recordedFirstWords()) EXPECT_NE(first, "after");
    }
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
