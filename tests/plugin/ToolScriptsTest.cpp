// The shipped tool scripts (scripts/) as a user meets them: sourced by the host, called by the
// plug-in with the arguments it passes, the shelf button creating the tool, the settings panel
// built and filled on activation and editing the context, strokes storing the settings that
// the next tool creation applies, and the clean-up leaving no element behind.
#include <maya/MSelectionList.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Commands.h"
#include "host/Host.h"
#include "host/Ui.h"

namespace {

using host::mel::Value;

const std::string kScripts = TORVEL_SOURCE_DIR "/scripts";

// A host that finds the shipped scripts and the built plug-in by name, and treats a call of a
// procedure that no script defines as an error, as the host does.
class ToolScriptsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host::setScriptPath({kScripts});
        host::setPluginPath({std::filesystem::path(TORVEL_PLUGIN_PATH).parent_path().string()});
        host::resetHost();
        host::mel::interpreter().setUndefinedProcedures(host::mel::UndefinedProcedures::AutoSource);
    }

    void TearDown() override {
        host::setScriptPath({});
        host::setPluginPath({});
        HostTest::TearDown();
    }

    // A plane under a camera looking straight down at it, the brush loaded and current through
    // its shelf button.
    void startSession() {
        run("polyPlane -width 20 -height 20 -subdivisionsX 20 -subdivisionsY 20;"
            "hostView -eye 0 20 0 -lookAt 0 0 0 -up 0 0 -1;"
            "loadPlugin TORVELBrush; TORVELBrushShelf");
        clickShelfButton();
    }

    void clickShelfButton() { run(button("TORVELBrushShelfButton")->flag("command").text()); }

    static const host::ui::UiElement* button(const std::string& name) {
        const host::ui::UiElement* element = host::ui::findUiElement(name);
        EXPECT_NE(element, nullptr) << name;
        return element;
    }

    // What the host does when the user changes a control: its change command runs with #1
    // replaced by the new value.
    void change(const std::string& control, const std::string& value,
                const char* commandFlag = "changeCommand") {
        std::string command = button(control)->flag(commandFlag).text();
        const std::size_t at = command.find("#1");
        if (at != std::string::npos) command.replace(at, 2, value);
        run(command);
    }

    Value query(const std::string& flag, const std::string& context = "TORVELBrushContext1") {
        return run("TORVELBrushContext -query " + flag + " " + context);
    }

    static bool objectExists(const char* name) {
        MSelectionList list;
        return list.add(name) == MS::kSuccess;
    }

    static Value flagOf(const std::string& element, const std::string& flag) {
        return host::ui::findUiElement(element)->flag(flag);
    }

    // The elements left apart from the host's own tool-settings layout.
    // The elements left besides the host's own panel and the user's shelf button, which
    // outlives the tool (a click loads the plug-in again).
    static std::vector<std::string> elementsLeft() {
        std::vector<std::string> names = host::ui::uiElementNames();
        for (const std::string& kept : {host::ui::toolSettingsLocation(),
                                         std::string("TORVELBrushShelfButton")})
            names.erase(std::remove(names.begin(), names.end(), kept), names.end());
        return names;
    }

    void expectNoErrors() { EXPECT_TRUE(texts(host::JournalKind::Error).empty()) << lastError(); }
};

TEST_F(ToolScriptsTest, EveryScriptSourcesAndTheProceduresThePluginCallsRunWithoutTheTool) {
    for (const auto& file : std::filesystem::directory_iterator(kScripts)) {
        SCOPED_TRACE(file.path().string());
        run("source " + host::mel::literal(file.path().string()));
    }
    // As the plug-in calls them, with nothing of the tool in existence.
    run("TORVELBrushShowInViewMessage; TORVELBrushHideInViewMessage;"
        "TORVELBrushCreatePlaneHUD 0;"
        "source TORVELBrushToolCtx; TORVELBrushToolCtxDelete;"
        "source TORVELBrushToolCtx; TORVELBrushToolCtxDelete;");
    expectNoErrors();
    EXPECT_TRUE(host::ui::inViewMessages().empty()) << "no tool current, no keys shown";
    EXPECT_TRUE(elementsLeft().empty());
}

