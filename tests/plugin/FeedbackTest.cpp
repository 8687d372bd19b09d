// Feedback during strokes: the brush outline in both viewport families, the middle-button
// adjustment with its heads-up message and slider, and the plane heads-up procedure.
#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>

#include <algorithm>
#include <cmath>

#include "BrushFixture.h"

namespace {

using namespace brushtest;
using Kind = host::ui::DrawCall::Kind;

class FeedbackTest : public BrushToolTest {
protected:
    void SetUp() override {
        BrushToolTest::SetUp();
        run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat; select -replace flat;");
    }

    static std::vector<host::ui::DrawCall> callsOf(Kind kind) {
        std::vector<host::ui::DrawCall> found;
        for (const host::ui::DrawCall& call : host::ui::lastDrawCalls()) {
            if (call.kind == kind) found.push_back(call);
        }
        return found;
    }

    // The commands run since the journal was last cleared that start with `prefix`.
    static std::vector<std::string> commandsStarting(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& command : texts(host::JournalKind::Command)) {
            if (command.rfind(prefix, 0) == 0) found.push_back(command);
        }
        return found;
    }

    double sizeSetting() {
        return run("TORVELBrushContext -query -size TORVELBrushContext1").asDouble();
    }
};

TEST_F(FeedbackTest, TheOutlineFollowsTheButtonAndTheModifiers) {
    settings("-size 2 -drawBrush 0");
    press();
    drag(kCentreX + 10, kCentreY);
    EXPECT_TRUE(callsOf(Kind::Circle).empty()) << "no outline for the left button without drawBrush";
    release(kCentreX + 10, kCentreY);

    settings("-drawBrush 1");
    press();
    drag(kCentreX + 10, kCentreY + 5);
    std::vector<host::ui::DrawCall> circles = callsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    const MPoint followed = brush().dragRaySource + brush().dragRayDirection * brush().hitDistance;
    EXPECT_TRUE(circles[0].points[0].isEquivalent(followed, 1e-12));
    EXPECT_TRUE(circles[0].normal.isEquivalent(brush().dragRayDirection, 1e-12));
    EXPECT_EQ(circles[0].number, 2.0);
    EXPECT_FALSE(circles[0].filled);
    release(kCentreX + 10, kCentreY + 5);

    press(kCentreX, kCentreY, MouseButton::Left, kShift);
    drag(kCentreX + 10, kCentreY, MouseButton::Left, kShift);
    circles = callsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0].points[0] == brush().hitPoints[0]) << "stays at the press hit";
    EXPECT_TRUE(circles[0].normal.isEquivalent(brush().rayDirection, 1e-12));
    release(kCentreX + 10, kCentreY, MouseButton::Left, kShift);
}

// Hovering shows the circle that a press at the pointer would draw, with the modifiers held:
// at the depth of the surface behind the pointer without keys, on the surface with them.
TEST_F(FeedbackTest, TheHoverOutlineIsTheOutlineOfAPressAtThePointer) {
    settings("-size 1.5 -drawBrush 1");
    const std::pair<short, short> pixels[] = {
        {kCentreX, kCentreY}, {kCentreX + 70, kCentreY - 40}, {kCentreX - 90, kCentreY + 25}};
    for (const Modifiers modifiers : {kNone, kShift, kCtrl}) {
        for (const auto& [x, y] : pixels) {
            SCOPED_TRACE(testing::Message() << x << " " << y << " shift " << modifiers.shift);
            host::ui::move(x, y, modifiers);
            const std::vector<host::ui::DrawCall> hover = callsOf(Kind::Circle);
            press(x, y, MouseButton::Left, modifiers);
            const std::vector<host::ui::DrawCall> pressed = callsOf(Kind::Circle);
            release(x, y, MouseButton::Left, modifiers);
            ASSERT_EQ(hover.size(), 1u);
            ASSERT_EQ(pressed.size(), 1u);
            EXPECT_TRUE(hover[0].points[0] == pressed[0].points[0]);
            EXPECT_TRUE(hover[0].normal == pressed[0].normal);
            EXPECT_EQ(hover[0].number, 1.5);
        }
    }
    host::ui::move(kCentreX + 70, kCentreY - 40);
    const MPoint right = callsOf(Kind::Circle).at(0).points[0];
    host::ui::move(kCentreX - 90, kCentreY + 25);
    const MPoint left = callsOf(Kind::Circle).at(0).points[0];
    EXPECT_GT(right.x, 0.0);
    EXPECT_LT(left.x, 0.0) << "the outline follows the pointer";
}

