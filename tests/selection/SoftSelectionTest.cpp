// Soft selection through the rich selection: which vertices a selected vertex brings, with
// which influences, measured along the surface or in a straight line in world space.
#include <maya/MFnMesh.h>
#include <maya/MPoint.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "host/Scene.h"

namespace selectiontest {
namespace {

// The curve the brush sets: influence 1 - distance / radius.
const char* const kLinearCurve = "-ssc \"0,1,0,1,0,1,0,1,1\"";

class SoftSelectionTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        run(kPlane);
    }

    // The soft selection that selecting `names` gives with the falloff mode and radius.
    std::vector<Weighted> softSelected(const std::string& names, int falloff, double radius) {
        run("softSelect -sse 1 -ssf " + std::to_string(falloff) + " -ssd " +
            std::to_string(radius) + " " + kLinearCurve + "; select -r " + names);
        const RichSides sides = richSides();
        EXPECT_TRUE(hasWeights(sides.selection));
        EXPECT_EQ(sides.symmetry.length(), 0u);
        return componentOf(sides.selection);
    }
};

struct GridPoint {
    int i;
    int j;
};

// What the soft selection on the plane must be: every vertex within the radius of its nearest
// seed in a straight line, which is also the distance across the flat faces, with influence
// 1 - distance / radius.
std::vector<Weighted> expectedOnPlane(const std::vector<GridPoint>& seeds, double radius) {
    std::vector<Weighted> expected;
    for (int id = 0; id < 121; ++id) {
        double nearest = INFINITY;
        for (const GridPoint& seed : seeds) {
            nearest = std::min(nearest, std::hypot(id % 11 - seed.i, id / 11 - seed.j));
        }
        if (nearest <= radius) expected.push_back({id, float(1.0 - nearest / radius)});
    }
    return expected;
}

void expectSame(const std::vector<Weighted>& actual, const std::vector<Weighted>& expected) {
    ASSERT_EQ(idsOf(actual), idsOf(expected));
    for (size_t k = 0; k < actual.size(); ++k) {
        EXPECT_NEAR(actual[k].influence, expected[k].influence, 1e-6)
            << "vertex " << actual[k].vertex;
    }
}

