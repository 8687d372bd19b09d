#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "MeshFixtures.h"
#include "geometry/Distances.h"

namespace host::geometry {
namespace {

// Two unit grids of n x n quads, the second moved by `offset` and not joined to the first:
// vertices 0 .. (n + 1)^2 - 1 are the first piece, the rest the second.
PolyMesh twoGrids(int n, const Vec3& offset) {
    const PolyMesh a = testing::gridPlane(n, n);
    std::vector<Vec3> points = a.points();
    std::vector<int> counts = a.faceCounts();
    std::vector<int> connects = a.faceConnects();
    for (const Vec3& p : a.points()) points.push_back(add(p, offset));
    for (int c : a.faceConnects()) connects.push_back(c + a.vertexCount());
    counts.insert(counts.end(), a.faceCounts().begin(), a.faceCounts().end());
    return PolyMesh(points, counts, connects);
}

// The same surface with every quad split into two triangles along one diagonal or the other.
PolyMesh splitQuads(const PolyMesh& mesh, bool otherDiagonal) {
    std::vector<int> counts;
    std::vector<int> connects;
    for (int f = 0; f < mesh.faceCount(); ++f) {
        const IndexSpan v = mesh.faceVertices(f);
        if (v.size() != 4) {
            counts.push_back(static_cast<int>(v.size()));
            connects.insert(connects.end(), v.begin(), v.end());
            continue;
        }
        const int k = otherDiagonal ? 1 : 0;
        counts.insert(counts.end(), {3, 3});
        connects.insert(connects.end(), {v[k], v[k + 1], v[k + 2], v[k], v[k + 2], v[(k + 3) % 4]});
    }
    return PolyMesh(mesh.points(), counts, connects);
}

// gridPlane(n, n) with every point moved within the plane by up to `jitter`, border points along
// the border only, so that the surface stays a flat, convex square.
PolyMesh jitteredPlane(int n, double jitter, unsigned seed) {
    PolyMesh plane = testing::gridPlane(n, n);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wobble(-jitter, jitter);
    std::vector<Vec3> points = plane.points();
    for (Vec3& p : points) {
        if (p.x > 0 && p.x < n) p.x += wobble(random);
        if (p.z > 0 && p.z < n) p.z += wobble(random);
    }
    plane.setPoints(points);
    return plane;
}

// Straight-line distances from the nearest seed, for every point within reach.
std::vector<VertexDistance> straightWithin(const std::vector<Vec3>& points,
                                           const std::vector<int>& seeds, double reach) {
    std::vector<VertexDistance> expected;
    for (std::size_t v = 0; v < points.size(); ++v) {
        double best = INFINITY;
        for (int s : seeds) best = std::min(best, distance(points[v], points[s]));
        if (best <= reach) expected.push_back({static_cast<int>(v), best});
    }
    return expected;
}

void expectSame(const std::vector<VertexDistance>& actual,
                const std::vector<VertexDistance>& expected, double tolerance = 1e-12) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].vertex, expected[i].vertex) << "entry " << i;
        EXPECT_NEAR(actual[i].distance, expected[i].distance, tolerance) << "entry " << i;
    }
}

