// The tool command: the settings command it stores, its argument reading, and undo and redo of
// a stroke on a real mesh.
#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <cstdio>
#include <type_traits>

#include "HostFixture.h"
#include "TORVELBrushContext.h"
#include "TORVELBrushSettings.h"
#include "TORVELBrushTool.h"
#include "host/Commands.h"
#include "host/Ui.h"

namespace {

TORVELBrushContext& brush(const std::string& name) {
    return *static_cast<TORVELBrushContext*>(host::ui::findContext(name));
}

// A tool command made the way the release makes one: by the context, through the host.
TORVELBrushTool& newTool(TORVELBrushContext& context) {
    return *static_cast<TORVELBrushTool*>(context._newToolCommand());
}

std::string storedSettings() {
    return MGlobal::optionVarStringValue("TORVELBrushContext1").asChar();
}

// Every setting as exact text, in table order.
template <class Owner>
std::vector<std::string> settingTexts(const Owner& owner) {
    std::vector<std::string> texts;
    torvel::forEachSetting(owner, [&](int, const torvel::SettingFlag& flag, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        char text[64];
        if constexpr (std::is_same_v<Value, MString>) {
            texts.push_back(std::string(flag.shortName) + " " + value.asChar());
            return;
        } else if constexpr (std::is_floating_point_v<Value>) {
            std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
        } else {
            std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        }
        texts.push_back(std::string(flag.shortName) + " " + text);
    });
    return texts;
}

MDagPath shapePath(const char* name) {
    MSelectionList list;
    list.add(name);
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return path;
}

MPointArray worldPoints(const char* name) {
    MFnMesh mesh(shapePath(name));
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    return points;
}

void expectSamePoints(const MPointArray& actual, const MPointArray& expected) {
    ASSERT_EQ(actual.length(), expected.length());
    for (unsigned int i = 0; i < actual.length(); ++i) {
        EXPECT_NEAR(actual[i].distanceTo(expected[i]), 0.0, 1e-9) << "vertex " << i;
    }
}

class ToolCommandTest : public BrushTest {
protected:
    void SetUp() override {
        BrushTest::SetUp();
        run("TORVELBrushContext");
    }
};

const char* const kDefaultSettingsCommand =
    "TORVELBrushContext -edit -image1 \"TORVELBrush.svg\" -image2 \"vacantCell.png\" -image3 "
    "\"vacantCell.png\"  -bm \"\" -cr 0 -cg 0 -cb 0 -c 4 -d 1 -ds 1 -db 0 -etc \"\" -xtc \"\" "
    "-fc 0 -if 0 -ip 0 -lw 1 -m 1 -pa 30 -r 1 -s 5 -sm 0.25 -smm \"\" -st 0.25 -sym 0 -sa 0 "
    "-tol 0 -t 0 -up 0 -v 0 TORVELBrushContext1;";

}  // namespace

TEST_F(ToolCommandTest, FinalizeStoresTheSettingsCommandAndEntersTheUndoQueue) {
    TORVELBrushTool& tool = newTool(brush("TORVELBrushContext1"));
    EXPECT_TRUE(tool.finalize() == MS::kSuccess);
    EXPECT_EQ(storedSettings(), kDefaultSettingsCommand);
    EXPECT_EQ(host::undoQueueLength(), 1u);
    EXPECT_TRUE(succeeds("undo")) << "a command without points undoes nothing, successfully";
    EXPECT_NE(texts(host::JournalKind::Output).back().find("Undo: TORVELBrushCmd"),
              std::string::npos);
}

TEST_F(ToolCommandTest, StringSettingsAreWrittenAsEscapedLiterals) {
    TORVELBrushTool& tool = newTool(brush("TORVELBrushContext1"));
    tool.enterToolCommand = "say \"hi\" \\ done\nnext";
    tool.finalize();
    EXPECT_NE(storedSettings().find(" -etc \"say \\\"hi\\\" \\\\ done\\nnext\" -xtc \"\" "),
              std::string::npos)
        << storedSettings();
}

TEST_F(ToolCommandTest, EvaluatingTheStoredCommandRestoresEverySetting) {
    run("TORVELBrushContext -bm \"|a|b\" -cr 0.1 -cg 0.7 -cb 0.3 -c 5 -ds 3 -db 1 "
        "-etc \"say \\\"hi\\\" \\\\ done\\nnext\" -xtc \"bye\" -if 1 -ip 1 -lw 4 -m 0 "
        "-pa 12.345678901234567 -r 0 -s 0.1 -sm 1e-7 -smm \"ref\" -st 0.3333333333333333 "
        "-sym 1 -sa 2 -tol 0.00123 -t 4 -up 1 -v 1 source1");
    TORVELBrushContext& source = brush("source1");
    TORVELBrushTool& tool = newTool(source);
    torvel::copySettings(source, tool);
    tool.depth = 1;
    tool.finalize();

    host::clearJournal();
    run(storedSettings());
    EXPECT_EQ(settingTexts(brush("TORVELBrushContext1")), settingTexts(source));
    EXPECT_EQ(
        texts(host::JournalKind::Command),
        (std::vector<std::string>{"TORVELBrushHideInViewMessage", "TORVELBrushHideInViewMessage"}))
        << "the message procedure runs for -message and again for -type";
}

