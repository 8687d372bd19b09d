// Creating, editing and querying brush contexts through the context command.
#include <gmock/gmock.h>

#include <string>

#include "HostFixture.h"
#include "TORVELBrushContext.h"
#include "host/Ui.h"

namespace {

using Type = host::mel::Value::Type;

TORVELBrushContext& brush() {
    return *static_cast<TORVELBrushContext*>(host::ui::findContext("TORVELBrushContext1"));
}

class ContextCommandTest : public BrushTest {
protected:
    void SetUp() override {
        BrushTest::SetUp();
        run("TORVELBrushContext");
        host::clearJournal();
    }

    host::mel::Value query(const std::string& flags) {
        return run("TORVELBrushContext -query " + flags + " TORVELBrushContext1");
    }

    bool edit(const std::string& flags) {
        return succeeds("TORVELBrushContext -edit " + flags + " TORVELBrushContext1");
    }
};

}  // namespace

TEST_F(ContextCommandTest, EveryFlagEditsAndQueriesItsSetting) {
    const struct {
        const char* edit;   // long form, with the value
        const char* query;  // short form
        const char* result;
        Type type;
    } flags[] = {
        {"-blendMesh \"|pSphere1|pSphereShape1\"", "-bm", "|pSphere1|pSphereShape1", Type::String},
        {"-colorR 0.1", "-cr", "0.10000000149011612", Type::Double},  // narrowed to float
        {"-colorG 0.5", "-cg", "0.5", Type::Double},
        {"-colorB 1", "-cb", "1", Type::Double},
        {"-curve 2", "-c", "2", Type::Int},
        {"-depth 7", "-d", "1", Type::Int},  // depth stays 1
        {"-depthStart 0", "-ds", "0", Type::Int},
        {"-drawBrush true", "-db", "1", Type::Int},
        {"-enterToolCommand \"print 1\"", "-etc", "print 1", Type::String},
        {"-exitToolCommand \"print 2\"", "-xtc", "print 2", Type::String},
        {"-invertFreeze 1", "-if", "1", Type::Int},
        {"-invertPull on", "-ip", "1", Type::Int},
        {"-lineWidth 3", "-lw", "3", Type::Int},
        {"-message 0", "-m", "0", Type::Int},
        {"-planeAngle 45.5", "-pa", "45.5", Type::Double},
        {"-relax false", "-r", "0", Type::Int},
        {"-size 0", "-s", "0", Type::Double},
        {"-smooth 0.75", "-sm", "0.75", Type::Double},
        {"-smoothMesh ref", "-smm", "ref", Type::String},
        {"-strength 0.6", "-st", "0.6", Type::Double},
        {"-symmetry 1", "-sym", "1", Type::Int},
        {"-symmetryAxis 7", "-sa", "7", Type::Int},  // stored unchecked
        {"-tolerance 0.01", "-tol", "0.01", Type::Double},
        {"-type 3", "-t", "3", Type::Int},
        {"-usePlane 1", "-up", "1", Type::Int},
        {"-volume 1", "-v", "1", Type::Int},
    };
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.edit);
        host::clearJournal();
        ASSERT_TRUE(edit(flag.edit)) << lastError();
        if (std::string(flag.query) != "-d") {
            EXPECT_FALSE(host::journalTexts(host::JournalKind::Tool).empty()) << "marked dirty";
        }
        const host::mel::Value value = query(flag.query);
        EXPECT_EQ(value.text(), flag.result);
        EXPECT_EQ(value.type(), flag.type);
    }
    EXPECT_EQ(brush().color.r, 0.1f);
    EXPECT_EQ(brush().color.a, 1.0f);
}

TEST_F(ContextCommandTest, FlushCacheIsAnActionThatResetsItself) {
    EXPECT_EQ(query("-flushCache").asInt(), 1) << "a new context has no cached points";
    for (const char* value : {"1", "2", "5"}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(edit(std::string("-flushCache ") + value));
        EXPECT_EQ(brush().flushCache, 0);
        EXPECT_EQ(query("-flushCache").asInt(), 1);
    }
}

TEST_F(ContextCommandTest, SeveralFlagsApplyInTableOrder) {
    ASSERT_TRUE(edit("-type 2 -message 0"));
    // -message comes first in the table: hide for it, then hide again for -type, which follows
    // the new message setting.
    EXPECT_EQ(
        texts(host::JournalKind::Command),
        (std::vector<std::string>{"TORVELBrushHideInViewMessage", "TORVELBrushHideInViewMessage"}));
    EXPECT_EQ(query("-type").asInt(), 2);
}

TEST_F(ContextCommandTest, MessageAndTypeRunTheMatchingInViewProcedure) {
    const struct {
        const char* flags;
        const char* procedure;
    } cases[] = {
        {"-message 1", "TORVELBrushShowInViewMessage"},
        {"-type 1", "TORVELBrushShowInViewMessage"},
        {"-message 0", "TORVELBrushHideInViewMessage"},
        {"-type 4", "TORVELBrushHideInViewMessage"},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.flags);
        host::clearJournal();
        ASSERT_TRUE(edit(change.flags));
        EXPECT_EQ(texts(host::JournalKind::Command), std::vector<std::string>{change.procedure});
    }
}