// On a flat mesh the distance across the faces is the straight line, however the quads are
// split: no diamond of edge paths, no bias along a diagonal.
TEST(SurfaceDistances, OnAFlatMeshAreStraightLinesWhateverTheSplit) {
    const int n = 30;
    struct Shape {
        const char* what;
        PolyMesh mesh;
    };
    const PolyMesh grid = testing::gridPlane(n, n);
    const PolyMesh jittered = jitteredPlane(n, 0.3, 4);
    const std::vector<Shape> shapes{
        {"quads", grid},
        {"triangles, one diagonal", splitQuads(grid, false)},
        {"triangles, the other diagonal", splitQuads(grid, true)},
        {"jittered quads", jittered},
        {"jittered, split", splitQuads(jittered, true)},
    };
    struct Case {
        const char* what;
        std::vector<int> seeds;
        std::vector<int> validSeeds;
        double reach;
    };
    const int centre = (n / 2) * (n + 1) + n / 2;
    const std::vector<Case> cases{
        {"centre", {centre}, {centre}, 11.3},
        {"corner", {0}, {0}, 17.7},
        {"off-centre, reaching the border", {5 * (n + 1) + 9}, {5 * (n + 1) + 9}, 8.6},
        {"two seeds: the nearer counts",
         {3 * (n + 1) + 4, 20 * (n + 1) + 15},
         {3 * (n + 1) + 4, 20 * (n + 1) + 15},
         9.5},
        {"seed listed twice, bad ids ignored", {10, 10, 99999, -1}, {10}, 4.2},
        {"zero reach", {17}, {17}, 0.0},
        {"everything", {centre}, {centre}, 100.0},
    };
    SurfaceDistanceSolver solver;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const auto expected = straightWithin(shape.mesh.points(), c.validSeeds, c.reach);
            expectSame(surfaceDistances(shape.mesh, shape.mesh.points(), c.seeds, c.reach),
                       expected, 1e-9);
            // The solver reuses its buffers: earlier calls must not leak into this one.
            expectSame(solver.compute(shape.mesh, shape.mesh.points(), c.seeds, c.reach), expected,
                       1e-9);
        }
    }
}

// A face that is not convex is not crossed in a straight line between any two corners: from
// one arm of an L-shaped face to the other the distance bends round the inner corner.
TEST(SurfaceDistances, GoRoundTheInnerCornerOfAConcaveFace) {
    const PolyMesh ell({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}}, {6},
                       {0, 1, 2, 3, 4, 5});
    const auto found = surfaceDistances(ell, ell.points(), {2}, 10.0);
    ASSERT_EQ(found.size(), 6u);
    EXPECT_NEAR(found[0].distance, std::sqrt(5.0), 1e-12);  // straight, within the lower arm
    EXPECT_NEAR(found[3].distance, 1.0, 1e-12);
    EXPECT_NEAR(found[4].distance, 2.0, 1e-12);  // not sqrt(2) straight across the notch
}

const double kPi = std::acos(-1.0);

// The distance between two points of a sphere about the origin along its surface.
double greatCircle(const Vec3& a, const Vec3& b, double radius) {
    return radius * std::atan2(length(cross(a, b)), dot(a, b));
}

// On a sphere the distance across the faces stays close to the great circle, on its quads and
// on the triangles of either split.
TEST(SurfaceDistances, OnASphereFollowTheGreatCircle) {
    const double radius = 2.0;
    const PolyMesh ball = testing::sphere(20, 40, radius, 0.0, 1);
    const std::vector<std::pair<const char*, PolyMesh>> shapes{
        {"quads", ball},
        {"split", splitQuads(ball, false)},
        {"split the other way", splitQuads(ball, true)}};
    for (const auto& [what, mesh] : shapes) {
        SCOPED_TRACE(what);
        for (int seed : {0, 405, 43}) {
            SCOPED_TRACE(seed);
            const auto found = surfaceDistances(mesh, mesh.points(), {seed}, 100.0);
            ASSERT_EQ(found.size(), std::size_t(mesh.vertexCount()));
            for (const VertexDistance& each : found) {
                const double arc = greatCircle(mesh.point(seed), mesh.point(each.vertex), radius);
                // Within a quarter of the way round, and over the whole sphere.
                const double tolerance = arc <= radius * kPi / 2 ? 0.02 : 0.05;
                EXPECT_NEAR(each.distance, arc, tolerance * arc) << "vertex " << each.vertex;
            }
        }
    }
}

