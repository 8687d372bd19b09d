#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "MeshFixtures.h"
#include "geometry/PolyMesh.h"
#include "geometry/RayIntersection.h"
#include "geometry/UniformGrid.h"

namespace host::geometry {
namespace {

constexpr double kTolerance = 1e-6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const PolyMesh& unitTriangle() {
    static const PolyMesh mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {3}, {0, 1, 2});
    return mesh;
}

TEST(RayIntersection, ParamCountsInDirectionLengthsAndBarycentricsNameTheVertices) {
    const auto hits = allIntersections(unitTriangle(), {0.2, 0.3, 5.0}, {0, 0, -2}, kInfinity,
                                       false, kTolerance, true);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_DOUBLE_EQ(hits[0].param, 2.5);
    EXPECT_NEAR(hits[0].point.x, 0.2, 1e-15);
    EXPECT_NEAR(hits[0].point.y, 0.3, 1e-15);
    EXPECT_NEAR(hits[0].point.z, 0.0, 1e-15);
    EXPECT_EQ(hits[0].face, 0);
    EXPECT_EQ(hits[0].triangle, 0);
    EXPECT_NEAR(hits[0].bary1, 0.2, 1e-15);
    EXPECT_NEAR(hits[0].bary2, 0.3, 1e-15);
}

TEST(RayIntersection, RangeAndDirectionRules) {
    struct Case {
        const char* what;
        Vec3 source;
        Vec3 direction;
        double maxParam;
        bool both;
        int expectedHits;
    };
    const std::vector<Case> cases{
        {"ahead", {0.2, 0.2, 1}, {0, 0, -1}, 10, false, 1},
        {"behind, one direction", {0.2, 0.2, -1}, {0, 0, -1}, 10, false, 0},
        {"behind, both directions", {0.2, 0.2, -1}, {0, 0, -1}, 10, true, 1},
        {"beyond maxParam", {0.2, 0.2, 3}, {0, 0, -1}, 2.9, false, 0},
        {"exactly at maxParam", {0.2, 0.2, 3}, {0, 0, -1}, 3, false, 1},
        {"behind beyond maxParam", {0.2, 0.2, -3}, {0, 0, -1}, 2.9, true, 0},
        {"back face", {0.2, 0.2, -1}, {0, 0, 1}, 10, false, 1},
        {"outside the edge by less than the slack", {-5e-7, 0.5, 1}, {0, 0, -1}, 10, false, 1},
        {"outside the edge by more than the slack", {-5e-6, 0.5, 1}, {0, 0, -1}, 10, false, 0},
        {"parallel in the plane", {-1, 0.2, 0}, {1, 0, 0}, 10, true, 0},
        {"zero direction", {0.2, 0.2, 0}, {0, 0, 0}, 10, true, 0},
    };
    const PolyMesh& mesh = unitTriangle();
    const UniformGrid& grid = mesh.intersectionGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const UniformGrid* accelerator : {static_cast<const UniformGrid*>(nullptr), &grid}) {
            EXPECT_EQ(allIntersections(mesh, c.source, c.direction, c.maxParam, c.both, kTolerance,
                                       true, accelerator)
                          .size(),
                      static_cast<std::size_t>(c.expectedHits));
            EXPECT_EQ(closestIntersection(mesh, c.source, c.direction, c.maxParam, c.both,
                                          kTolerance, accelerator)
                          .has_value(),
                      c.expectedHits > 0);
        }
    }
}

TEST(RayIntersection, SphereCrossingsOrderAndClosest) {
    const PolyMesh ball = testing::sphere(16, 24, 1.0, 0.0, 1);
    // From outside: in and out, sorted by param.
    auto hits =
        allIntersections(ball, {0.05, 0.02, 5}, {0, 0, -1}, kInfinity, false, kTolerance, true);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_LT(hits[0].param, hits[1].param);
    EXPECT_NEAR(hits[0].param, 4.0, 0.02);
    EXPECT_NEAR(hits[1].param, 6.0, 0.02);
    // From the centre: one crossing ahead; both ways, one behind as well, behind first.
    EXPECT_EQ(
        allIntersections(ball, {0.05, 0.02, 0}, {0, 0, -1}, kInfinity, false, kTolerance, true)
            .size(),
        1u);
    hits = allIntersections(ball, {0.05, 0.02, 0.1}, {0, 0, -1}, kInfinity, true, kTolerance, true);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_LT(hits[0].param, 0.0);
    EXPECT_GT(hits[1].param, 0.0);
    // Closest both ways is the nearer side, here the one behind the source.
    const auto closest =
        closestIntersection(ball, {0.05, 0.02, 0.1}, {0, 0, -1}, kInfinity, true, kTolerance);
    ASSERT_TRUE(closest);
    EXPECT_NEAR(closest->param, -0.9, 0.02);
}

