// Feedback during strokes: the brush outline in both viewport families, the middle-button
// adjustment with its heads-up message and slider, and the plane heads-up procedure.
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