TEST_F(ToolScriptsTest, ThePlaneHeadsUpDisplayNamesTheLockedPlaneAndZeroRemovesIt) {
    const struct {
        int axis;
        const char* plane;
    } cases[] = {{1, "YZ plane"}, {2, "XZ plane"}, {3, "XY plane"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.axis);
        run("TORVELBrushCreatePlaneHUD " + std::to_string(each.axis));
        EXPECT_NE(flagOf("TORVELBrushPlaneHUD", "label").text().find(each.plane),
                  std::string::npos);
        EXPECT_EQ(run("headsUpDisplay -listHeadsUpDisplays"),
                  Value(std::vector<std::string>{"TORVELBrushPlaneHUD"}))
            << "one display, replaced";
    }
    run("TORVELBrushCreatePlaneHUD 0");
    EXPECT_EQ(run("headsUpDisplay -exists TORVELBrushPlaneHUD"), Value(0));
    expectNoErrors();
}

TEST_F(ToolScriptsTest, ASessionFromLoadToUnloadRunsWithoutAnError) {
    startSession();
    EXPECT_EQ(run("currentCtx"), Value("TORVELBrushContext1"));

    // The panel was built and shows the context's settings.
    EXPECT_EQ(host::ui::shownToolSettings(), "TORVELBrush");
    EXPECT_EQ(host::ui::findUiElement("TORVELBrush")->parent, host::ui::toolSettingsLocation());
    EXPECT_EQ(flagOf("TORVELBrushSize", "value"), Value(5.0));
    EXPECT_EQ(flagOf("TORVELBrushSmooth", "value"), Value(0.25));
    EXPECT_EQ(flagOf("TORVELBrushStrength", "value"), Value(0.25));
    EXPECT_EQ(run("optionMenuGrp -query -value TORVELBrushType"), Value("Slide"));
    EXPECT_EQ(flagOf("TORVELBrushCurve", "value"), Value(4));
    EXPECT_EQ(flagOf("TORVELBrushRelax", "value1"), Value(1));
    EXPECT_EQ(flagOf("TORVELBrushMessage", "value1"), Value(1));
    EXPECT_EQ(flagOf("TORVELBrushPlaneAngle", "value"), Value(30.0));
    run("TORVELBrushContext -edit -size 8 TORVELBrushContext1");
    EXPECT_EQ(flagOf("TORVELBrushSize", "value"), Value(8.0)) << "edits show in the panel";

    // The keys are shown while the tool is current.
    ASSERT_EQ(host::ui::inViewMessages().size(), 1u);
    const std::string keys = host::ui::inViewMessages()[0].text;
    for (const char* part : {"grab", "Shift", "Ctrl", "slide", "smooth mesh", "size", "strength"}) {
        EXPECT_NE(keys.find(part), std::string::npos) << part;
    }

    const std::size_t entriesBefore = host::undoQueueLength();
    run("hostStroke -from 320 240 -to 360 240 -steps 4");
    EXPECT_EQ(host::undoQueueLength(), entriesBefore + 1) << "one entry for the stroke";
    EXPECT_EQ(run("optionVar -exists TORVELBrushContext1"), Value(1));

    // A middle drag with Ctrl adjusts the strength and mirrors it into its slider.
    run("hostStroke -from 320 240 -to 320 280 -steps 3 -button middle -ctrl");
    EXPECT_NEAR(flagOf("TORVELBrushStrength", "value").asDouble(), 0.65, 1e-9);

    run("unloadPlugin TORVELBrush");
    expectNoErrors();
    EXPECT_TRUE(elementsLeft().empty());
    EXPECT_TRUE(host::ui::inViewMessages().empty());
}