// Splitting the quads of a curved surface one way or the other makes two different surfaces;
// the distances across the quads themselves stay within the tolerance that
// host/src/geometry/README.md states: 2 % of the distance plus a tenth of an edge, within one
// radius of curvature.
TEST(SurfaceDistances, OnACurvedMeshBarelyDependOnHowQuadsWouldBeSplit) {
    struct Shape {
        const char* what;
        PolyMesh mesh;
        int seed;
        double reach;
        double edge;
    };
    PolyMesh wave = testing::gridPlane(40, 40);
    std::vector<Vec3> points = wave.points();
    for (Vec3& p : points) p.y = 2.0 * std::sin(0.3 * p.x) * std::cos(0.25 * p.z);
    wave.setPoints(points);
    const std::vector<Shape> shapes{
        {"sphere", testing::sphere(24, 48, 2.0, 0.0, 1), 300, 2.0, 0.26},
        {"bumpy sphere", testing::sphere(24, 48, 2.0, 0.02, 1), 300, 2.0, 0.26},
        {"wave", wave, 20 * 41 + 20, 3.0, 1.0},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const PolyMesh& mesh = shape.mesh;
        const auto whole = surfaceDistances(mesh, mesh.points(), {shape.seed}, shape.reach);
        for (bool otherDiagonal : {false, true}) {
            SCOPED_TRACE(otherDiagonal);
            const PolyMesh split = splitQuads(mesh, otherDiagonal);
            const auto halves = surfaceDistances(split, split.points(), {shape.seed}, 100.0);
            for (const VertexDistance& each : whole) {
                EXPECT_NEAR(each.distance, halves[each.vertex].distance,
                            0.02 * each.distance + 0.1 * shape.edge)
                    << "vertex " << each.vertex;
            }
        }
    }
}

// Reference: relax every edge until nothing changes (Bellman-Ford), no heap involved.
std::vector<VertexDistance> relaxedDistances(const PolyMesh& mesh, const std::vector<int>& seeds,
                                             double reach) {
    std::vector<double> best(mesh.vertexCount(), INFINITY);
    for (int s : seeds) best[s] = 0.0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int e = 0; e < mesh.edgeCount(); ++e) {
            const auto [a, b] = mesh.edgeVertices(e);
            const double length = distance(mesh.point(a), mesh.point(b));
            for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
                if (best[from] + length < best[to]) {
                    best[to] = best[from] + length;
                    changed = true;
                }
            }
        }
    }
    std::vector<VertexDistance> within;
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        if (best[v] <= reach) within.push_back({v, best[v]});
    }
    return within;
}

// On any mesh a distance across the faces lies between the straight line through space and the
// shortest path along the edges; a smaller reach gives a part of what a larger one gives.
TEST(SurfaceDistances, LieBetweenTheChordAndTheEdgePath) {
    for (double jitter : {0.0, 0.03}) {
        const PolyMesh ball = testing::sphere(20, 28, 2.0, jitter, 5);
        for (const PolyMesh& mesh : {ball, splitQuads(ball, true)}) {
            SCOPED_TRACE(::testing::Message() << jitter << " " << mesh.faceCount());
            SurfaceDistanceSolver solver;
            std::mt19937 random(3);
            std::uniform_int_distribution<int> vertex(0, mesh.vertexCount() - 1);
            for (int q = 0; q < 8; ++q) {
                const std::vector<int> seeds{vertex(random), vertex(random)};
                const auto all = surfaceDistances(mesh, mesh.points(), seeds, 100.0);
                const auto edgePaths = relaxedDistances(mesh, seeds, 100.0);
                ASSERT_EQ(all.size(), edgePaths.size());
                for (std::size_t i = 0; i < all.size(); ++i) {
                    double chord = INFINITY;
                    for (int s : seeds)
                        chord = std::min(chord, distance(mesh.point(s), mesh.point(all[i].vertex)));
                    EXPECT_GE(all[i].distance, chord * (1 - 1e-12)) << "vertex " << all[i].vertex;
                    EXPECT_LE(all[i].distance, edgePaths[i].distance * (1 + 1e-9));
                }
                const double reach = 0.4 * (q + 1);
                std::vector<VertexDistance> within;
                for (const VertexDistance& each : all) {
                    if (each.distance <= reach) within.push_back(each);
                }
                expectSame(surfaceDistances(mesh, mesh.points(), seeds, reach), within, 0.0);
                // The solver reuses its buffers: earlier calls must not leak into this one.
                expectSame(solver.compute(mesh, mesh.points(), seeds, reach), within, 0.0);
            }
        }
    }
}

