// Smoothing, the projections onto the press-time surface, the plane and seam locks, and the
// mirror partners during drags.
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MItMeshVertex.h>

#include <algorithm>
#include <cmath>

#include "BrushFixture.h"

namespace {

using namespace brushtest;

class SmoothLockTest : public BrushToolTest {
protected:
    void SetUp() override {
        BrushToolTest::SetUp();
        settings("-size 3 -curve 0 -symmetry 0");
    }

    void makePlane() {
        run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat; select -replace flat;");
    }
    // A bumpy plane: every vertex raised by a pseudo-random amount, so that smoothing moves it.
    void makeBumpyPlane() {
        makePlane();
        MFnMesh mesh(shapePath("flat"));
        MPointArray points;
        mesh.getPoints(points, MSpace::kObject);
        for (unsigned int i = 0; i < points.length(); ++i) {
            points[i].y = 0.1 * std::sin(2.3 * i) + 0.05 * std::cos(7.1 * i);
        }
        mesh.setPoints(points, MSpace::kObject);
    }
    // The world mirror check: each vertex has a vertex at its mirror image across x = 0.
    bool mirrorSymmetric(const std::string& name, double tolerance) {
        const MPointArray points = worldPoints(name);
        for (unsigned int i = 0; i < points.length(); ++i) {
            const MPoint mirror(-points[i].x, points[i].y, points[i].z);
            const bool found = std::any_of(points.begin(), points.end(), [&](const MPoint& p) {
                return p.isEquivalent(mirror, tolerance);
            });
            if (!found) return false;
        }
        return true;
    }
};

TEST_F(SmoothLockTest, SmoothingRunsInPlaceInStrokeOrder) {
    makeBumpyPlane();
    settings("-smooth 1 -relax 0");
    const MPointArray before = worldPoints("flat");
    press(kCentreX, kCentreY, MouseButton::Left, kShift);
    drag(kCentreX + 1, kCentreY, MouseButton::Left, kShift);
    const MPointArray forwards = worldPoints("flat");
    EXPECT_FALSE(samePoints(forwards, before));
    release(kCentreX + 1, kCentreY, MouseButton::Left, kShift);
    run("undo");

    // The first vertex went to the mean of its neighbours' press positions.
    press(kCentreX, kCentreY, MouseButton::Left, kShift);
    const int first = brush().strokeVertices[0];
    MIntArray neighbours;
    {
        MItMeshVertex it(shapePath("flat"));
        int previous = 0;
        it.setIndex(first, previous);
        it.getConnectedVertices(neighbours);
    }
    MVector sum;
    for (int neighbour : neighbours) sum += before[neighbour] - MPoint();
    const MPoint mean = MPoint() + sum / neighbours.length();
    const MPoint expected = before[first] + (mean - before[first]) * brush().strokeWeights[0];
    std::reverse(brush().strokeVertices.begin(), brush().strokeVertices.end());
    std::reverse(brush().strokeWeights.begin(), brush().strokeWeights.end());
    drag(kCentreX + 1, kCentreY, MouseButton::Left, kShift);
    EXPECT_FALSE(samePoints(worldPoints("flat"), forwards)) << "the order changes the result";
    release(kCentreX + 1, kCentreY, MouseButton::Left, kShift);
    EXPECT_TRUE(forwards[first].isEquivalent(expected, 1e-12));
}

TEST_F(SmoothLockTest, NoSmoothingStrengthChangesNothing) {
    makeBumpyPlane();
    settings("-smooth 0 -relax 0");
    const MPointArray before = worldPoints("flat");
    strokeThrough({{kCentreX + 5, kCentreY}, {kCentreX + 9, kCentreY}}, kShift);
    EXPECT_TRUE(samePoints(worldPoints("flat"), before));
}

TEST_F(SmoothLockTest, RelaxPutsSmoothedVerticesBackOnThePressTimeSurface) {
    run("polySphere -r 3 -sx 16 -sy 12 -name ball; duplicate -name pressTime ball;"
        "select -replace ball;");
    for (const char* relax : {"0", "1"}) {
        SCOPED_TRACE(relax);
        settings(std::string("-smooth 1 -size 2 -relax ") + relax);
        const MPointArray before = worldPoints("ball");
        strokeThrough({{kCentreX + 2, kCentreY}, {kCentreX + 4, kCentreY}}, kShift);
        const MPointArray after = worldPoints("ball");
        MFnMesh surface(shapePath("pressTime"));
        int moved = 0;
        int onSurface = 0;
        for (unsigned int i = 0; i < after.length(); ++i) {
            if (after[i].isEquivalent(before[i], 1e-9)) continue;
            ++moved;
            MFloatPoint hit;
            MFloatVector normal(after[i] - MPoint());
            normal.normalize();
            const bool found = surface.closestIntersection(
                MFloatPoint(after[i]), normal, nullptr, nullptr, false, MSpace::kWorld, 10.0f,
                true, nullptr, hit, nullptr, nullptr, nullptr, nullptr, nullptr);
            if (found && MPoint(hit).distanceTo(after[i]) < 1e-4) ++onSurface;
        }
        EXPECT_GT(moved, 10);
        if (std::string(relax) == "1") {
            EXPECT_EQ(onSurface, moved);
        } else {
            EXPECT_LT(onSurface, moved / 2) << "plain smoothing shrinks into the ball";
        }
        run("undo");
    }
}

TEST_F(SmoothLockTest, TowardsAnIdenticalSmoothMeshNothingChanges) {
    makeBumpyPlane();
    run("duplicate -name shapeKeeper flat; select -replace flat;");
    settings("-smooth 1 -relax 0 -smoothMesh shapeKeeper");
    const MPointArray before = worldPoints("flat");
    strokeThrough({{kCentreX + 3, kCentreY}, {kCentreX + 6, kCentreY}}, kCtrlShift);
    const MPointArray after = worldPoints("flat");
    for (unsigned int i = 0; i < after.length(); ++i) {
        EXPECT_TRUE(after[i].isEquivalent(before[i], 1e-12)) << i;
    }
    // Without the smooth mesh the same keys smooth towards the plain mean.
    settings("-smoothMesh \"\"");
    strokeThrough({{kCentreX + 3, kCentreY}}, kCtrlShift);
    EXPECT_FALSE(samePoints(worldPoints("flat"), after));
}

TEST_F(SmoothLockTest, SlideKeepsVerticesOnThePressTimeSurface) {
    makePlane();
    run("hostView -eye 0 20 8");  // tilted: a grab lifts vertices off the plane
    const int pivot = vertexNear("flat", MPoint());
    settings("-type 0");
    strokeThrough({{kCentreX, kCentreY + 30}}, kCtrl);
    const MPoint slid = worldPoint("flat", pivot);
    EXPECT_GT(slid.distanceTo(MPoint()), 0.3);
    EXPECT_NEAR(slid.y, 0.0, 1e-5);
    run("undo");

    // Ctrl only during the drag: no reference copy, so slide grabs.
    press();
    drag(kCentreX, kCentreY + 30, MouseButton::Left, kCtrl);
    const MPoint grabbed = worldPoint("flat", pivot);
    release(kCentreX, kCentreY + 30, MouseButton::Left, kCtrl);
    run("undo");
    strokeThrough({{kCentreX, kCentreY + 30}});
    EXPECT_TRUE(worldPoint("flat", pivot) == grabbed);
    EXPECT_GT(std::fabs(grabbed.y), 0.1);
}

TEST_F(SmoothLockTest, ThePlaneLockKeepsTheCoordinateOfTheAxisTheViewFollows) {
    run("polySphere -r 3 -sx 16 -sy 12 -name ball; select -replace ball;");
    const struct {
        const char* view;
        int axis;
        int type;
        bool locked;
    } cases[] = {
        {"-eye 3 20 0 -up 0 0 -1", 2, 0, true},  {"-eye 20 2 3 -up 0 1 0", 1, 2, true},
        {"-eye 2 3 20 -up 0 1 0", 3, 1, true},   {"-eye 3 20 0 -up 0 0 -1", 2, 3, false},
        {"-eye 3 20 0 -up 0 0 -1", 2, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " type " << c.type);
        run(std::string("hostView -lookAt 0 0 0 ") + c.view + "; select -replace ball;");
        settings("-usePlane 1 -planeAngle 30 -type " + std::to_string(c.type));
        const MPointArray before = worldPoints("ball");
        strokeThrough({{kCentreX + 25, kCentreY + 20}});
        ASSERT_EQ(brush().planeAxis, c.axis);
        const MPointArray after = worldPoints("ball");
        const unsigned int axis = static_cast<unsigned int>(c.axis - 1);
        int moved = 0;
        bool coordinateKept = true;
        for (unsigned int i = 0; i < after.length(); ++i) {
            if (after[i].distanceTo(before[i]) < 1e-6) continue;
            ++moved;
            coordinateKept = coordinateKept && std::fabs(after[i][axis] - before[i][axis]) < 1e-12;
        }
        EXPECT_GT(moved, 0);
        EXPECT_EQ(coordinateKept, c.locked);
        run("undo");
    }
}

TEST_F(SmoothLockTest, SymmetricStrokesKeepASymmetricMeshSymmetric) {
    makeBumpyPlane();
    // Make the bumps mirror-symmetric first.
    {
        MFnMesh mesh(shapePath("flat"));
        MPointArray points;
        mesh.getPoints(points, MSpace::kObject);
        for (unsigned int i = 0; i < points.length(); ++i) {
            for (unsigned int j = 0; j < points.length(); ++j) {
                if (points[j].x == -points[i].x && points[j].z == points[i].z) {
                    points[j].y = points[i].y;
                }
            }
        }
        mesh.setPoints(points, MSpace::kObject);
    }
    settings("-symmetry 1 -symmetryAxis 0 -tolerance 0.01 -smooth 0.5 -type 1");
    const struct {
        Modifiers modifiers;
        const char* action;
    } strokes[] = {{kNone, "grab"}, {kShift, "smooth"}, {kCtrl, "push/pull"}};
    for (const auto& stroke : strokes) {
        SCOPED_TRACE(stroke.action);
        pressAt(MPoint(0.7, 0.0, 0.2), MouseButton::Left, stroke.modifiers);
        for (short step = 1; step <= 4; ++step) {
            const std::pair<short, short> at = pixelOf(MPoint(0.7 + 0.3 * step, 0.0, 0.2));
            drag(at.first, static_cast<short>(at.second - 5 * step), MouseButton::Left,
                 stroke.modifiers);
            const MPointArray points = worldPoints("flat");
            for (unsigned int i = 0; i < brush().strokeVertices.length(); ++i) {
                const int partner = brush().symmetryPartners[i];
                const MPoint p = points[brush().strokeVertices[i]];
                if (partner >= 0) {
                    EXPECT_TRUE(points[partner] == MPoint(-p.x, p.y, p.z));
                } else {
                    EXPECT_EQ(p.x, 0.0) << "only seam vertices have no partner";
                }
            }
        }
        release(kCentreX, kCentreY, MouseButton::Left, stroke.modifiers);
        EXPECT_TRUE(mirrorSymmetric("flat", 1e-9));
    }
}

TEST_F(SmoothLockTest, SymmetrySwitchedOnDuringAStrokeMovesVerticesAlone) {
    makePlane();
    const int vertex = vertexNear("flat", MPoint(2.0, 0.0, 0.0));
    const int mirror = vertexNear("flat", MPoint(-2.0, 0.0, 0.0));
    pressAt(MPoint(2.0, 0.0, 0.0));
    settings("-symmetry 1");
    const std::pair<short, short> at = pixelOf(MPoint(2.0, 0.0, 0.0));
    drag(static_cast<short>(at.first + 10), at.second);
    release(static_cast<short>(at.first + 10), at.second);
    EXPECT_EQ(brush().symmetryPartners.length(), 0u);
    EXPECT_GT(worldPoint("flat", vertex).x, 2.1);
    EXPECT_EQ(worldPoint("flat", mirror).x, -2.0);
}

}  // namespace
