/*
 * Checks the closest and the full ray queries on a mesh, first on cases worked out by hand, then
 * against brute force. For the second part, random rays go both to the query under test and to a
 * loop over the whole list of triangles, and the two results must agree exactly. The queries run
 * with a uniform grid, with a refined grid and with no grid at all, since these may only change
 * which triangles are tested. The random generators have fixed seeds, so a failing ray can be
 * found again by its number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "MeshFixtures.h"
#include "RayTriangle.h"
#include "geometry/PolyMesh.h"
#include "geometry/RayIntersection.h"
#include "geometry/RefinedGrid.h"
#include "geometry/UniformGrid.h"

namespace host::geometry {
namespace {

constexpr double kTolerance = 1e-6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Right triangle in the plane z = 0 with legs of length 1, so the barycentrics of a hit equal its
// x and y. The tests share this one mesh, and a grid built through intersectionGrid stays with it.
const PolyMesh& unitTriangle() {
    static const PolyMesh mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {3}, {0, 1, 2});
    return mesh;
}

TEST(RayIntersection, ParamCountsInDirectionLengthsAndBarycentricsNameTheVertices) {
    const auto hits = allIntersections(unitTriangle(), {0.2, 0.3, 5.0}, {0, 0, -2}, kInfinity,
                                       false, kTolerance, true);
    ASSERT_EQ(hits.size(), 1u);
    // From z = 5 down to 0 at 2 per unit of param: 5 / 2 = 2.5. A param is a distance only when
    // the direction has length 1.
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
    // Limits count as inside: a hit at 3 passes with maxParam 3 and fails with 2.9. Looking both
    // ways extends the range to -maxParam, so a hit at -3 fails with 2.9 too. The two rows about
    // the slack lie on either side of kTolerance, 5e-7 and 5e-6 against 1e-6. The last two rays
    // start in the triangle's plane and never leave it, which counts as no hit.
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
        // Each case runs without and with a grid. The cast gives both entries one type; with a
        // bare nullptr beside a pointer the list's type could not be deduced.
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
    // From z = 0.1 the crossings near z = 1 and z = -1 have params of about -0.9 and 1.1.
    // Closeness goes by the absolute value, while the sign still tells the side.
    EXPECT_NEAR(closest->param, -0.9, 0.02);
}

// Rays straight down through the plane's vertices, edge midpoints and quad diagonals: each is
// found by several triangles and must come back as one crossing of the lowest face.
TEST(RayIntersection, SharedEdgesAndVerticesAreOneCrossingOfTheLowestFace) {
    const int n = 4;
    const PolyMesh plane = testing::gridPlane(n, n);
    // Three cells for four quads a side, so cell boundaries do not line up with the quads and a
    // triangle can lie in more than one cell. It must still be reported once.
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
            // Faces are numbered along x first, so the quad in column i and row j is j * n + i,
            // and the lowest id among the quads that meet at the point is expected. For i = 1, j =
            // 2 the vertex is shared by faces 4, 5, 8 and 9, and (2 - 1) * 4 + 0 = 4 wins.
            cases.push_back({double(i), double(j), (j - 1) * n + (i - 1), 0});  // vertex
            cases.push_back({i + 0.5, double(j), (j - 1) * n + i, 0});          // edge along x
            // Within a quad, triangle 0 covers the half where local z is at least local x, and
            // triangle 1 the other half. This point is at local (1, 0.5) in the lower face, so in
            // triangle 1; the edge along x is met at local (0.5, 1), in triangle 0.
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
    // The plane moves from x 0..2 to x 10..12. The grid is asked for again in both queries below,
    // as one laid out for the old points would not reach the ray at x = 10.5.
    plane.setPoints(moved);
    EXPECT_FALSE(
        closestIntersection(plane, source, down, 10, false, kTolerance, &plane.intersectionGrid()));
    EXPECT_TRUE(closestIntersection(plane, add(source, {10, 0, 0}), down, 10, false, kTolerance,
                                    &plane.intersectionGrid()));
}

// The straightforward algorithm: every triangle tested, the hits merged into crossings, sorted
// by param (then face and triangle) or by face and triangle.
std::vector<RayHit> everyTriangleCrossings(const PolyMesh& mesh, const Vec3& source,
                                           const Vec3& direction, double maxParam, bool both,
                                           double tolerance, bool sort) {
    const RayQuery query{source, direction, both ? -maxParam : 0.0, maxParam, tolerance};
    std::vector<RayHit> raw;
    RayHit hit;
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        if (hitTriangle(mesh, t, query, hit)) raw.push_back(hit);
    }
    std::vector<RayHit> crossings = mergeCrossings(std::move(raw), tolerance);
    // Face and triangle break ties between equal params. A triangle gives at most one hit, so no
    // two crossings compare equal, and std::sort, which is not stable, still has only one possible
    // result.
    std::sort(crossings.begin(), crossings.end(), [sort](const RayHit& a, const RayHit& b) {
        return sort ? std::tie(a.param, a.face, a.triangle) < std::tie(b.param, b.face, b.triangle)
                    : std::tie(a.face, a.triangle) < std::tie(b.face, b.triangle);
    });
    return crossings;
}

// Compares the numbers with plain equality, without slack: a grid may choose which triangles are
// tested, but must not change the result by even the last bit.
void expectIdentical(const std::vector<RayHit>& actual, const std::vector<RayHit>& expected) {
    // On a mismatch ASSERT_EQ leaves this helper only, which keeps the loop from indexing past the
    // shorter list; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("crossing " + std::to_string(i));
        EXPECT_EQ(actual[i].face, expected[i].face);
        EXPECT_EQ(actual[i].triangle, expected[i].triangle);
        EXPECT_EQ(actual[i].param, expected[i].param);
        EXPECT_EQ(actual[i].bary1, expected[i].bary1);
        EXPECT_EQ(actual[i].bary2, expected[i].bary2);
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
    // Three picks in ten aim exactly at a vertex, where several triangles can be hit at once and
    // have to be merged.
    const Vec3 target =
        pick(random) < 3
            ? mesh.point(std::uniform_int_distribution<int>(0, mesh.vertexCount() - 1)(random))
            : Vec3{1.2 * unit(random), 1.2 * unit(random), 1.2 * unit(random)};
    const double reach = pick(random) < 3 ? 0.5 : 4.0;
    const Vec3 source{reach * unit(random), reach * unit(random), reach * unit(random)};
    // The factor lies between exp(-1) = 0.37 and exp(1) = 2.72, and the target sits at param 1 /
    // factor. With factor 2 it is at 0.5, within a maxParam of 1.0 but beyond 0.3, so the ranges
    // below keep some hits and cut off others.
    const Vec3 direction = scale(sub(target, source), std::exp(unit(random)));
    const int range = pick(random);
    const double maxParam = range < 4 ? kInfinity : range < 7 ? 1.0 : 0.3;
    return {source, direction, maxParam, pick(random) < 4};
}

// A ray that skims a random triangle: through a point on or just outside it, almost in its
// plane (down to about the angle below which the triangle test counts a ray as parallel).
RandomRay grazingRay(const PolyMesh& mesh, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const int t = std::uniform_int_distribution<int>(0, mesh.triangleCount() - 1)(random);
    const auto v = mesh.triangleVertices(mesh.triangleFace(t), mesh.triangleLocalIndex(t));
    const Vec3 e1 = sub(mesh.point(v[1]), mesh.point(v[0]));
    const Vec3 e2 = sub(mesh.point(v[2]), mesh.point(v[0]));
    // u and w are the weights of the second and third vertex. Both random factors run from -0.05
    // to 1.05, so the point can fall just outside an edge: u = 0.5 with the largest w = 0.5 * 1.05
    // = 0.525 adds up to 1.025, a little past the edge opposite the first vertex.
    const double u = 0.5 + 0.55 * unit(random);
    const double w = (1.0 - u) * (0.5 + 0.55 * unit(random));
    const Vec3 onPlane = add(mesh.point(v[0]), add(scale(e1, u), scale(e2, w)));
    const Vec3 normal = normalized(cross(e1, e2));
    const Vec3 along = normalized(add(scale(e1, unit(random)), scale(e2, unit(random))));
    // The exponent runs evenly from -10 to -1, so tiny tilts come up as often as larger ones. With
    // a tilt drawn evenly up to 0.1, only about one in a hundred would be below 1e-3.
    const double tilt = std::pow(10.0, -10.0 + 9.0 * std::abs(unit(random)));
    const Vec3 direction = add(along, scale(normal, tilt * unit(random)));
    const double back = 3.0 * std::abs(unit(random));
    return {sub(onPlane, scale(direction, back)), direction, kInfinity, unit(random) < 0.0};
}

// Grid queries must return exactly the crossings of testing every triangle.
TEST(UniformGridQueries, GiveExactlyTheCrossingsOfTestingEveryTriangle) {
    struct Case {
        const char* name;
        PolyMesh mesh;
        GridDivisions divisions;
    };
    std::vector<Case> cases;
    cases.push_back({"sphere, automatic", testing::sphere(24, 32, 1.0, 0.02, 7), {}});
    cases.push_back({"sphere, coarse", testing::sphere(24, 32, 1.0, 0.02, 8), {2, 3, 2}});
    cases.push_back({"soup, automatic", testing::polygonSoup(600, 3), {}});
    cases.push_back({"soup, fine", testing::polygonSoup(600, 4), {40, 40, 40}});
    cases.push_back({"plane, automatic", testing::unitPlane(10), {}});
    std::mt19937 random(12345);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UniformGrid& grid = c.mesh.intersectionGrid(c.divisions);
        int rayHits = 0;
        for (int r = 0; r < 1500; ++r) {
            const RandomRay ray = randomRay(c.mesh, random);
            SCOPED_TRACE("ray " + std::to_string(r));
            const auto brute = everyTriangleCrossings(c.mesh, ray.source, ray.direction,
                                                      ray.maxParam, ray.both, kTolerance, true);
            expectIdentical(allIntersections(c.mesh, ray.source, ray.direction, ray.maxParam,
                                             ray.both, kTolerance, true, &grid),
                            brute);
            const auto closest = closestIntersection(c.mesh, ray.source, ray.direction,
                                                     ray.maxParam, ray.both, kTolerance, &grid);
            ASSERT_EQ(closest.has_value(), !brute.empty());
            if (closest) expectIdentical({*closest}, {*closestCrossing(brute)});
            rayHits += !brute.empty();
        }
        // Rays that miss only compare two empty results, so the test would prove little if more
        // than 300 of the 1500 did not hit something.
        EXPECT_GT(rayHits, 300) << "the rays should mostly meet the mesh";
    }
}

// A ray as the brush casts them: from a vertex moved off the surface, along the vertex's
// normal, both ways.
RandomRay brushRay(const PolyMesh& mesh, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const int v = std::uniform_int_distribution<int>(0, mesh.vertexCount() - 1)(random);
    // From 0.001 to 1, spread evenly over the powers of ten: a draw of 0.5 gives 10^-1.5, about
    // 0.03. The vertex may end up on either side of the surface, so the ray has to look both ways.
    const double offset = std::pow(10.0, -3.0 + 3.0 * std::abs(unit(random)));
    const Vec3 moved = add(mesh.point(v), scale(Vec3{unit(random), unit(random), unit(random)},
                                                offset));
    return {moved, mesh.vertexNormal(v, true), 1e6, true};
}

// The refined grid must return exactly the closest crossing of testing every triangle, for
// the brush's rays and any others, at every tolerance it serves.
TEST(RefinedGridQueries, GiveExactlyTheClosestCrossingOfTestingEveryTriangle) {
    struct Case {
        const char* name;
        PolyMesh mesh;
    };
    std::vector<Case> cases;
    cases.push_back({"sphere", testing::sphere(40, 60, 1.0, 0.02, 17)});
    cases.push_back({"soup", testing::polygonSoup(800, 5)});
    cases.push_back({"plane", testing::unitPlane(30)});
    const double tolerances[] = {0.0, kTolerance, 1e-3};
    std::mt19937 random(2024);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RefinedGrid& grid = c.mesh.refinedGrid();
        int rayHits = 0;
        for (int r = 0; r < 2400; ++r) {
            SCOPED_TRACE("ray " + std::to_string(r));
            const RandomRay ray = r % 3 == 0   ? brushRay(c.mesh, random)
                                  : r % 3 == 1 ? grazingRay(c.mesh, random)
                                               : randomRay(c.mesh, random);
            // r % 3 already picks the kind of ray, so the tolerance changes only after each group
            // of three: rays 0 to 2 use 0.0, rays 3 to 5 use 1e-6, rays 6 to 8 use 1e-3. Nine rays
            // cover every pairing.
            const double tolerance = tolerances[(r / 3) % 3];  // every kind of ray at each
            const auto expected = closestCrossing(everyTriangleCrossings(
                c.mesh, ray.source, ray.direction, ray.maxParam, ray.both, tolerance, false));
            const auto closest = closestIntersection(c.mesh, ray.source, ray.direction,
                                                     ray.maxParam, ray.both, tolerance, grid);
            ASSERT_EQ(closest.has_value(), expected.has_value());
            if (closest) expectIdentical({*closest}, {*expected});
            rayHits += expected.has_value();
        }
        EXPECT_GT(rayHits, 1200) << "the rays should mostly meet the mesh";
    }
}

// Rays cast near one spot make the fine grids of the cells around it only; new points make a
// new grid.
TEST(RefinedGridQueries, RefineOnlyTheCellsTheRaysReach) {
    PolyMesh ball = testing::sphere(60, 90, 1.0, 0.0, 3);
    const RefinedGrid& grid = ball.refinedGrid();
    EXPECT_EQ(grid.refinedCells(), 0) << "made without visiting a triangle";
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(-0.05, 0.05);
    for (int r = 0; r < 200; ++r) {
        // Sources stay within 0.05 of the top of the ball on each axis, above or below its
        // surface. A ray going up may therefore have the surface behind it, so the query looks
        // both ways.
        const Vec3 source{unit(random), 1.0 + unit(random), unit(random)};
        ASSERT_TRUE(closestIntersection(ball, source, {0, 1, 0}, 1e6, true, kTolerance, grid));
    }
    // The queries refine cells as they go, although they are given a const grid. All 200 rays run
    // close to one spot and should share a few cells.
    EXPECT_GT(grid.refinedCells(), 0);
    EXPECT_LT(grid.refinedCells(), 20);

    // The reference above belongs to the points before this move, so the grid is asked for anew
    // below. No ray has used the new one yet, hence zero refined cells.
    ball.setPoint(0, add(ball.point(0), {0.0, 0.01, 0.0}));
    EXPECT_NE(ball.refinedGrid().pointsVersion(), 0u);
    EXPECT_EQ(ball.refinedGrid().pointsVersion(), ball.pointsVersion());
    EXPECT_EQ(ball.refinedGrid().refinedCells(), 0);
}

// Without a grid the mesh's face blocks choose the triangles to test; they are kept while the
// points move, and after every round of moves the queries must return exactly the crossings of
// testing every triangle, at every tolerance, for rays that skim triangles too.
TEST(FaceBlockQueries, GiveExactlyTheCrossingsOfTestingEveryTriangleWhileThePointsMove) {
    const double tolerances[] = {0.0, kTolerance, 1e-3, 0.05};
    std::mt19937 random(777);
    for (testing::NamedMesh& c : testing::movingMeshes(40, 9)) {
        SCOPED_TRACE(c.name);
        // Built before the first move, so that the queries below depend on blocks kept up to date
        // through the moves and not on ones made fresh for the moved points.
        c.mesh.faceBlocks();
        int rayHits = 0;
        for (const testing::MoveRound& round : testing::moveRounds()) {
            SCOPED_TRACE(round.what);
            // Nothing here resets the mesh between rounds, so each round starts from the points
            // the last one left.
            testing::applyMoves(c.mesh, round, random);
            for (int r = 0; r < 120; ++r) {
                SCOPED_TRACE("ray " + std::to_string(r));
                const RandomRay ray =
                    r % 3 == 0 ? grazingRay(c.mesh, random) : randomRay(c.mesh, random);
                // The kind of ray repeats every 3 and the tolerance every 4, so 12 rays in a row
                // cover each pairing, and 120 rays do so ten times per round.
                const double tolerance = tolerances[r % 4];
                for (bool sort : {true, false}) {
                    const auto brute = everyTriangleCrossings(
                        c.mesh, ray.source, ray.direction, ray.maxParam, ray.both, tolerance, sort);
                    expectIdentical(allIntersections(c.mesh, ray.source, ray.direction,
                                                     ray.maxParam, ray.both, tolerance, sort),
                                    brute);
                    // Counted once for each sort order, so a ray that meets the mesh adds 2, and
                    // the bound of 600 below stands for 300 rays.
                    rayHits += !brute.empty();
                }
                const auto closest = closestIntersection(c.mesh, ray.source, ray.direction,
                                                         ray.maxParam, ray.both, tolerance);
                const auto expected = closestCrossing(everyTriangleCrossings(
                    c.mesh, ray.source, ray.direction, ray.maxParam, ray.both, tolerance, false));
                ASSERT_EQ(closest.has_value(), expected.has_value());
                if (closest) expectIdentical({*closest}, {*expected});
            }
        }
        EXPECT_GT(rayHits, 600) << "the rays should mostly meet the mesh";
    }
}

}  // namespace
}  // namespace host::geometry