// A sheet folded back over itself: the upper layer lies 0.2 above the lower one in space but
// far away across the fold.
TEST(SurfaceDistances, KeepTheLayersOfAFoldedSheetApart) {
    PolyMesh sheet = testing::gridPlane(40, 4);
    std::vector<Vec3> points = sheet.points();
    const double pi = std::acos(-1.0);
    for (Vec3& p : points) {
        // x 0 .. 19 lower layer, 19 .. 21 a half circle of radius 0.1, 21 .. 40 upper layer.
        if (p.x <= 19) continue;
        if (p.x >= 21) {
            p = {19 - (p.x - 21), 0.2, p.z};
            continue;
        }
        const double angle = pi * (p.x - 19) / 2;
        p = {19 + 0.1 * std::sin(angle), 0.1 - 0.1 * std::cos(angle), p.z};
    }
    sheet.setPoints(points);
    const int seed = 2 * 41 + 10;  // x = 10 on the lower layer; above it lies x = 30
    // Across the faces: the lower layer's disc only, as on a flat sheet.
    std::vector<VertexDistance> lower;
    for (const VertexDistance& each : straightWithin(sheet.points(), {seed}, 3.0)) {
        if (sheet.point(each.vertex).y == 0.0) lower.push_back(each);
    }
    expectSame(surfaceDistances(sheet, sheet.points(), {seed}, 3.0), lower, 1e-9);
    // In a straight line the upper layer is near.
    const int above = 2 * 41 + 30;
    const auto volume = volumeDistances(sheet, {seed}, 3.0);
    EXPECT_TRUE(std::any_of(volume.begin(), volume.end(),
                            [](const VertexDistance& each) { return each.vertex == above; }));
}

TEST(SurfaceDistances, UseThePointsGivenAndStayOnTheirComponent) {
    // Two unit grids side by side, not connected: 0.5 apart in space, unreachable by edges.
    const PolyMesh pair = twoGrids(2, {2.5, 0, 0});
    const auto reached = surfaceDistances(pair, pair.points(), {2}, 10.0);
    EXPECT_EQ(reached.size(), 9u);
    // Doubled positions (say, world space) double the distances.
    std::vector<Vec3> doubled = pair.points();
    for (Vec3& p : doubled) p = scale(p, 2.0);
    const auto far = surfaceDistances(pair, doubled, {0}, 100.0);
    ASSERT_EQ(far.size(), 9u);
    EXPECT_NEAR(far[8].distance, 4.0 * std::sqrt(2.0), 1e-12);
}

TEST(VolumeNeighbours, StraightLineDistanceWithinTheRadius) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {3, 4, 0}, {0, 0, -2}, {5, 0, 0}};
    const auto found = volumeNeighbours(points, {0, 0, 0}, 5.0);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_DOUBLE_EQ(found[2].distance, 5.0);
    EXPECT_EQ(volumeNeighbours(points, {0, 0, 0}, 4.99).size(), 3u);
    EXPECT_TRUE(volumeNeighbours(points, {0, 0, 9}, 1.0).empty());
}

TEST(VolumeNeighbours, PointGridMatchesTheLinearScan) {
    std::mt19937 random(99);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Points on a sphere's surface (as a mesh's are) and a few strays far away.
    std::vector<Vec3> points;
    for (int i = 0; i < 4000; ++i) {
        points.push_back(scale(normalized({unit(random), unit(random), unit(random)}), 3.0));
    }
    points.push_back({40, 0, 0});
    points.push_back({-7, 30, 2});
    const PointGrid grid(points);
    int nonEmpty = 0;
    for (int q = 0; q < 300; ++q) {
        const Vec3 centre =
            q % 10 == 0 ? points[q] : Vec3{4 * unit(random), 4 * unit(random), 4 * unit(random)};
        const double radius = q % 7 == 0 ? 0.0 : q % 11 == 0 ? 100.0 : 2.0 * std::abs(unit(random));
        SCOPED_TRACE("query " + std::to_string(q));
        const auto expected = volumeNeighbours(points, centre, radius);
        expectSame(grid.neighbours(centre, radius), expected);
        nonEmpty += !expected.empty();
    }
    EXPECT_GT(nonEmpty, 100);
}

