// Scripts that the tool runs (enter and exit commands, message procedures) are user code: they
// may delete the running tool, unload its plug-in or switch tools back and forth. The host
// finishes the tool's operation on a living object and stays whole.
#include "BrushFixture.h"
#include "host/Host.h"

namespace {

using namespace brushtest;

class HostSurvivalTest : public BrushTest {
protected:
    void SetUp() override {
        BrushTest::SetUp();
        run("hostView -eye 0 20 0 -lookAt 0 0 0 -up 0 0 -1;"
            "polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat; select -replace flat;");
    }

    std::vector<std::string> contexts() { return host::ui::contextNames(); }
    std::vector<std::string> meshes() {
        return run("ls -type mesh -intermediateObjects").elements();
    }
};

TEST_F(HostSurvivalTest, AToolDeletedByItsOwnScriptsGoesWhenItsOperationEnds) {
    const struct {
        const char* setup;
        const char* trigger;
    } cases[] = {
        {"TORVELBrushContext -enterToolCommand \"deleteUI -toolContext TORVELBrushContext1\"",
         "setToolTo TORVELBrushContext1"},
        {"TORVELBrushContext -exitToolCommand \"deleteUI -toolContext TORVELBrushContext1\";"
         "setToolTo TORVELBrushContext1",
         "setToolTo selectSuperContext"},
        {"TORVELBrushContext -message 0; global proc TORVELBrushHideInViewMessage() { "
         "deleteUI -toolContext TORVELBrushContext1; }",
         "setToolTo TORVELBrushContext1"},
        {"TORVELBrushContext -message 0; setToolTo TORVELBrushContext1;"
         "global proc TORVELBrushHideInViewMessage() { deleteUI -toolContext "
         "TORVELBrushContext1; }",
         "hostMouse -press 320 240 -shift; hostMouse -drag 330 240; hostMouse -release 330 240"},
        {"TORVELBrushContext -exitToolCommand \"deleteUI -toolContext TORVELBrushContext1\";"
         "setToolTo TORVELBrushContext1",
         "deleteUI -toolContext TORVELBrushContext1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        SetUp();
        run(c.setup);
        host::run(c.trigger);  // later statements may fail once the tool is gone
        EXPECT_TRUE(contexts().empty());
        EXPECT_EQ(host::ui::currentToolName(), host::ui::kSelectToolName);
        EXPECT_TRUE(meshes().empty()) << "no reference copy left";
    }
}

TEST_F(HostSurvivalTest, APlugInCannotBeUnloadedFromItsOwnCode) {
    run("TORVELBrushContext -enterToolCommand \"unloadPlugin TORVELBrush\"");
    host::clearJournal();
    run("setToolTo TORVELBrushContext1");
    EXPECT_TRUE(errorMentions("cannot be unloaded while its own code is running"));
    EXPECT_EQ(host::loadedPlugins(), std::vector<std::string>{"TORVELBrush"});
    EXPECT_EQ(host::ui::currentToolName(), "TORVELBrushContext1");
    run("setToolTo selectSuperContext; unloadPlugin TORVELBrush");
    EXPECT_TRUE(host::loadedPlugins().empty());
}

TEST_F(HostSurvivalTest, AnUnloadTakesEveryContextOfThePlugInWithIt) {
    // Leaving the tool during the unload runs a script that tries to make another context.
    run("TORVELBrushContext -exitToolCommand \"TORVELBrushContext straggler\";"
        "TORVELBrushContext second; setToolTo TORVELBrushContext1;");
    host::run("unloadPlugin TORVELBrush");
    EXPECT_TRUE(host::loadedPlugins().empty());
    EXPECT_TRUE(contexts().empty());
    host::resetHost();  // nothing of the library is left to outlive it
    EXPECT_TRUE(contexts().empty());
}

TEST_F(HostSurvivalTest, ToolsThatSwitchToEachOtherOnEntryStopSwitching) {
    run("TORVELBrushContext -enterToolCommand \"setToolTo second\" first;"
        "TORVELBrushContext -enterToolCommand \"setToolTo first\" second;");
    host::clearJournal();
    run("setToolTo first");
    EXPECT_TRUE(errorMentions("kept switching"));
    const std::string current = host::ui::currentToolName();
    EXPECT_TRUE(current == "first" || current == "second") << current;
    // A switch asked for while entering a tool follows that tool's set-up.
    run("TORVELBrushContext -edit -enterToolCommand \"setToolTo selectSuperContext\" second;"
        "setToolTo first");
    EXPECT_EQ(host::ui::currentToolName(), host::ui::kSelectToolName);
}

}  // namespace