TEST_F(FeedbackTest, NothingIsDrawnOffTheMeshOrWithoutDrawBrush) {
    settings("-drawBrush 0");
    host::ui::move(kCentreX, kCentreY);
    EXPECT_TRUE(host::ui::lastDrawCalls().empty());

    settings("-drawBrush 1");
    host::ui::move(20, 20);  // beyond the plane's corner
    EXPECT_TRUE(host::ui::lastDrawCalls().empty());

    run("hostViewport legacy");
    host::clearJournal();
    host::ui::move(20, 20);
    EXPECT_TRUE(host::ui::lastDrawCalls().empty());
    EXPECT_EQ(texts(host::JournalKind::Refresh).size(), 1u) << "the last outline goes away";
    host::ui::move(kCentreX + 30, kCentreY);
    const std::vector<host::ui::DrawCall> loops = callsOf(Kind::GlPrimitive);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].points.size(), 180u);
    EXPECT_EQ(callsOf(Kind::BeginXor).size(), 1u);
}

// The mesh under the outline is the one a press would sculpt: the selected one even where
// another lies in front of it, else the nearest one under the pointer, found without selecting.
TEST_F(FeedbackTest, TheHoverFollowsTheMeshAPressWouldSculpt) {
    run("polyCube -width 2 -height 2 -depth 2 -name box; move 0 4 0 box; select -replace flat");
    settings("-drawBrush 1 -size 1");
    host::ui::move(kCentreX, kCentreY, kShift);
    EXPECT_NEAR(callsOf(Kind::Circle).at(0).points[0].y, 0.0, 1e-6) << "on the selected plane";
    run("select -clear");
    host::clearJournal();
    host::ui::move(kCentreX, kCentreY, kShift);
    EXPECT_NEAR(callsOf(Kind::Circle).at(0).points[0].y, 5.0, 1e-6) << "on the top of the box";
    EXPECT_TRUE(selection().empty());
    EXPECT_TRUE(texts(host::JournalKind::Selection).empty());
    MSelectionList box;
    box.add("box");
    MObject boxNode;
    box.getDependNode(0, boxNode);
    MFnDependencyNode(boxNode).findPlug("visibility", false).setValue(false);
    host::ui::move(kCentreX, kCentreY, kShift);
    EXPECT_NEAR(callsOf(Kind::Circle).at(0).points[0].y, 0.0, 1e-6) << "a hidden mesh is not hit";
}

// Hovering changes nothing: no command runs, the mesh, the settings, the selection and the undo
// queue stay, and a stroke afterwards moves the vertices exactly as it would have.
TEST_F(FeedbackTest, HoveringChangesNothingAndStrokesAfterItAreTheSame) {
    settings("-drawBrush 1 -size 2 -symmetry 1 -depth 0 -depthStart 0");
    run("softSelect -softSelectEnabled 1 -softSelectDistance 0.5");
    const auto query = [this] {
        return run("TORVELBrushContext -query -depth TORVELBrushContext1").text() + " " +
               run("TORVELBrushContext -query -depthStart TORVELBrushContext1").text() + " " +
               run("softSelect -query -softSelectDistance").text() + " " +
               run("softSelect -query -softSelectEnabled").text();
    };
    const std::string before = query();
    const std::vector<std::string> selected = selection();
    const MPointArray points = worldPoints("flat");
    const std::size_t entries = undoEntries();
    host::clearJournal();
    for (const Modifiers modifiers : {kNone, kShift, kCtrl}) {
        for (short x = kCentreX - 60; x <= kCentreX + 60; x += 30) {
            host::ui::move(x, kCentreY + x / 7, modifiers);
        }
    }
    EXPECT_FALSE(host::ui::lastDrawCalls().empty());
    EXPECT_TRUE(texts(host::JournalKind::Command).empty());
    EXPECT_TRUE(texts(host::JournalKind::Selection).empty());
    EXPECT_EQ(query(), before);
    EXPECT_EQ(selection(), selected);
    EXPECT_TRUE(samePoints(worldPoints("flat"), points));
    EXPECT_EQ(undoEntries(), entries);

    const auto sculpt = [this] {
        strokeThrough({{kCentreX + 17, kCentreY + 3}, {kCentreX + 40, kCentreY + 9}});
        strokeThrough({{kCentreX + 5, kCentreY - 30}}, kShift);
        return worldPoints("flat");
    };
    const MPointArray hovered = sculpt();
    run("undo; undo");
    EXPECT_TRUE(samePoints(sculpt(), hovered));
}