// Linear maps a shape's world matrix may carry, rows as the images of the axes.
struct NamedMetric {
    const char* what;
    std::array<Vec3, 3> rows;
};

const std::vector<NamedMetric>& metrics() {
    static const std::vector<NamedMetric> all{
        {"identity", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"uniform scale", {{{2.5, 0, 0}, {0, 2.5, 0}, {0, 0, 2.5}}}},
        {"non-uniform scale", {{{0.5, 0, 0}, {0, 3, 0}, {0, 0, 1.5}}}},
        {"rotation, scale and shear", {{{0.6, 0.8, 0}, {-1.6, 1.2, 0.4}, {0.3, 0, 0.7}}}},
        {"flattened", {{{1, 0, 0}, {0, 0, 0}, {0, 0, 2}}}},
    };
    return all;
}

// The points mapped as the metric measures them.
std::vector<Vec3> mapped(const std::vector<Vec3>& points, const std::array<Vec3, 3>& rows) {
    std::vector<Vec3> result;
    for (const Vec3& p : points) {
        result.push_back(add(add(scale(rows[0], p.x), scale(rows[1], p.y)), scale(rows[2], p.z)));
    }
    return result;
}

TEST(Metric, MeasuresAsIfThePointsWereMapped) {
    const PolyMesh ball = testing::sphere(12, 16, 2.0, 0.05, 7);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const NamedMetric& m : metrics()) {
        SCOPED_TRACE(m.what);
        const Metric metric(m.rows);
        const std::vector<Vec3> moved = mapped(ball.points(), m.rows);
        expectSame(surfaceDistances(ball, ball.points(), {3, 40}, 2.5, metric),
                   surfaceDistances(ball, moved, {3, 40}, 2.5));
        // The grid searches a box around the centre wide enough for the measured radius.
        const PointGrid grid(ball.points());
        for (int q = 0; q < 40; ++q) {
            const Vec3 centre{2 * unit(random), 2 * unit(random), 2 * unit(random)};
            const double radius = 1.5 * std::abs(unit(random));
            const Vec3 movedCentre = mapped({centre}, m.rows)[0];
            expectSame(grid.neighbours(centre, radius, metric),
                       volumeNeighbours(moved, movedCentre, radius));
        }
    }
}

// The straightforward answers to PointGrid's queries: a scan over all points.
std::vector<VertexDistance> neighboursByScan(const std::vector<Vec3>& points, const Vec3& centre,
                                             double radius, const Metric& metric) {
    std::vector<VertexDistance> found;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = metric.distance(points[i], centre);
        if (d <= radius) found.push_back({static_cast<int>(i), d});
    }
    return found;
}

int nearestByScan(const std::vector<Vec3>& points, const Vec3& centre, double radius,
                  const Metric& metric) {
    int best = -1;
    for (const VertexDistance& near : neighboursByScan(points, centre, radius, metric)) {
        if (best < 0 || near.distance < metric.distance(points[best], centre)) best = near.vertex;
    }
    return best;
}

