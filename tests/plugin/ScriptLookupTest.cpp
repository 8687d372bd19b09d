// The host resolves a script's command names when it reads the script, and finds a plug-in by
// name on its plug-in path: a procedure that loads the plug-in cannot call the plug-in's
// command directly, and the shipped shelf button, which goes through eval, makes the tool in a
// fresh session.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostFixture.h"
#include "host/Host.h"

namespace {

using host::mel::Value;

const std::string kPluginFolder = std::filesystem::path(TORVEL_PLUGIN_PATH).parent_path().string();

// A fresh session: the shipped scripts on the script path, the plug-in not loaded, a call of a
// procedure that no script defines an error, as in the host.
class ScriptLookupTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host::setScriptPath({TORVEL_SOURCE_DIR "/scripts"});
        host::setPluginPath({kPluginFolder});
        host::resetHost();
        host::mel::interpreter().setUndefinedProcedures(host::mel::UndefinedProcedures::AutoSource);
    }

    void TearDown() override {
        host::setScriptPath({});
        host::setPluginPath({});
        unsetenv("MAYA_PLUG_IN_PATH");
        HostTest::TearDown();
    }
};

TEST_F(ScriptLookupTest, AProcedureThatLoadsThePluginReachesItsCommandOnlyThroughEval) {
    run("global proc string Direct() { loadPlugin TORVELBrush; return `TORVELBrushContext`; }\n"
        "global proc string ThroughEval() {\n"
        "    if (!`pluginInfo -query -loaded TORVELBrush`) loadPlugin TORVELBrush;\n"
        "    return eval(\"TORVELBrushContext\");\n"
        "}");
    EXPECT_FALSE(succeeds("Direct"));
    EXPECT_EQ(lastError(), "line 1: Cannot find procedure \"TORVELBrushContext\".");
    EXPECT_EQ(host::loadedPlugins(), std::vector<std::string>{"TORVELBrush"})
        << "the load itself ran";
    EXPECT_FALSE(succeeds("Direct")) << "read before the load, it stays a procedure call";

    run("unloadPlugin TORVELBrush");
    EXPECT_EQ(run("ThroughEval"), Value("TORVELBrushContext1"));
    EXPECT_EQ(run("ThroughEval"), Value("TORVELBrushContext2")) << "loaded now, eval still works";

    // A script read whole before it runs: the same holds for its top-level statements.
    run("unloadPlugin TORVELBrush");
    EXPECT_FALSE(succeeds("loadPlugin TORVELBrush; TORVELBrushContext;"));
    EXPECT_EQ(lastError(), "line 1: Cannot find procedure \"TORVELBrushContext\".");
}

TEST_F(ScriptLookupTest, TheShelfButtonMakesTheToolInAFreshSession) {
    ASSERT_TRUE(host::loadedPlugins().empty());
    const std::string button = run("TORVELBrushShelf").text();
    const std::string click = run("shelfButton -query -command " + button).text();
    EXPECT_EQ(click, "TORVELBrushToolCtx");

    run(click);
    EXPECT_EQ(host::loadedPlugins(), std::vector<std::string>{"TORVELBrush"});
    EXPECT_EQ(run("currentCtx"), Value("TORVELBrushContext1"));
    EXPECT_EQ(run("contextInfo -class TORVELBrushContext1"), Value("TORVELBrush"));
    EXPECT_TRUE(texts(host::JournalKind::Error).empty()) << lastError();

    // Again after the plug-in was unloaded: found by name on the plug-in path once more.
    run("unloadPlugin TORVELBrush");
    run(click);
    EXPECT_EQ(run("currentCtx"), Value("TORVELBrushContext1"));
    EXPECT_TRUE(texts(host::JournalKind::Error).empty()) << lastError();
}

TEST_F(ScriptLookupTest, APluginIsFoundByNameInTheFoldersOfMayaPlugInPath) {
    host::setPluginPath({});
    unsetenv("MAYA_PLUG_IN_PATH");
    EXPECT_FALSE(succeeds("loadPlugin TORVELBrush"));
    EXPECT_TRUE(errorMentions("Plug-in, \"TORVELBrush\", was not found on the plug-in path."));

    setenv("MAYA_PLUG_IN_PATH", ("/nowhere::" + kPluginFolder).c_str(), 1);
    EXPECT_EQ(run("loadPlugin TORVELBrush"), Value(std::vector<std::string>{"TORVELBrush"}));
    EXPECT_EQ(run("pluginInfo -query -path TORVELBrush"), Value(TORVEL_PLUGIN_PATH));
}

}  // namespace