TEST_F(SoftSelectionTest, OnAPlaneSurfaceAndVolumeBothMeasureTheStraightLine) {
    struct Case {
        const char* what;
        std::string names;
        std::vector<GridPoint> seeds;
        int falloff;
        double radius;
    };
    const std::vector<Case> cases{
        {"volume", "|flat|flatShape.vtx[60]", {{5, 5}}, 0, 2.5},
        {"surface, as the brush selects", "-sym |flat|flatShape.vtx[60]", {{5, 5}}, 1, 2.5},
        {"global is measured as volume", "flat.vtx[60]", {{5, 5}}, 2, 2.5},
        {"object is measured as volume", "flat.vtx[60]", {{5, 5}}, 3, 2.5},
        {"two seeds, volume: the nearest counts",
         "flat.vtx[0] flat.vtx[3]",
         {{0, 0}, {3, 0}},
         0,
         2.0},
        {"two seeds, surface", "flat.vtx[0] flat.vtx[3]", {{0, 0}, {3, 0}}, 1, 2.0},
        {"a corner", "flat.vtx[120]", {{10, 10}}, 1, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSame(softSelected(c.names, c.falloff, c.radius), expectedOnPlane(c.seeds, c.radius));
    }
}

TEST_F(SoftSelectionTest, DistancesAreMeasuredInWorldSpace) {
    // Stretched along x: the x neighbours of vertex 60 lie 2 away, the z neighbours 1.
    run("scale 2 1 1 flat");
    for (int falloff : {0, 1}) {
        SCOPED_TRACE(falloff);
        const std::vector<Weighted> soft = softSelected("flat.vtx[60]", falloff, 2.0);
        expectSame(
            soft,
            {{38, 0.0f}, {49, 0.5f}, {59, 0.0f}, {60, 1.0f}, {61, 0.0f}, {71, 0.5f}, {82, 0.0f}});
    }
}

TEST_F(SoftSelectionTest, FollowsThePointsAfterTheyMove) {
    expectSame(softSelected("flat.vtx[60]", 0, 1.0), expectedOnPlane({{5, 5}}, 1.0));
    run("move -r 0 0.6 0 flat.vtx[61]; move -a -0.5 0 0 flat.vtx[0]");
    // Vertex 0 now lies 0.5 from vertex 60 in a straight line, vertex 61 too far away.
    const std::vector<Weighted> soft = softSelected("flat.vtx[60]", 0, 1.0);
    EXPECT_EQ(idsOf(soft), (std::vector<int>{0, 49, 59, 60, 71}));
    EXPECT_NEAR(soft[0].influence, 0.5, 1e-6);
}

TEST_F(SoftSelectionTest, AZeroDistanceKeepsOnlyTheSelectionAtTheCurvesStart) {
    run("softSelect -sse 1 -ssd 0 -ssc \"0.25,0,1,1,1,1\"; select -r flat.vtx[61] flat.vtx[60]");
    expectSame(componentOf(richSides().selection), {{60, 0.25f}, {61, 0.25f}});
}

// The brush on a large plane, symmetry on: each side's region is a disc around its own vertex
// (not the diamond that paths along the edges give), give or take one edge length, and the
// influences follow the straight distance to the same band.
TEST_F(SoftSelectionTest, OnALargePlaneEachSideReachesADisc) {
    run("polyPlane -w 100 -h 100 -sx 100 -sy 100 -n big; select -cl; "
        "symmetricModelling -symmetry 1 -about world -axis x");
    const GridPoint seed{70, 40};  // x = 20, z = 10; its mirror image is vertex (30, 40)
    const std::string name = "big.vtx[" + std::to_string(101 * seed.j + seed.i) + "]";
    for (double radius : {3.0, 10.5, 27.0}) {
        SCOPED_TRACE(radius);
        run("softSelect -sse 1 -ssf 1 -ssd " + std::to_string(radius) + " " + kLinearCurve +
            "; select -r -sym " + name);
        const RichSides sides = richSides();
        const std::vector<std::pair<std::vector<Weighted>, GridPoint>> discs{
            {componentOf(sides.selection), seed}, {componentOf(sides.symmetry), {30, 40}}};
        for (const auto& [soft, centre] : discs) {
            std::vector<bool> reached(101 * 101, false);
            for (const Weighted& each : soft) {
                reached[each.vertex] = true;
                const double d =
                    std::hypot(each.vertex % 101 - centre.i, each.vertex / 101 - centre.j);
                EXPECT_LE(d, radius + 1.0) << "vertex " << each.vertex;
                EXPECT_NEAR(each.influence, 1.0 - d / radius, 1.0 / radius)
                    << "vertex " << each.vertex;
            }
            for (int v = 0; v < 101 * 101; ++v) {
                if (std::hypot(v % 101 - centre.i, v / 101 - centre.j) <= radius - 1.0) {
                    EXPECT_TRUE(reached[v]) << "vertex " << v;
                }
            }
        }
    }
}

// Surface falloff stays on the surface: not onto an unconnected piece, nor across the gap to
// the other layer of a folded sheet. Volume falloff reaches both.
TEST_F(SoftSelectionTest, SurfaceStaysOnTheSurfaceAndVolumeReachesAcross) {
    // Two separate unit quads in one mesh, the second 0.5 above the first.
    host::addMesh("pair",
                  {MPoint(0, 0, 0), MPoint(1, 0, 0), MPoint(1, 0, 1), MPoint(0, 0, 1),
                   MPoint(0, 0.5, 0), MPoint(1, 0.5, 0), MPoint(1, 0.5, 1), MPoint(0, 0.5, 1)},
                  {{0, 3, 2, 1}, {4, 7, 6, 5}});
    // A strip of three unit quads folded back over itself at x = 3: vertices 0-7 lie at y = 0,
    // 8-13 at y = 0.3 above x = 2, 1, 0.
    std::vector<MPoint> strip;
    for (double x : {0.0, 1.0, 2.0, 3.0})
        strip.insert(strip.end(), {MPoint(x, 0, 0), MPoint(x, 0, 1)});
    for (double x : {2.0, 1.0, 0.0})
        strip.insert(strip.end(), {MPoint(x, 0.3, 0), MPoint(x, 0.3, 1)});
    std::vector<std::vector<int>> faces;
    for (int k = 0; k < 6; ++k) faces.push_back({2 * k, 2 * k + 1, 2 * k + 3, 2 * k + 2});
    host::addMesh("fold", strip, faces);
    struct Case {
        const char* what;
        std::string name;
        int falloff;
        double radius;
        std::vector<int> ids;
    };
    const std::vector<Case> cases{
        {"pieces, surface", "pair.vtx[0]", 1, 1.2, {0, 1, 3}},
        {"pieces, volume", "pair.vtx[0]", 0, 1.2, {0, 1, 3, 4, 5, 7}},
        {"fold, surface", "fold.vtx[4]", 1, 1.2, {2, 4, 5, 6}},
        {"fold, volume", "fold.vtx[4]", 0, 1.2, {2, 4, 5, 6, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(idsOf(softSelected(c.name, c.falloff, c.radius)), c.ids);
    }
}

TEST_F(SoftSelectionTest, SurfaceDistanceGoesAroundASphere) {
    run("polySphere -r 1 -n ball; select -cl");
    const MFnMesh ball(host::findPath("ballShape"));
    const int vertices = ball.numVertices();
    int pole = 0;
    for (int v = 1; v < vertices; ++v) {
        MPoint p, highest;
        ball.getPoint(v, p);
        ball.getPoint(pole, highest);
        if (p.y > highest.y) pole = v;
    }
    const std::string name = "ball.vtx[" + std::to_string(pole) + "]";
    // Every vertex lies within 2.1 in a straight line; around the surface the far side does not.
    EXPECT_EQ(softSelected(name, 0, 2.1).size(), size_t(vertices));
    const std::vector<Weighted> surface = softSelected(name, 1, 2.1);
    EXPECT_LT(surface.size(), size_t(vertices));
    EXPECT_GT(surface.size(), size_t(vertices) / 2);
}

TEST_F(SoftSelectionTest, WithoutSoftSelectionTheRichSelectionIsTheActiveOne) {
    run("select -r flat.vtx[7] flat.vtx[3] flat.f[2]");
    RichSides sides = richSides();
    EXPECT_EQ(idsOf(componentOf(sides.selection)), (std::vector<int>{3, 7}));
    EXPECT_FALSE(hasWeights(sides.selection));
    EXPECT_EQ(sides.symmetry.length(), 0u);
    EXPECT_EQ(richSides(false).selection.length(), 0u);

    // With soft selection on, faces and whole objects are kept as they are.
    run("softSelect -sse 1 -ssd 1; select -r flat.f[2] flat");
    MStringArray strings;
    richSides(false).selection.getSelectionStrings(strings);
    ASSERT_EQ(strings.length(), 2u);
    EXPECT_STREQ(strings[0].asChar(), "flat.f[2]");
    EXPECT_STREQ(strings[1].asChar(), "flat");
}

}  // namespace
}  // namespace selectiontest
