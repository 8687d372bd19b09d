// Whole gestures: what a release records for undo, the settings it stores, gestures cut short,
// and a long seeded run of random gestures.
#include <maya/MGlobal.h>

#include <cmath>
#include <random>

#include "BrushFixture.h"
#include "TORVELBrushSettings.h"

namespace {

using namespace brushtest;

class StrokeLifeTest : public BrushToolTest {
protected:
    void SetUp() override {
        BrushToolTest::SetUp();
        run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat; select -replace flat;");
        settings("-size 3");
        setUpEntries = undoEntries();
    }

    // Undo entries made since the set-up (whose polyPlane is one).
    std::size_t newEntries() { return undoEntries() - setUpEntries; }

    std::size_t setUpEntries = 0;

    // Whether every position lies within 1e-9 of the other's.
    static bool nearPoints(const MPointArray& a, const MPointArray& b) {
        if (a.length() != b.length()) return false;
        for (unsigned int i = 0; i < a.length(); ++i) {
            if (a[i].distanceTo(b[i]) > 1e-9) return false;
        }
        return true;
    }

    std::string storedSettings() {
        return MGlobal::optionVarStringValue("TORVELBrushContext1").asChar();
    }
};

TEST_F(StrokeLifeTest, AStrokeIsOneUndoEntryThatRestoresEveryBit) {
    const MPointArray before = worldPoints("flat");
    host::clearJournal();
    click();
    strokeThrough({{kCentreX, kCentreY}});
    EXPECT_EQ(newEntries(), 0u) << "a stroke that never moved is no change";
    EXPECT_FALSE(MGlobal::optionVarExists("TORVELBrushContext1"));

    strokeThrough({{kCentreX + 10, kCentreY}, {kCentreX + 25, kCentreY - 8}});
    const MPointArray after = worldPoints("flat");
    ASSERT_FALSE(samePoints(after, before));
    EXPECT_EQ(newEntries(), 1u);
    EXPECT_EQ(storedSettings(), std::string(torvel::settingsCommand(brush()).asChar()));
    EXPECT_TRUE(samePoints(brush().strokePoints, after));

    run("undo");
    EXPECT_TRUE(samePoints(worldPoints("flat"), before));
    run("redo");
    EXPECT_TRUE(samePoints(worldPoints("flat"), after));
}

TEST_F(StrokeLifeTest, ASeamSnapAloneIsAStrokeThatUndoTakesBack) {
    run("delete flat; polyPlane -w 4 -h 4 -sx 8 -sy 8 -name flat; select -replace flat;");
    settings("-symmetry 1 -symmetryAxis 0 -tolerance 1");
    const std::size_t entries = undoEntries();
    const MPointArray before = worldPoints("flat");
    const int pivot = vertexNear("flat", MPoint(0.5, 0.0, 0.0));
    pressAt(MPoint(0.6, 0.0, 0.1));
    release();
    EXPECT_EQ(worldPoint("flat", pivot).x, 0.0);
    ASSERT_EQ(undoEntries(), entries + 1);
    run("undo");
    EXPECT_TRUE(samePoints(worldPoints("flat"), before));
}

TEST_F(StrokeLifeTest, AGestureCutShortLeavesNoReferenceCopyAndLosesNothing) {
    const struct {
        const char* cut;
        bool undoable;
    } cases[] = {
        {"", true},  // a second press arrives without a release
        {"setToolTo selectSuperContext", true},
        {"deleteUI -toolContext TORVELBrushContext1", true},
        {"unloadPlugin TORVELBrush", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        SetUp();  // a fresh host with the brush for each case
        const MPointArray before = worldPoints("flat");
        press(kCentreX, kCentreY, MouseButton::Left, kShift);
        drag(kCentreX + 20, kCentreY, MouseButton::Left, kNone);
        EXPECT_EQ(meshes().size(), 1u);
        const MPointArray sculpted = worldPoints("flat");
        if (std::string(c.cut).empty()) {
            press();
            release();
        } else {
            run(c.cut);
        }
        EXPECT_TRUE(meshes().empty()) << "no reference copy stays in the scene";
        EXPECT_TRUE(samePoints(worldPoints("flat"), sculpted));
        if (c.undoable) {
            EXPECT_EQ(newEntries(), 1u);
            run("undo");
            EXPECT_TRUE(samePoints(worldPoints("flat"), before));
        }
    }
}

TEST_F(StrokeLifeTest, ADeletedTargetStopsTheStrokeWithoutARecord) {
    press(kCentreX, kCentreY, MouseButton::Left, kCtrl);
    drag(kCentreX + 10, kCentreY);
    const std::size_t entries = undoEntries();
    const MPointArray sculpted = worldPoints("flat");
    run("delete flat");
    drag(kCentreX + 20, kCentreY);
    release(kCentreX + 20, kCentreY);
    EXPECT_EQ(undoEntries(), entries + 1) << "the delete, and no stroke";
    EXPECT_TRUE(meshes().empty());
    // Undoing the delete brings the mesh back as it was deleted, without the reference copy
    // that sat below it then.
    run("undo");
    EXPECT_TRUE(meshes().empty());
    EXPECT_TRUE(samePoints(worldPoints("flat"), sculpted));
    run("delete flat");

    // A new mesh of another size under the same name is not the mesh pressed on either.
    run("polyPlane -w 10 -h 10 -sx 4 -sy 4 -name flat; select -replace flat;");
    press();
    drag(kCentreX + 10, kCentreY);
    run("delete flat; polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat;");
    const MPointArray fresh = worldPoints("flat");
    drag(kCentreX + 20, kCentreY);
    release(kCentreX + 20, kCentreY);
    EXPECT_TRUE(samePoints(worldPoints("flat"), fresh));
}

// A stroke's entry sits among the scene commands' entries in the order they were made. The
// stroke keeps world positions, which the turned transform takes back to object space, so
// positions after its undo are compared to a tolerance; the channels exactly.
TEST_F(StrokeLifeTest, UndoWalksBackThroughSceneCommandsAndStrokesInOrder) {
    const auto channels = [this] {
        return run("xform -q -t flat").text() + " / " + run("xform -q -ro flat").text();
    };
    const MPointArray original = worldPoints("flat");
    const std::string unturned = channels();
    run("rotate -r 0 30 0 flat");
    const MPointArray rotated = worldPoints("flat");
    const std::string turned = channels();
    strokeThrough({{kCentreX + 10, kCentreY}, {kCentreX + 25, kCentreY - 8}});
    const MPointArray stroked = worldPoints("flat");
    ASSERT_FALSE(nearPoints(stroked, rotated));
    run("move -r 0 1 0 flat");
    const MPointArray moved = worldPoints("flat");
    ASSERT_EQ(newEntries(), 3u);

    run("undo");
    EXPECT_TRUE(samePoints(worldPoints("flat"), stroked)) << "the move is taken back";
    EXPECT_EQ(channels(), turned);
    run("undo");
    EXPECT_TRUE(nearPoints(worldPoints("flat"), rotated)) << "then the stroke";
    EXPECT_EQ(channels(), turned);
    run("undo");
    EXPECT_TRUE(nearPoints(worldPoints("flat"), original)) << "then the rotate";
    EXPECT_EQ(channels(), unturned);
    EXPECT_EQ(newEntries(), 0u);

    run("redo; redo");
    EXPECT_TRUE(nearPoints(worldPoints("flat"), stroked));
    run("redo");
    EXPECT_TRUE(nearPoints(worldPoints("flat"), moved));
}

// Random gestures of every button, modifier and action over two meshes, with random setting
// edits between them. After each gesture: no NaN, no reference copy, and when it made an undo
// entry, undo gives the press positions back bit for bit and redo the released ones.
TEST_F(StrokeLifeTest, RandomGesturesKeepMeshesWholeAndUndoExact) {
    run("undoInfo -infinity on");  // every stroke's entry stays countable
    run("polySphere -r 3 -sx 12 -sy 10 -name ball;"
        "optionVar -intValue TORVELBrushUndersamplingPull 2; setToolTo TORVELBrushContext1;");
    std::mt19937 random(20261216);
    auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    auto coordinate = [&random](int low, int high) {
        return static_cast<short>(std::uniform_int_distribution<int>(low, high)(random));
    };
    const char* edits[] = {"-type 0",         "-type 1",        "-type 2",       "-type 3",
                           "-type 4",         "-type 7",        "-curve 0",      "-curve 3",
                           "-curve 9",        "-symmetry 1",    "-symmetry 0",   "-usePlane 1",
                           "-usePlane 0",     "-relax 0",       "-relax 1",      "-size 0",
                           "-size 1.5",       "-size 40",       "-strength 5",   "-strength -1",
                           "-smooth 0.8",     "-invertPull 1",  "-blendMesh ball",
                           "-smoothMesh flat", "-symmetryAxis 2", "-symmetryAxis 5",
                           "-volume 1",       "-volume 0",      "-flushCache 1"};
    const Modifiers modifierChoices[] = {kNone, kShift, kCtrl, kCtrlShift};
    const MouseButton buttons[] = {MouseButton::Left, MouseButton::Left, MouseButton::Left,
                                   MouseButton::Middle, MouseButton::Right};
    const char* meshNames[] = {"flat", "ball"};
    int strokesUndone = 0;
    for (int gesture = 0; gesture < 300; ++gesture) {
        SCOPED_TRACE(testing::Message() << "gesture " << gesture);
        if (gesture == 150) run("hostViewport legacy");  // the other event family
        settings(edits[pick(29)]);
        run(std::string("select -replace ") + meshNames[pick(2)]);
        const MPointArray flatBefore = worldPoints("flat");
        const MPointArray ballBefore = worldPoints("ball");
        const std::size_t entries = undoEntries();

        const MouseButton button = buttons[pick(5)];
        short x = coordinate(150, 490);
        short y = coordinate(80, 400);
        press(x, y, button, modifierChoices[pick(4)]);
        for (int event = pick(6); event > 0; --event) {
            x = static_cast<short>(x + coordinate(-40, 40));
            y = static_cast<short>(y + coordinate(-40, 40));
            drag(x, y, button, modifierChoices[pick(4)]);
        }
        release(x, y, button, modifierChoices[pick(4)]);

        const MPointArray flatAfter = worldPoints("flat");
        const MPointArray ballAfter = worldPoints("ball");
        for (const MPointArray* points : {&flatAfter, &ballAfter}) {
            for (const MPoint& p : *points) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            }
        }
        ASSERT_TRUE(meshes().empty());
        if (undoEntries() == entries) {
            ASSERT_TRUE(samePoints(flatAfter, flatBefore) && samePoints(ballAfter, ballBefore))
                << "a change without an undo entry";
            continue;
        }
        ASSERT_EQ(undoEntries(), entries + 1);
        run("undo");
        ASSERT_TRUE(samePoints(worldPoints("flat"), flatBefore));
        ASSERT_TRUE(samePoints(worldPoints("ball"), ballBefore));
        run("redo");
        ASSERT_TRUE(samePoints(worldPoints("flat"), flatAfter));
        ASSERT_TRUE(samePoints(worldPoints("ball"), ballAfter));
        ++strokesUndone;
    }
    EXPECT_GT(strokesUndone, 60) << "most gestures should sculpt";
}

}  // namespace