TEST_F(FeedbackTest, TheMiddleButtonAlwaysDrawsTheValueBeingAdjusted) {
    settings("-size 2 -drawBrush 0 -lineWidth 2");
    press(kCentreX, kCentreY, MouseButton::Middle);
    drag(kCentreX + 30, kCentreY, MouseButton::Middle);
    std::vector<host::ui::DrawCall> circles = callsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0].points[0] == brush().adjustCenter);
    EXPECT_TRUE(circles[0].normal == brush().adjustNormal);
    EXPECT_EQ(circles[0].number, brush().adjustValue) << "the size being adjusted";
    EXPECT_TRUE(callsOf(Kind::Line).empty());
    release(kCentreX + 30, kCentreY, MouseButton::Middle);

    press(kCentreX, kCentreY, MouseButton::Middle, kShift);
    drag(kCentreX, kCentreY + 30, MouseButton::Middle, kShift);
    circles = callsOf(Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].number, sizeSetting()) << "the brush itself keeps its size";
    EXPECT_TRUE(circles[1].screenSpace);
    EXPECT_TRUE(circles[1].filled);
    EXPECT_EQ(circles[1].number, 5.0) << "line width + 3 pixels";
    const std::vector<host::ui::DrawCall> bar = callsOf(Kind::Line);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_TRUE(bar[0].screenSpace);
    EXPECT_TRUE(bar[0].points[0] == MPoint(kCentreX, kCentreY));
    EXPECT_TRUE(bar[0].points[1] == MPoint(kCentreX, kCentreY + brush().adjustValue * 500.0));
    EXPECT_TRUE(circles[1].points[0] == bar[0].points[1]);
    release(kCentreX, kCentreY + 30, MouseButton::Middle, kShift);
}