TEST_F(ContextCommandTest, AQueryOfSeveralFlagsReturnsTheLastInTableOrder) {
    EXPECT_EQ(query("-strength -size").asDouble(), 0.25);
    EXPECT_EQ(query("-size -strength").asDouble(), 0.25);
}

TEST_F(ContextCommandTest, BadInputIsAnErrorThatChangesNoSetting) {
    const struct {
        const char* flags;
        const char* message;
    } cases[] = {
        {"-strength 0.9 -foo 1", "Invalid flag '-foo'"},
        {"-size -strength 0.9", "must be passed a float argument"},
        {"-strength 0.9 -size abc", "'abc'"},
        {"-strength 0.9 -curve 2.5", "Expected an argument of type int"},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.flags);
        host::clearJournal();
        EXPECT_FALSE(edit(input.flags));
        EXPECT_NE(lastError().find(input.message), std::string::npos) << lastError();
        EXPECT_EQ(brush().strength, 0.25);
        EXPECT_EQ(brush().size, 5.0);
        EXPECT_EQ(brush().curve, 4);
    }
}

TEST_F(ContextCommandTest, NumbersNoSettingMayHoldAreRefusedAndTheEditChangesNothing) {
    const std::string invalid = "TORVELBrushContext: Invalid value for ";
    const struct {
        const char* flags;
        std::string message;
    } cases[] = {
        {"-size -2", invalid + "-size: -2 (not negative); the setting keeps 5"},
        {"-strength 0.9 -size -0.5", invalid + "-size: -0.5 (not negative); the setting keeps 5"},
        {"-colorR 1e39", invalid + "-colorR: 1e+39 (not a finite number); the setting keeps 0"},
        {"-colorB -1e300 -smooth 0.5",
         invalid + "-colorB: -1e+300 (not a finite number); the setting keeps 0"},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.flags);
        host::clearJournal();
        EXPECT_FALSE(edit(input.flags));
        EXPECT_THAT(texts(host::JournalKind::Error), ::testing::Contains(input.message));
        EXPECT_EQ(brush().size, 5.0);
        EXPECT_EQ(brush().strength, 0.25);
        EXPECT_EQ(brush().smooth, 0.25);
        EXPECT_TRUE(brush().color.r == 0.0f && brush().color.b == 0.0f);
    }

    // With the size kept, a press runs the soft selection with a distance the host accepts.
    host::clearJournal();
    run("polyPlane -w 4 -h 4 -name flat; select -replace flat; hostView -eye 0 20 0 -lookAt 0 0 0 "
        "-up 0 0 -1;"
        "setToolTo TORVELBrushContext1; hostMouse -press 320 240; hostMouse -release 320 240");
    EXPECT_TRUE(texts(host::JournalKind::Error).empty()) << lastError();
}

// As in the host, a script is read whole before it runs: not even the line before runs.
TEST_F(ContextCommandTest, AMalformedLineStopsTheWholeScript) {
    const host::mel::Outcome outcome = host::run(
        "TORVELBrushContext -edit -size 3 TORVELBrushContext1;\n"
        "TORVELBrushContext -edit -size 4 \"TORVELBrushContext1;\n"
        "TORVELBrushContext -edit -size 6 TORVELBrushContext1;\n");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(lastError().find("line 2"), std::string::npos) << lastError();
    EXPECT_EQ(brush().size, 5.0);
}

TEST_F(ContextCommandTest, NoInputCrashesTheHost) {
    for (const char* line :
         {"TORVELBrushContext -edit", "TORVELBrushContext -query -size",
          "TORVELBrushContext -edit -size 1 noSuchContext",
          "TORVELBrushContext -query -size noSuchContext", "TORVELBrushContext a b",
          "TORVELBrushContext -exists", "TORVELBrushContext -edit -query -size TORVELBrushContext1",
          "TORVELBrushContext TORVELBrushContext1", "TORVELBrushCmd -colorG",
          "TORVELBrushCmd -size abc", "TORVELBrushContext -e -bm",
          "TORVELBrushContext -q -flushCache -depth -bm TORVELBrushContext1"}) {
        SCOPED_TRACE(line);
        host::run(line);
    }
    EXPECT_EQ(query("-size").asDouble(), 5.0);
}

TEST_F(ContextCommandTest, HostFlagsOfEveryContextCommand) {
    EXPECT_EQ(run("TORVELBrushContext -exists TORVELBrushContext1").asInt(), 1);
    EXPECT_EQ(run("TORVELBrushContext -exists TORVELBrushContext9").asInt(), 0);
    EXPECT_EQ(query("-image1").text(), "TORVELBrush.svg");
    ASSERT_TRUE(edit("-image2 \"vacantCell.png\""));
    EXPECT_EQ(query("-i2").text(), "vacantCell.png");
    EXPECT_EQ(run("TORVELBrushContext -size 2 named").text(), "named");
    EXPECT_EQ(run("TORVELBrushContext -query -size named").asDouble(), 2.0);
}
