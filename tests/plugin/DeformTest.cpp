// What one drag event does to the stroke's vertices: grab, push/pull, rotate, blend and erase,
// with the falloff curves and the push/pull undersampling.
#include <maya/MFloatVector.h>

#include <cmath>

#include "BrushFixture.h"
#include "TORVELBrushMath.h"

namespace {

using namespace brushtest;

class DeformTest : public BrushToolTest {
protected:
    // The camera 10.1 units above a plane of unit quads, so that a press at the centre hits
    // the vertex at the origin (the pivot, weight 1) at a brush distance of 10.1 with the
    // default near clip of 0.1.
    void SetUp() override {
        BrushToolTest::SetUp();
        run("hostView -eye 0 10.1 0; polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat;"
            "select -replace flat;");
        settings("-size 3 -curve 0 -symmetry 0");
        pivot = vertexNear("flat", MPoint());
    }

    // The movement of the near-plane point between two port positions.
    MVector nearPlaneMovement(short fromX, short fromY, short toX, short toY) {
        MPoint from;
        MPoint to;
        MVector direction;
        M3dView view = M3dView::active3dView();
        view.viewToWorld(fromX, fromY, from, direction);
        view.viewToWorld(toX, toY, to, direction);
        return to - from;
    }

    int pivot = 0;
};

TEST_F(DeformTest, GrabCarriesThePointerMovementToTheBrushDepth) {
    const MPointArray before = worldPoints("flat");
    press();
    ASSERT_NEAR(brush().hitDistance, 10.1, 1e-9);
    drag(kCentreX + 7, kCentreY - 3);
    const MVector moved = worldPoint("flat", pivot) - before[pivot];
    const MVector expected = nearPlaneMovement(kCentreX, kCentreY, kCentreX + 7, kCentreY - 3) *
                             (10.1 / 0.1);
    EXPECT_NEAR((moved - expected).length(), 0.0, 1e-12);
    // 0.001 units on the near plane are 0.101 units at the brush.
    EXPECT_NEAR(brush().grabScale * 20.0 / brush().nearClip * 0.001, 0.101, 1e-12);
    release();
}

TEST_F(DeformTest, EveryEventRefersToThePress) {
    strokeThrough({{kCentreX + 1, kCentreY}});
    const MPointArray onePixel = worldPoints("flat");
    run("undo");

    press();
    drag(kCentreX + 40, kCentreY + 25);
    drag(kCentreX - 30, kCentreY);
    drag(kCentreX + 1, kCentreY);
    EXPECT_TRUE(samePoints(worldPoints("flat"), onePixel)) << "only that pixel's movement";
    drag(kCentreX, kCentreY);
    EXPECT_TRUE(samePoints(worldPoints("flat"), onePixel))
        << "an event at the press position keeps what the previous one wrote";
    release();
}

TEST_F(DeformTest, EachVertexMovesByTheFalloffOfItsWeight) {
    for (int curve = 0; curve <= 5; ++curve) {
        SCOPED_TRACE(testing::Message() << "curve " << curve);
        settings("-curve " + std::to_string(curve));
        const MPointArray before = worldPoints("flat");
        press();
        drag(kCentreX + 12, kCentreY);
        const MPointArray after = worldPoints("flat");
        const double full = (after[pivot] - before[pivot]).length();
        ASSERT_GT(full, 0.1);
        for (unsigned int i = 0; i < brush().strokeVertices.length(); ++i) {
            const int vertex = brush().strokeVertices[i];
            const double expected = torvel::falloff(brush().strokeWeights[i], curve) * full;
            EXPECT_NEAR((after[vertex] - before[vertex]).length(), expected, 1e-9) << vertex;
        }
        release();
        run("undo");
    }
}

TEST_F(DeformTest, ACurveOutsideTheTableMovesNothing) {
    settings("-curve 6 -type 2 -strength 1");
    const MPointArray before = worldPoints("flat");
    for (Modifiers modifiers : {kNone, kShift, kCtrl}) {
        SCOPED_TRACE(testing::Message() << modifiers.shift << modifiers.control);
        strokeThrough({{kCentreX + 15, kCentreY + 9}, {kCentreX + 30, kCentreY}}, modifiers);
        EXPECT_TRUE(samePoints(worldPoints("flat"), before));
    }
}

TEST_F(DeformTest, PushPullStepsAlongTheNormalsEveryThirdEvent) {
    settings("-type 1 -strength 0.25");
    // The press's own drag is event 1; events 3 and 6 deform, the second one back down since
    // the pointer moved left since event 3.
    press(kCentreX, kCentreY, MouseButton::Left, kCtrl);
    const double steps[] = {0.0, 0.012625, 0.012625, 0.012625, 0.0, 0.0};
    const short xs[] = {kCentreX + 5, kCentreX + 10, kCentreX + 12, kCentreX + 14, kCentreX + 6,
                        kCentreX + 4};
    for (int event = 0; event < 6; ++event) {
        SCOPED_TRACE(testing::Message() << "drag " << event + 2);
        drag(xs[event], kCentreY, MouseButton::Left, kCtrl);
        EXPECT_NEAR(worldPoint("flat", pivot).y, steps[event], 1e-7);
    }
    release(xs[5], kCentreY, MouseButton::Left, kCtrl);
}

TEST_F(DeformTest, PushPullDirectionFollowsTheHorizontalMotionAndInvertPull) {
    run("optionVar -intValue TORVELBrushUndersamplingPull 1; setToolTo TORVELBrushContext1;");
    const struct {
        bool invert;
        short dx;
        double sign;
    } cases[] = {{false, 4, 1.0}, {false, 0, 1.0}, {false, -4, -1.0}, {true, 4, -1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " invert " << c.invert);
        settings(std::string("-type 1 -strength 0.25 -invertPull ") + (c.invert ? "1" : "0"));
        press(kCentreX, kCentreY, MouseButton::Left, kCtrl);
        drag(kCentreX + c.dx, kCentreY + 6, MouseButton::Left, kCtrl);
        drag(kCentreX + 2 * c.dx, kCentreY + 12, MouseButton::Left, kCtrl);
        EXPECT_NEAR(worldPoint("flat", pivot).y, c.sign * 2.0 * 0.012625, 1e-7);
        release(kCentreX, kCentreY, MouseButton::Left, kCtrl);
        run("undo");
    }
}

TEST_F(DeformTest, RotateTurnsAboutThePivotByTheHorizontalOffset) {
    settings("-type 2 -strength 1");
    const int right = vertexNear("flat", MPoint(1.0, 0.0, 0.0));
    const MPointArray before = worldPoints("flat");
    strokeThrough({{kCentreX, kCentreY + 30}}, kCtrl);
    EXPECT_TRUE(samePoints(worldPoints("flat"), before)) << "no horizontal offset, no turn";

    double turned[2] = {0.0, 0.0};
    const short offsets[2] = {20, -20};
    for (int k = 0; k < 2; ++k) {
        strokeThrough({{static_cast<short>(kCentreX + offsets[k]), kCentreY}}, kCtrl);
        EXPECT_NEAR(worldPoint("flat", pivot).distanceTo(before[pivot]), 0.0, 1e-12);
        const MPoint p = worldPoint("flat", right);
        EXPECT_NEAR(p.distanceTo(MPoint()), 1.0, 1e-12) << "a turn keeps the distance";
        EXPECT_NEAR(p.y, 0.0, 1e-12) << "about the vertical view ray";
        turned[k] = p.z;
        run("undo");
    }
    EXPECT_GT(std::fabs(turned[0]), 0.01);
    EXPECT_NEAR(turned[0], -turned[1], 1e-12);
}

TEST_F(DeformTest, BlendMovesTowardsTheBlendMeshInItsOwnObjectSpace) {
    run("duplicate -name goal flat; move 20 0 0 goal;"
        "move -relative 0 2 0 goal.vtx[" + std::to_string(pivot) + "]; select -replace flat;");
    settings("-blendMesh goal -type 3 -strength 5");
    strokeThrough({{kCentreX + 3, kCentreY}}, kCtrl);
    EXPECT_NEAR(worldPoint("flat", pivot).distanceTo(MPoint(0.0, 2.0, 0.0)), 0.0, 1e-12);
    run("undo");

    settings("-strength 0.25");
    strokeThrough({{kCentreX + 3, kCentreY}, {kCentreX + 6, kCentreY}}, kCtrl);
    EXPECT_NEAR(worldPoint("flat", pivot).y, 2.0 * (1.0 - 0.95 * 0.95), 1e-12);
    run("undo");

    const MPointArray before = worldPoints("flat");
    settings("-blendMesh \"\"");
    strokeThrough({{kCentreX + 3, kCentreY}}, kCtrl);
    EXPECT_TRUE(samePoints(worldPoints("flat"), before)) << "no blend mesh, nothing moves";
}

TEST_F(DeformTest, EraseConvergesOnTheCachedPoints) {
    click();  // the first press caches the shape
    const MPointArray cached = worldPoints("flat");
    run("move -relative 0 1 0 flat.vtx[" + std::to_string(pivot) + "]; select -replace flat;");
    settings("-type 4 -strength 2.5");
    press(kCentreX, kCentreY, MouseButton::Left, kCtrl);
    double remaining = 1.0;
    for (short step = 1; step <= 4; ++step) {
        drag(kCentreX + step, kCentreY, MouseButton::Left, kCtrl);
        remaining *= 0.5;
        EXPECT_NEAR(worldPoint("flat", pivot).y, remaining, 1e-12);
    }
    release(kCentreX + 4, kCentreY, MouseButton::Left, kCtrl);

    settings("-strength 5");
    strokeThrough({{kCentreX + 1, kCentreY}}, kCtrl);
    EXPECT_TRUE(worldPoint("flat", pivot).isEquivalent(cached[pivot], 1e-12));
}

TEST_F(DeformTest, CtrlWithAnUnknownTypeWritesThePressPositionsBack) {
    settings("-type 9");
    const MPointArray before = worldPoints("flat");
    press(kCentreX, kCentreY, MouseButton::Left, kCtrl);
    drag(kCentreX + 10, kCentreY, MouseButton::Left, kNone);  // grabs
    drag(kCentreX + 20, kCentreY, MouseButton::Left, kCtrl);
    EXPECT_TRUE(samePoints(worldPoints("flat"), before));
    release(kCentreX + 20, kCentreY, MouseButton::Left, kCtrl);
}

}  // namespace