TEST_F(FeedbackTest, Viewport2ColoursAreGammaCorrected) {
    const struct {
        const char* colour;
        float channel;
    } cases[] = {{"-colorR 1 -colorG 0 -colorB 0", 1.0f},
                 {"-colorR 0.5 -colorG 0.5 -colorB 0.5", std::pow(0.5f, 0.454f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        settings(std::string("-drawBrush 1 -lineWidth 3 ") + c.colour);
        press();
        const std::vector<host::ui::DrawCall> colours = callsOf(Kind::Color);
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_FLOAT_EQ(colours[0].color.r, c.channel);
        EXPECT_FLOAT_EQ(colours[0].color.b, c.channel == 1.0f ? 0.0f : c.channel);
        EXPECT_EQ(colours[0].color.a, 1.0f);
        EXPECT_EQ(callsOf(Kind::LineWidth).at(0).number, 3.0);
        const std::vector<host::ui::DrawCall>& calls = host::ui::lastDrawCalls();
        EXPECT_EQ(calls.front().kind, Kind::BeginDrawable);
        EXPECT_EQ(calls.front().value, 2) << "automatic selectability";
        EXPECT_EQ(calls.back().kind, Kind::EndDrawable);
        release();
    }
}

TEST_F(FeedbackTest, TheLegacyOutlineIsAWhiteLoopOf180VerticesFacingTheViewer) {
    run("hostViewport legacy; hostView -eye 6 12 9 -lookAt 0 0 0 -up 0 1 0;");
    settings("-drawBrush 1 -size 1.5 -lineWidth 2 -colorR 1 -colorG 0 -colorB 0");
    press(kCentreX, kCentreY, MouseButton::Left, kCtrl);
    const std::vector<host::ui::DrawCall> bracket = callsOf(Kind::BeginXor);
    ASSERT_EQ(bracket.size(), 1u);
    EXPECT_EQ(bracket[0].color, MColor(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(bracket[0].number, 2.0);
    const std::vector<host::ui::DrawCall> loops = callsOf(Kind::GlPrimitive);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].value, 2) << "GL_LINE_LOOP";
    ASSERT_EQ(loops[0].points.size(), 180u);
    const MPoint centre = brush().hitPoints[0];
    const MVector towardsEye = MPoint(6, 12, 9) - MPoint();
    for (const MPoint& vertex : loops[0].points) {
        EXPECT_NEAR(vertex.distanceTo(centre), 1.5, 1e-5);
        EXPECT_NEAR((vertex - centre).normal() * towardsEye.normal(), 0.0, 1e-5);
    }
    EXPECT_EQ(callsOf(Kind::EndXor).size(), 1u);
    release(kCentreX, kCentreY, MouseButton::Left, kCtrl);

    settings("-drawBrush 0");
    press();
    EXPECT_EQ(callsOf(Kind::BeginXor).size(), 1u);
    EXPECT_TRUE(callsOf(Kind::GlPrimitive).empty());
    release();
}

TEST_F(FeedbackTest, TheSizeFollowsTheHorizontalOffsetEverySecondEvent) {
    settings("-size 5");
    host::clearJournal();
    press(kCentreX, kCentreY, MouseButton::Middle);
    EXPECT_TRUE(commandsStarting("headsUpMessage").empty()) << "the press is the first event";
    EXPECT_EQ(brush().adjustValue, 0.0);
    drag(kCentreX + 20, kCentreY + 7, MouseButton::Middle);
    const double factor = std::pow(brush().hitDistance * 0.001, 0.9);
    const double value = 5.0 + 20.0 * factor;
    EXPECT_NEAR(brush().adjustValue, value, 1e-12);
    EXPECT_EQ(sizeSetting(), 5.0) << "the setting changes at the release";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    EXPECT_EQ(commandsStarting("headsUpMessage"),
              std::vector<std::string>{"headsUpMessage -horizontalOffset 0 -verticalOffset -50 "
                                       "-time 0.1 \"Brush Size: " +
                                       std::string(text) + "\""});
    MString valueText;
    valueText += brush().adjustValue;
    EXPECT_EQ(commandsStarting("if ("),
              std::vector<std::string>{
                  "if (`columnLayout -exists TORVELBrush`) floatSliderGrp -edit -value " +
                  std::string(valueText.asChar()) + " TORVELBrushSize;"});

    drag(kCentreX + 200, kCentreY, MouseButton::Middle);
    EXPECT_NEAR(brush().adjustValue, value, 1e-12) << "every second event adjusts";
    drag(kCentreX - 300, kCentreY, MouseButton::Middle);
    EXPECT_EQ(brush().adjustValue, 0.0) << "never below 0";
    release(kCentreX - 300, kCentreY, MouseButton::Middle);
    EXPECT_EQ(sizeSetting(), 0.0);
}

TEST_F(FeedbackTest, TheAdjustmentShowsItsValueBesideTheBrushAndInTheSettingsPanel) {
    run("columnLayout TORVELBrush; floatSliderGrp -label Strength -maxValue 1 TORVELBrushStrength;"
        "setParent ..;");
    settings("-strength 0.25");
    press(kCentreX - 100, kCentreY + 60, MouseButton::Middle, kCtrl);
    drag(kCentreX - 100, kCentreY + 100, MouseButton::Middle, kCtrl);
    const host::ui::HeadsUpMessage* shown = host::ui::lastHeadsUpMessage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "Brush Strength: 0.65");
    EXPECT_EQ(shown->horizontalOffset, -100);
    EXPECT_EQ(shown->verticalOffset, 10);
    EXPECT_EQ(shown->time, 0.1);
    const host::ui::UiElement* slider = host::ui::findUiElement("TORVELBrushStrength");
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->flag("value").asDouble(), 0.65, 1e-6);
    EXPECT_EQ(host::ui::visibleHeadsUpMessage(), shown) << "on screen until the next event";
    release(kCentreX - 100, kCentreY + 100, MouseButton::Middle, kCtrl);
    EXPECT_EQ(host::ui::visibleHeadsUpMessage(), nullptr);
}