// Rays straight down through the plane's vertices, edge midpoints and quad diagonals: each is
// found by several triangles and must come back as one crossing of the lowest face.
TEST(RayIntersection, SharedEdgesAndVerticesAreOneCrossingOfTheLowestFace) {
    const int n = 4;
    const PolyMesh plane = testing::gridPlane(n, n);
    const UniformGrid& grid = plane.intersectionGrid({3, 2, 3});
    struct Case {
        double x;
        double z;
        int face;
        int triangle;
    };
    std::vector<Case> cases;
    for (int j = 1; j < n; ++j) {
        for (int i = 1; i < n; ++i) {
            cases.push_back({double(i), double(j), (j - 1) * n + (i - 1), 0});  // vertex
            cases.push_back({i + 0.5, double(j), (j - 1) * n + i, 0});          // edge along x
            cases.push_back({double(i), j + 0.5, j * n + i - 1, 1});            // edge along z
        }
    }
    cases.push_back({2.5, 1.5, 1 * n + 2, 0});  // the quad's own diagonal, both triangles
    cases.push_back({2.75, 1.25, 1 * n + 2, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " z " + std::to_string(c.z));
        for (const UniformGrid* accelerator : {static_cast<const UniformGrid*>(nullptr), &grid}) {
            const auto hits = allIntersections(plane, {c.x, 2.0, c.z}, {0, -1, 0}, kInfinity, false,
                                               kTolerance, true, accelerator);
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].face, c.face);
            EXPECT_EQ(hits[0].triangle, c.triangle);
            const auto closest = closestIntersection(plane, {c.x, 2.0, c.z}, {0, -1, 0}, kInfinity,
                                                     false, kTolerance, accelerator);
            ASSERT_TRUE(closest);
            EXPECT_EQ(closest->face, c.face);
        }
    }
}

TEST(RayIntersection, UnsortedCrossingsComeByFace) {
    // Two parallel planes: face ids of the upper one are larger, but it is met first.
    PolyMesh planes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {3, 3},
                    {0, 1, 2, 3, 4, 5});
    const auto sorted =
        allIntersections(planes, {0.1, 0.1, 2}, {0, 0, -1}, 10, false, kTolerance, true);
    const auto unsorted =
        allIntersections(planes, {0.1, 0.1, 2}, {0, 0, -1}, 10, false, kTolerance, false);
    ASSERT_EQ(sorted.size(), 2u);
    ASSERT_EQ(unsorted.size(), 2u);
    EXPECT_EQ(sorted[0].face, 1);
    EXPECT_EQ(unsorted[0].face, 0);
}

TEST(UniformGridDivisions, ExplicitAreKeptWithinLimitsAndAutomaticFollowTheShape) {
    const PolyMesh plane = testing::gridPlane(20, 20);
    EXPECT_EQ(UniformGrid(plane, {3, 5, 7}).divisions(), (std::array<int, 3>{3, 5, 7}));
    EXPECT_EQ(UniformGrid(plane, {5000, 1, 1}).divisions()[0], UniformGrid::kMaxDivisions);
    // 800 triangles on a flat square: one layer, about sqrt(800) cells per side.
    const std::array<int, 3> automatic = UniformGrid(plane, {}).divisions();
    EXPECT_EQ(automatic[1], 1);
    EXPECT_NEAR(automatic[0], 28, 1);
    EXPECT_NEAR(automatic[2], 28, 1);
}

TEST(UniformGridCache, RebuiltAfterThePointsMove) {
    PolyMesh plane = testing::gridPlane(2, 2);
    const Vec3 source{0.5, 1.0, 0.5};
    const Vec3 down{0, -1, 0};
    ASSERT_TRUE(
        closestIntersection(plane, source, down, 10, false, kTolerance, &plane.intersectionGrid()));
    std::vector<Vec3> moved = plane.points();
    for (Vec3& p : moved) p.x += 10.0;
    plane.setPoints(moved);
    EXPECT_FALSE(
        closestIntersection(plane, source, down, 10, false, kTolerance, &plane.intersectionGrid()));
    EXPECT_TRUE(closestIntersection(plane, add(source, {10, 0, 0}), down, 10, false, kTolerance,
                                    &plane.intersectionGrid()));
}

