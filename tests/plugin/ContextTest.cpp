// The brush context's life cycle: construction, tool set-up and clean-up.
#include <maya/MCursor.h>

#include "HostFixture.h"
#include "TORVELBrushContext.h"
#include "host/Ui.h"

namespace {

TORVELBrushContext& brush(const std::string& name = "TORVELBrushContext1") {
    MPxContext* context = host::ui::findContext(name);
    EXPECT_NE(context, nullptr) << name;
    return *static_cast<TORVELBrushContext*>(context);
}

// The script commands the plug-in ran, in order.
std::vector<std::string> scriptTrail() {
    return host::journalTexts(host::JournalKind::Command);
}

}  // namespace

TEST_F(BrushTest, ANewContextNamesItselfAndStartsWithTheDefaults) {
    EXPECT_EQ(run("TORVELBrushContext").text(), "TORVELBrushContext1");
    EXPECT_EQ(run("TORVELBrushContext").text(), "TORVELBrushContext2");
    EXPECT_EQ(run("contextInfo -c TORVELBrushContext1").text(), "TORVELBrush");

    TORVELBrushContext& context = brush();
    EXPECT_EQ(host::ui::titleOf(context), "TORVEL Brush Tool");
    EXPECT_EQ(host::ui::imageOf(context, 0), "TORVELBrush.svg");
    EXPECT_TRUE(host::ui::cursorOf(context) == MCursor::crossHairCursor);
    EXPECT_EQ(context.size, 5.0);
    EXPECT_EQ(context.strength, 0.25);
    EXPECT_EQ(context.smooth, 0.25);
    EXPECT_EQ(context.planeAngle, 30.0);
    EXPECT_EQ(context.curve, 4);
    EXPECT_EQ(context.depth, 1);
    EXPECT_EQ(context.depthStart, 1);
    EXPECT_EQ(context.lineWidth, 1);
    EXPECT_TRUE(context.message);
    EXPECT_TRUE(context.relax);
    EXPECT_TRUE(context.color == MColor(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(context.drawBrush || context.invertFreeze || context.invertPull ||
                 context.symmetry || context.usePlane || context.volume || context.strokeChanged);
    EXPECT_EQ(context.flushCache + context.symmetryAxis + context.type, 0);
    EXPECT_EQ(context.tolerance, 0.0);
    EXPECT_TRUE(context.blendMesh.isEmpty() && context.smoothMesh.isEmpty() &&
                context.enterToolCommand.isEmpty() && context.exitToolCommand.isEmpty());
    EXPECT_EQ(context.toolCommand, nullptr);
    EXPECT_TRUE(context.pressStatus == MS::kSuccess);
    EXPECT_TRUE(context.raySource == MPoint(0.0, 0.0, 0.0, 1.0));
}

TEST_F(BrushTest, EnteringTheToolReadsTheUndersamplingOptionVariables) {
    const struct {
        const char* setup;
        int adjust;
        int pull;
    } cases[] = {
        {"", 2, 3},
        {"optionVar -intValue TORVELBrushUndersamplingAdjust 0 "
         "-intValue TORVELBrushUndersamplingPull 0",
         0, 0},
        {"optionVar -intValue TORVELBrushUndersamplingAdjust 5", 5, 3},
        {"optionVar -intValue TORVELBrushUndersamplingPull 7", 2, 7},
    };
    for (const auto& option : cases) {
        SCOPED_TRACE(option.setup);
        host::resetHost();
        ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
        if (*option.setup) run(option.setup);
        run("TORVELBrushContext; setToolTo TORVELBrushContext1;");
        EXPECT_EQ(brush().undersamplingAdjust, option.adjust);
        EXPECT_EQ(brush().undersamplingPull, option.pull);
    }
}

TEST_F(BrushTest, EnteringRunsTheEnterCommandBeforeTheInViewMessage) {
    run("TORVELBrushContext -enterToolCommand \"print \\\"entering\\\"\" TORVELBrushContext1");
    host::clearJournal();
    run("setToolTo TORVELBrushContext1");
    EXPECT_EQ(scriptTrail(),
              (std::vector<std::string>{"print \"entering\"", "TORVELBrushShowInViewMessage"}));
    EXPECT_EQ(texts(host::JournalKind::Output), std::vector<std::string>{"entering"});
    EXPECT_EQ(host::ui::helpOf(brush()),
              "Grab Brush. Use Shift to smooth and Ctrl to slide/push/pull/erase/blend");
}

TEST_F(BrushTest, EnteringWithMessagesOffRunsOnlyTheHideProcedure) {
    run("TORVELBrushContext -message 0 TORVELBrushContext1");
    host::clearJournal();
    run("setToolTo TORVELBrushContext1");
    EXPECT_EQ(scriptTrail(), (std::vector<std::string>{"", "TORVELBrushHideInViewMessage"}));
}

TEST_F(BrushTest, LeavingHidesTheMessageBeforeTheExitCommand) {
    run("TORVELBrushContext -exitToolCommand \"print \\\"leaving\\\"\" TORVELBrushContext1;"
        "setToolTo TORVELBrushContext1;");
    host::clearJournal();
    run("setToolTo selectSuperContext");
    EXPECT_EQ(scriptTrail(),
              (std::vector<std::string>{"TORVELBrushHideInViewMessage", "print \"leaving\""}));
}