TEST_F(FeedbackTest, ShiftAdjustsSmoothingAndCtrlStrength) {
    settings("-smooth 0.25 -strength 0.25");
    host::clearJournal();
    press(kCentreX + 40, kCentreY + 10, MouseButton::Middle, kShift);
    drag(kCentreX + 90, kCentreY + 40, MouseButton::Middle, kShift);
    EXPECT_NEAR(brush().adjustValue, 0.55, 1e-12);
    EXPECT_EQ(commandsStarting("headsUpMessage").back(),
              "headsUpMessage -horizontalOffset 40 -verticalOffset -40 -time 0.1 "
              "\"Smooth Strength: 0.55\"");
    EXPECT_NE(commandsStarting("if (").back().find(" TORVELBrushSmooth;"), std::string::npos);
    drag(kCentreX + 90, kCentreY + 300, MouseButton::Middle, kShift);
    drag(kCentreX + 90, kCentreY + 300, MouseButton::Middle, kShift);
    EXPECT_EQ(brush().adjustValue, 1.0) << "never above 1";
    release(kCentreX + 90, kCentreY + 300, MouseButton::Middle, kShift);

    press(kCentreX, kCentreY, MouseButton::Middle, kCtrlShift);
    drag(kCentreX, kCentreY - 5, MouseButton::Middle, kCtrlShift);
    EXPECT_NE(commandsStarting("headsUpMessage").back().find("\"Brush Strength: 0.20\""),
              std::string::npos);
    release(kCentreX, kCentreY - 5, MouseButton::Middle, kCtrlShift);
    EXPECT_NEAR(run("TORVELBrushContext -query -strength TORVELBrushContext1").asDouble(), 0.2,
                1e-12);
}

TEST_F(FeedbackTest, TheReleaseModifiersChooseTheSettingThatReceivesTheValue) {
    const struct {
        Modifiers atRelease;
        const char* setting;
    } cases[] = {{kNone, "size"}, {kCtrl, "strength"}, {kShift, "smooth"}, {kCtrlShift, "strength"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        settings("-size 5 -smooth 0.25 -strength 0.25");
        press(kCentreX, kCentreY, MouseButton::Middle, kCtrl);
        drag(kCentreX, kCentreY + 20, MouseButton::Middle, kCtrl);  // shows strength 0.45
        release(kCentreX, kCentreY + 20, MouseButton::Middle, c.atRelease);
        for (const char* setting : {"size", "smooth", "strength"}) {
            const double value =
                run(std::string("TORVELBrushContext -query -") + setting + " TORVELBrushContext1")
                    .asDouble();
            const double unchanged = std::string(setting) == "size" ? 5.0 : 0.25;
            EXPECT_NEAR(value, std::string(setting) == c.setting ? 0.45 : unchanged, 1e-12)
                << setting;
        }
    }
}

TEST_F(FeedbackTest, AMiddleClickWithoutAnAdjustmentKeepsTheSettings) {
    settings("-size 5 -smooth 0.3 -strength 0.4");
    for (Modifiers modifiers : {kNone, kShift, kCtrl}) {
        press(kCentreX, kCentreY, MouseButton::Middle, modifiers);
        release(kCentreX, kCentreY, MouseButton::Middle, modifiers);
    }
    EXPECT_EQ(sizeSetting(), 5.0);
    EXPECT_EQ(run("TORVELBrushContext -query -smooth TORVELBrushContext1").asDouble(), 0.3);
    EXPECT_EQ(run("TORVELBrushContext -query -strength TORVELBrushContext1").asDouble(), 0.4);
}

TEST_F(FeedbackTest, ThePlaneHeadsUpRunsForLeftStrokesOfTheLockingTypes) {
    settings("-usePlane 1");
    const struct {
        int type;
        MouseButton button;
        bool runs;
    } cases[] = {{0, MouseButton::Left, true},   {2, MouseButton::Left, true},
                 {3, MouseButton::Left, false},  {4, MouseButton::Left, false},
                 {0, MouseButton::Middle, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        settings("-type " + std::to_string(c.type));
        host::clearJournal();
        press(kCentreX, kCentreY, c.button);
        drag(kCentreX + 4, kCentreY, c.button);
        release(kCentreX + 4, kCentreY, c.button);
        const std::vector<std::string> expected =
            c.runs ? std::vector<std::string>{"TORVELBrushCreatePlaneHUD 2",
                                              "TORVELBrushCreatePlaneHUD 0"}
                   : std::vector<std::string>{};
        EXPECT_EQ(commandsStarting("TORVELBrushCreatePlaneHUD"), expected);
    }
}

}  // namespace
