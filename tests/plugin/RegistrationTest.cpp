// Loading and unloading the plug-in library through the host's loader.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "HostFixture.h"
#include "host/Interpreter.h"

namespace {

namespace fs = std::filesystem;

bool isCommand(const std::string& name) {
    return host::mel::interpreter().isDefined(name);
}

const char* const kUnloadScript = "source TORVELBrushToolCtx; TORVELBrushToolCtxDelete;";

std::size_t indexOf(const std::vector<host::JournalEntry>& entries, host::JournalKind kind,
                    const std::string& text) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == kind && entries[i].text.find(text) != std::string::npos) return i;
    }
    return entries.size();
}

// A private directory for files a test writes; removed afterwards.
struct ScratchDirectory {
    fs::path path;
    ScratchDirectory() {
        path = fs::temp_directory_path() /
               ("torvel-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~ScratchDirectory() { fs::remove_all(path); }
};

}  // namespace

TEST_F(HostTest, LoadingRegistersTheContextAndToolCommands) {
    ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
    EXPECT_TRUE(isCommand("TORVELBrushContext"));
    EXPECT_TRUE(isCommand("TORVELBrushCmd"));
    EXPECT_EQ(run("pluginInfo -query -version TORVELBrush").text(), "3.1.1");
    EXPECT_TRUE(texts(host::JournalKind::Command).empty()) << "loading runs no script";
}

TEST_F(HostTest, ASecondRegistrationOfTheSameNamesFails) {
    ScratchDirectory scratch;
    const fs::path copy = scratch.path / "TORVELBrushCopy.so";
    fs::copy_file(TORVEL_PLUGIN_PATH, copy);
    ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
    host::clearJournal();

    EXPECT_FALSE(host::loadPlugin(copy.string()));
    const std::vector<std::string> errors = texts(host::JournalKind::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().rfind("Register TORVELBrushContext failed.", 0), 0u) << errors.front();
    EXPECT_EQ(host::loadedPlugins(), std::vector<std::string>{"TORVELBrush"});
    EXPECT_TRUE(succeeds("TORVELBrushContext")) << "the first plug-in keeps its commands";
}

TEST_F(BrushTest, UnloadingRunsTheToolScriptBeforeDeregistering) {
    run("TORVELBrushContext; setToolTo TORVELBrushContext1; setToolTo selectSuperContext;");
    host::clearJournal();
    ASSERT_TRUE(host::unloadPlugin("TORVELBrush"));

    const auto& entries = host::journal();
    const std::size_t script = indexOf(entries, host::JournalKind::Command, kUnloadScript);
    ASSERT_LT(script, entries.size());
    EXPECT_FALSE(entries[script].echo);
    EXPECT_FALSE(entries[script].undoable);
    EXPECT_FALSE(isCommand("TORVELBrushContext"));
    EXPECT_FALSE(isCommand("TORVELBrushCmd"));
}

TEST_F(BrushTest, UnloadingGoesOnWhenTheToolScriptIsMissing) {
    ASSERT_TRUE(host::unloadPlugin("TORVELBrush")) << "the tool was never used";
    EXPECT_NE(lastError().find("TORVELBrushToolCtx"), std::string::npos) << lastError();
    EXPECT_FALSE(isCommand("TORVELBrushContext"));
    EXPECT_TRUE(host::loadedPlugins().empty());
}

TEST_F(BrushTest, UnloadingRunsTheShippedDeleteProcedure) {
    ScratchDirectory scripts;
    std::ofstream(scripts.path / "TORVELBrushToolCtx.mel")
        << "global proc TORVELBrushToolCtxDelete() { print \"deleting the brush tools\"; }\n";
    host::setScriptPath({scripts.path.string()});
    ASSERT_TRUE(host::unloadPlugin("TORVELBrush"));

    const auto& entries = host::journal();
    EXPECT_LT(indexOf(entries, host::JournalKind::Output, "deleting the brush tools"),
              entries.size());
    EXPECT_TRUE(texts(host::JournalKind::Error).empty()) << lastError();
}

TEST_F(BrushTest, UnloadingDeletesTheContextsAndTheirUndoEntries) {
    run("polyPlane -name flat; TORVELBrushContext; setToolTo TORVELBrushContext1; TORVELBrushCmd;");
    ASSERT_TRUE(host::unloadPlugin("TORVELBrush"));
    EXPECT_EQ(run("currentCtx").text(), "selectSuperContext");
    EXPECT_EQ(run("contextInfo -exists TORVELBrushContext1").asInt(), 0);
    EXPECT_TRUE(succeeds("undo")) << "nothing of the unloaded plug-in is left to undo";
}

// Whether the process has the library mapped.
bool isMapped(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    const std::string name = fs::path(path).filename().string();
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) return true;
    }
    return false;
}

TEST_F(HostTest, UnloadingReleasesTheLibraryItself) {
    ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
    run("TORVELBrushContext; setToolTo TORVELBrushContext1;");
    EXPECT_TRUE(isMapped(TORVEL_PLUGIN_PATH));
    ASSERT_TRUE(host::unloadPlugin("TORVELBrush"));
    EXPECT_FALSE(isMapped(TORVEL_PLUGIN_PATH)) << "nothing keeps the plug-in's code loaded";
    ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH)) << "and it loads again";
    EXPECT_EQ(run("TORVELBrushContext").text(), "TORVELBrushContext1");
}

TEST_F(HostTest, TheLoaderRefusesLibrariesThatAreNoPluginsOfThisHost) {
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {TORVEL_NO_ENTRY_PLUGIN, "no initializePlugin"},
        {TORVEL_OTHER_VERSION_PLUGIN, "20250000"},
    };
    for (const auto& library : cases) {
        SCOPED_TRACE(library.path);
        host::clearJournal();
        EXPECT_FALSE(succeeds(std::string("loadPlugin \"") + library.path + "\""));
        EXPECT_NE(host::journalTexts(host::JournalKind::Error).front().find(library.reason),
                  std::string::npos);
        EXPECT_TRUE(host::loadedPlugins().empty());
    }
}