TEST_F(ToolCommandTest, RunFromAScriptItOnlyReadsItsFlags) {
    run("polyPlane -name flat; move 1 2 3 flat;");
    const MPointArray before = worldPoints("flat");
    run("TORVELBrushCmd -colorG 0.5 -size 2 -message 0 -blendMesh flat");
    expectSamePoints(worldPoints("flat"), before);

    ASSERT_EQ(host::undoQueueLength(), 3u) << "polyPlane, move and the tool command";
    auto* tool = static_cast<TORVELBrushTool*>(host::undoEntry(2));
    EXPECT_EQ(tool->size, 2.0);
    EXPECT_FALSE(tool->message);
    EXPECT_EQ(tool->blendMesh, MString("flat"));
    EXPECT_TRUE(succeeds("undo"));
    expectSamePoints(worldPoints("flat"), before);
}

TEST_F(ToolCommandTest, AColourFlagKeepsTheOtherComponentsAndSetsAlphaToOne) {
    TORVELBrushTool& tool = newTool(brush("TORVELBrushContext1"));
    tool.color = MColor(0.2f, 0.3f, 0.4f, 0.5f);
    ASSERT_TRUE(tool.doIt(host::argListFromWords({{"-colorG", false}, {"0.9", false}})));
    EXPECT_TRUE(tool.color == MColor(0.2f, 0.9f, 0.4f, 1.0f));
}

class StrokeUndoTest : public ToolCommandTest {
protected:
    // Records a stroke on "flat" that lifted every vertex by one unit, as the release does:
    // the command keeps object-space positions.
    void recordLift() {
        run("polyPlane -w 2 -h 2 -sx 2 -sy 2 -name flat; rotate 0 30 0 flat; move 1 2 3 flat;");
        MFnMesh mesh(shapePath("flat"));
        MPointArray oldObject;
        mesh.getPoints(oldObject, MSpace::kObject);
        MPointArray newObject = oldObject;
        for (unsigned int i = 0; i < newObject.length(); ++i) newObject[i].y += 1.0;
        before = worldPoints("flat");
        mesh.setPoints(newObject, MSpace::kObject);
        after = worldPoints("flat");

        TORVELBrushTool& tool = newTool(brush("TORVELBrushContext1"));
        tool.meshPath = shapePath("flat");
        tool.oldPoints = oldObject;
        tool.newPoints = newObject;
        ASSERT_TRUE(tool.finalize());
    }

    MPointArray before;
    MPointArray after;
};

TEST_F(StrokeUndoTest, UndoWritesTheOldPositionsAndRedoTheNewOnes) {
    recordLift();
    ASSERT_TRUE(succeeds("undo"));
    expectSamePoints(worldPoints("flat"), before);
    ASSERT_TRUE(succeeds("redo"));
    expectSamePoints(worldPoints("flat"), after);
    ASSERT_TRUE(succeeds("undo; redo; undo"));
    expectSamePoints(worldPoints("flat"), before);
}

TEST_F(StrokeUndoTest, UndoAfterTheMeshWasDeletedFailsChangesNothingAndIsSteppedOver) {
    recordLift();
    const std::size_t entries = host::undoPosition();
    // Deleted by script run without undo, so that the stroke's entry is the next to undo.
    ASSERT_TRUE(MGlobal::executeCommand("polyCube -name other; delete flat;"));
    const MPointArray cube = worldPoints("other");
    host::clearJournal();
    EXPECT_FALSE(succeeds("undo"));
    EXPECT_TRUE(errorMentions("TORVELBrush")) << lastError();
    expectSamePoints(worldPoints("other"), cube);
    EXPECT_EQ(host::undoPosition(), entries - 1) << "the next undo reaches the entry before it";
}

TEST_F(StrokeUndoTest, UndoRefusesPositionsForAnotherVertexCount) {
    run("polyPlane -w 2 -h 2 -sx 2 -sy 2 -name flat");
    const MPointArray current = worldPoints("flat");
    TORVELBrushTool& tool = newTool(brush("TORVELBrushContext1"));
    tool.meshPath = shapePath("flat");
    for (unsigned int i = 0; i < 4; ++i) tool.oldPoints.append(MPoint(9.0, 9.0, 9.0));
    tool.newPoints = tool.oldPoints;
    ASSERT_TRUE(tool.finalize());

    EXPECT_FALSE(succeeds("undo"));
    EXPECT_TRUE(errorMentions("|flat|flatShape has 9 vertices")) << lastError();
    expectSamePoints(worldPoints("flat"), current);
}