// Grid queries must return exactly the crossings of testing every triangle.
struct GridCase {
    const char* name;
    PolyMesh mesh;
    GridDivisions divisions;
};

void expectSameCrossings(const std::vector<RayHit>& grid, const std::vector<RayHit>& brute) {
    ASSERT_EQ(grid.size(), brute.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_EQ(grid[i].face, brute[i].face) << "crossing " << i;
        EXPECT_EQ(grid[i].triangle, brute[i].triangle) << "crossing " << i;
        EXPECT_NEAR(grid[i].param, brute[i].param, 1e-9) << "crossing " << i;
    }
}

// A random ray: mostly aimed from outside at a random point of the box, sometimes started
// inside, or aimed exactly at a vertex of the mesh; random direction length and range.
struct RandomRay {
    Vec3 source;
    Vec3 direction;
    double maxParam;
    bool both;
};

RandomRay randomRay(const PolyMesh& mesh, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> pick(0, 9);
    const Vec3 target =
        pick(random) < 3
            ? mesh.point(std::uniform_int_distribution<int>(0, mesh.vertexCount() - 1)(random))
            : Vec3{1.2 * unit(random), 1.2 * unit(random), 1.2 * unit(random)};
    const double reach = pick(random) < 3 ? 0.5 : 4.0;
    const Vec3 source{reach * unit(random), reach * unit(random), reach * unit(random)};
    const Vec3 direction = scale(sub(target, source), std::exp(unit(random)));
    const int range = pick(random);
    const double maxParam = range < 4 ? kInfinity : range < 7 ? 1.0 : 0.3;
    return {source, direction, maxParam, pick(random) < 4};
}

TEST(UniformGridQueries, GiveExactlyTheCrossingsOfTestingEveryTriangle) {
    std::vector<GridCase> cases;
    cases.push_back({"sphere, automatic", testing::sphere(24, 32, 1.0, 0.02, 7), {}});
    cases.push_back({"sphere, coarse", testing::sphere(24, 32, 1.0, 0.02, 8), {2, 3, 2}});
    cases.push_back({"soup, automatic", testing::polygonSoup(600, 3), {}});
    cases.push_back({"soup, fine", testing::polygonSoup(600, 4), {40, 40, 40}});
    cases.push_back({"plane, automatic", testing::gridPlane(10, 10), {}});
    std::mt19937 random(12345);
    for (GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name).rfind("plane", 0) == 0) {
            std::vector<Vec3> scaled = c.mesh.points();
            for (Vec3& p : scaled) p = {p.x * 0.2 - 1.0, 0.1, p.z * 0.2 - 1.0};
            c.mesh.setPoints(scaled);
        }
        const UniformGrid& grid = c.mesh.intersectionGrid(c.divisions);
        int rayHits = 0;
        for (int r = 0; r < 1500; ++r) {
            const RandomRay ray = randomRay(c.mesh, random);
            SCOPED_TRACE("ray " + std::to_string(r));
            const auto brute = allIntersections(c.mesh, ray.source, ray.direction, ray.maxParam,
                                                ray.both, kTolerance, true);
            const auto fast = allIntersections(c.mesh, ray.source, ray.direction, ray.maxParam,
                                               ray.both, kTolerance, true, &grid);
            expectSameCrossings(fast, brute);
            const auto bruteClosest = closestIntersection(c.mesh, ray.source, ray.direction,
                                                          ray.maxParam, ray.both, kTolerance);
            const auto fastClosest = closestIntersection(c.mesh, ray.source, ray.direction,
                                                         ray.maxParam, ray.both, kTolerance, &grid);
            ASSERT_EQ(fastClosest.has_value(), bruteClosest.has_value());
            if (bruteClosest) expectSameCrossings({*fastClosest}, {*bruteClosest});
            rayHits += !brute.empty();
        }
        EXPECT_GT(rayHits, 300) << "the rays should mostly meet the mesh";
    }
}

}  // namespace
}  // namespace host::geometry