TEST_F(ToolScriptsTest, TheNextToolCreationAppliesTheSettingsTheLastStrokeStored) {
    startSession();
    run("TORVELBrushContext -edit -size 7.5 -type 2 -enterToolCommand \"print \\\"a;b\\\"\""
        " TORVELBrushContext1");
    run("hostStroke -from 320 240 -to 340 240 -steps 2");

    // The next session: the tool is made again from the stored command.
    run("source TORVELBrushToolCtx; TORVELBrushToolCtxDelete");
    EXPECT_EQ(run("contextInfo -exists TORVELBrushContext1"), Value(0));
    run("TORVELBrushShelf");
    clickShelfButton();
    EXPECT_EQ(query("-size"), Value(7.5));
    EXPECT_EQ(query("-type"), Value(2));
    EXPECT_EQ(query("-enterToolCommand"), Value("print \"a;b\""));
    EXPECT_EQ(flagOf("TORVELBrushSize", "value"), Value(7.5));
    EXPECT_EQ(run("optionMenuGrp -query -value TORVELBrushType"), Value("Rotate"));
    expectNoErrors();
}

TEST_F(ToolScriptsTest, AStoredValueThatIsNotOneSettingsEditIsNotEvaluated) {
    run("loadPlugin TORVELBrush");
    const char* refused[] = {
        ("TORVELBrushContext -edit -size 3 TORVELBrushContext1; polyCube -name evil; "
         "TORVELBrushContext -edit -size 3 TORVELBrushContext1;"),
        "TORVELBrushContext -edit -size (`polyCube -name evil`) TORVELBrushContext1;",
        "TORVELBrushContext -edit -size `polyCube -name evil` TORVELBrushContext1;",
        "polyCube -name evil; TORVELBrushContext -edit -size 3 TORVELBrushContext1;",
        "TORVELBrushContext -edit -size 3 TORVELBrushContext2;",
        "TORVELBrushContext -edit -blendMesh \"open TORVELBrushContext1;",
        "TORVELBrushContext -edit TORVELBrushContext1;",
    };
    for (const char* stored : refused) {
        SCOPED_TRACE(stored);
        run("optionVar -stringValue TORVELBrushContext1 " + host::mel::literal(stored));
        run("source TORVELBrushToolCtx; TORVELBrushToolCtxDelete; TORVELBrushToolCtx");
        EXPECT_EQ(query("-size"), Value(5.0));
        EXPECT_FALSE(objectExists("evil"));
        EXPECT_FALSE(texts(host::JournalKind::Warning).empty());
        host::clearJournal();
    }
}