// The mesh's point grid is kept while the points move; after every round of moves it must
// answer exactly as a scan of the current points.
TEST(PointGridFollowingMoves, AnswersAsAScanAfterEveryRoundOfMoves) {
    const Metric stretched(metrics()[3].rows);
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (testing::NamedMesh& c : testing::movingMeshes(28, 3)) {
        SCOPED_TRACE(c.name);
        c.mesh.pointGrid();
        bool strayed = false;
        for (const testing::MoveRound& round : testing::moveRounds()) {
            SCOPED_TRACE(round.what);
            testing::applyMoves(c.mesh, round, random);
            const PointGrid& grid = c.mesh.pointGrid();
            strayed = strayed || grid.strayCount() > 0;
            const std::vector<Vec3>& points = c.mesh.points();
            for (int q = 0; q < 60; ++q) {
                SCOPED_TRACE("query " + std::to_string(q));
                const Vec3 centre = q % 3 == 0
                                        ? points[q * 7 % points.size()]
                                        : scale(Vec3{unit(random), unit(random), unit(random)},
                                                q % 5 == 0 ? 30.0 : 1.5);
                const double radius = q % 9 == 0    ? 0.0
                                      : q % 13 == 0 ? 100.0
                                                    : 0.6 * std::abs(unit(random));
                const Metric metric = q % 2 == 0 ? Metric() : stretched;
                const auto expected = neighboursByScan(points, centre, radius, metric);
                const auto found = grid.neighbours(centre, radius, metric);
                ASSERT_EQ(found.size(), expected.size());
                for (std::size_t i = 0; i < found.size(); ++i) {
                    EXPECT_EQ(found[i].vertex, expected[i].vertex);
                    EXPECT_EQ(found[i].distance, expected[i].distance);
                }
                EXPECT_EQ(grid.nearest(centre, radius, metric),
                          nearestByScan(points, centre, radius, metric));
            }
        }
        EXPECT_TRUE(strayed) << "the grid should have been kept, its points moved between cells";
    }
}

TEST(PointGridNearest, TakesTheNearestWithinTheRadiusAndTheLowestIdOnTies) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 2, 0}, {-1, 0, 0}};
    const PointGrid grid(points);
    struct Case {
        Vec3 centre;
        double radius;
        int nearest;
    };
    const std::vector<Case> cases{
        {{0.9, 0, 0}, 0.5, 1},                           // 1 and 2 coincide: the lower id
        {{0.4, 0, 0}, 1.0, 0},   {{0.5, 0, 0}, 1.0, 0},  // 0 and 1 equally near
        {{0, 1.5, 0}, 0.5, 3},                           // on the sphere: inclusive
        {{0, 1.5, 0}, 0.49, -1}, {{-1, 0, 0}, 0.0, 4},  {{5, 5, 5}, 1.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.centre.x) + " " + std::to_string(c.radius));
        EXPECT_EQ(grid.nearest(c.centre, c.radius), c.nearest);
    }
    // Measured with a metric that stretches y by 4, point 3 lies 2 away from (0, 1.5, 0).
    const Metric stretched(std::array<Vec3, 3>{{{1, 0, 0}, {0, 4, 0}, {0, 0, 1}}});
    EXPECT_EQ(grid.nearest({0, 1.5, 0}, 1.9, stretched), -1);
    EXPECT_EQ(grid.nearest({0, 1.5, 0}, 2.0, stretched), 3);
}

TEST(VolumeDistances, ReachOtherPiecesAndTakeTheNearestSeed) {
    // The second grid lies 0.5 above the first: near in space, though another piece.
    const PolyMesh pair = twoGrids(4, {0, 0.5, 0});
    struct Case {
        const char* what;
        std::vector<int> seeds;
        double reach;
    };
    const std::vector<Case> cases{
        {"one seed in the first piece", {12}, 1.5},
        {"one seed in each piece", {0, 49}, 2.0},
        {"two seeds in one piece", {0, 24}, 1.0},
        {"zero reach", {7}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSame(volumeDistances(pair, c.seeds, c.reach),
                   straightWithin(pair.points(), c.seeds, c.reach));
    }
    EXPECT_TRUE(volumeDistances(pair, {-1, 99}, 5.0).empty());
}

TEST(VolumeDistances, FollowThePointsAfterTheyMove) {
    PolyMesh plane = testing::gridPlane(4, 4);
    ASSERT_EQ(volumeDistances(plane, {0}, 1.0).size(), 3u);
    ASSERT_TRUE(plane.setPoint(24, {0.5, 0.0, 0.5}));  // the far corner comes close to vertex 0
    const auto near = volumeDistances(plane, {0}, 1.0);
    ASSERT_EQ(near.size(), 4u);
    EXPECT_EQ(near[3].vertex, 24);
    EXPECT_NEAR(near[3].distance, std::sqrt(0.5), 1e-12);
}

}  // namespace
}  // namespace host::geometry