TEST_F(ToolScriptsTest, EveryControlOfThePanelEditsTheCurrentContext) {
    startSession();
    run("polyCube -name blendTarget");
    const struct {
        const char* control;
        const char* value;
        const char* flag;
        Value expected;
    } cases[] = {
        {"TORVELBrushSize", "9", "-size", Value(9.0)},
        {"TORVELBrushStrength", "0.5", "-strength", Value(0.5)},
        {"TORVELBrushSmooth", "0.75", "-smooth", Value(0.75)},
        {"TORVELBrushCurve", "2", "-curve", Value(2)},
        {"TORVELBrushRelax", "false", "-relax", Value(0)},
        {"TORVELBrushInvertPull", "true", "-invertPull", Value(1)},
        {"TORVELBrushSymmetry", "true", "-symmetry", Value(1)},
        {"TORVELBrushTolerance", "0.01", "-tolerance", Value(0.01)},
        {"TORVELBrushDepthStart", "2", "-depthStart", Value(2)},
        {"TORVELBrushVolume", "true", "-volume", Value(1)},
        {"TORVELBrushUsePlane", "true", "-usePlane", Value(1)},
        {"TORVELBrushPlaneAngle", "45", "-planeAngle", Value(45.0)},
        {"TORVELBrushInvertFreeze", "true", "-invertFreeze", Value(1)},
        {"TORVELBrushDrawBrush", "true", "-drawBrush", Value(1)},
        {"TORVELBrushLineWidth", "3", "-lineWidth", Value(3)},
        {"TORVELBrushColorR", "0.5", "-colorR", Value(0.5)},
        {"TORVELBrushColorG", "1", "-colorG", Value(1.0)},
        {"TORVELBrushColorB", "0.25", "-colorB", Value(0.25)},
        {"TORVELBrushMessage", "false", "-message", Value(0)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.control);
        change(each.control, each.value);
        EXPECT_EQ(query(each.flag), each.expected);
    }

    // The option menu, the radio group and the text fields are read by their change commands.
    run("optionMenuGrp -edit -select 4 TORVELBrushType");
    change("TORVELBrushType", "Blend");
    EXPECT_EQ(query("-type"), Value(3));
    run("radioButtonGrp -edit -select 3 TORVELBrushSymmetryAxis");
    change("TORVELBrushSymmetryAxis", "3");
    EXPECT_EQ(query("-symmetryAxis"), Value(2));
    const struct {
        const char* field;
        const char* flag;
    } fields[] = {{"TORVELBrushBlendMesh", "-blendMesh"},
                  {"TORVELBrushSmoothMesh", "-smoothMesh"},
                  {"TORVELBrushEnterToolCommand", "-enterToolCommand"},
                  {"TORVELBrushExitToolCommand", "-exitToolCommand"}};
    for (const auto& each : fields) {
        SCOPED_TRACE(each.field);
        const std::string text = "print \"blendTarget; `ls`\"";
        run(std::string("textFieldGrp -edit -text ") + host::mel::literal(text) + " " + each.field);
        change(each.field, "");
        EXPECT_EQ(query(each.flag), Value(text)) << "the text as it is, never evaluated";
    }

    // The cache buttons: a stroke fills the cache, the restore gives the shape back.
    run("TORVELBrushContext -edit -enterToolCommand \"\" -exitToolCommand \"\" "
        "TORVELBrushContext1");
    run("hostStroke -from 320 240 -to 360 240 -steps 4");
    EXPECT_EQ(query("-flushCache"), Value(0));
    run(button("TORVELBrushRestoreCache")->flag("command").text());
    run(button("TORVELBrushClearCache")->flag("command").text());
    EXPECT_EQ(query("-flushCache"), Value(1));
    expectNoErrors();
}

TEST_F(ToolScriptsTest, TheKeysFollowTheTypeAndTheMessageSettingWhileTheToolIsCurrent) {
    startSession();
    const struct {
        int type;
        const char* action;
    } cases[] = {{0, "slide"}, {1, "push/pull"}, {2, "rotate"}, {3, "blend"}, {4, "erase"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.type);
        run("TORVELBrushContext -edit -type " + std::to_string(each.type) + " TORVELBrushContext1");
        ASSERT_EQ(host::ui::inViewMessages().size(), 1u);
        EXPECT_NE(
            host::ui::inViewMessages()[0].text.find(std::string("<hl>Ctrl</hl> ") + each.action),
            std::string::npos);
    }
    run("TORVELBrushContext -edit -message false TORVELBrushContext1");
    EXPECT_TRUE(host::ui::inViewMessages().empty());
    run("TORVELBrushContext -edit -message true TORVELBrushContext1; setToolTo selectSuperContext");
    EXPECT_TRUE(host::ui::inViewMessages().empty()) << "left with the tool";
    expectNoErrors();
}

TEST_F(ToolScriptsTest, TheCleanUpLeavesNoElementBehindAndCanRunAgain) {
    startSession();
    run("TORVELBrushCreatePlaneHUD 2");
    run("toolPropertyWindow");
    ASSERT_FALSE(elementsLeft().empty());
    run("source TORVELBrushToolCtx; TORVELBrushToolCtxDelete");
    EXPECT_TRUE(elementsLeft().empty()) << elementsLeft().front();
    EXPECT_TRUE(host::ui::inViewMessages().empty());
    EXPECT_EQ(run("contextInfo -exists TORVELBrushContext1"), Value(0));
    EXPECT_EQ(run("currentCtx"), Value("selectSuperContext"));
    run("TORVELBrushToolCtxDelete");
    expectNoErrors();

    // The shelf button still brings the tool back, loading the plug-in again.
    run("unloadPlugin TORVELBrush");
    clickShelfButton();
    EXPECT_EQ(run("currentCtx"), Value("TORVELBrushContext1"));
    expectNoErrors();
}

}  // namespace
