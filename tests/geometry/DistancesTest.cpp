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

// Surface distances on a unit quad grid run along the edges: the Manhattan distance, from the
// nearest seed.
std::vector<VertexDistance> manhattanWithin(int n, const std::vector<int>& seeds, double reach) {
    std::vector<VertexDistance> expected;
    for (int v = 0; v < (n + 1) * (n + 1); ++v) {
        double best = INFINITY;
        for (int s : seeds) {
            best = std::min(best, double(std::abs(v % (n + 1) - s % (n + 1)) +
                                         std::abs(v / (n + 1) - s / (n + 1))));
        }
        if (best <= reach) expected.push_back({v, best});
    }
    return expected;
}

void expectSame(const std::vector<VertexDistance>& actual,
                const std::vector<VertexDistance>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].vertex, expected[i].vertex) << "entry " << i;
        EXPECT_NEAR(actual[i].distance, expected[i].distance, 1e-12) << "entry " << i;
    }
}

TEST(SurfaceDistances, FollowTheEdgesFromTheNearestSeed) {
    const int n = 6;
    const PolyMesh plane = testing::gridPlane(n, n);
    struct Case {
        const char* what;
        std::vector<int> seeds;
        std::vector<int> validSeeds;
        double reach;
    };
    const std::vector<Case> cases{
        {"corner", {0}, {0}, 3.0},
        {"centre, reach between whole edges", {24}, {24}, 2.5},
        {"two seeds", {0, 48}, {0, 48}, 2.0},
        {"seed listed twice, bad ids ignored", {10, 10, 999, -1}, {10}, 1.0},
        {"zero reach", {17}, {17}, 0.0},
        {"everything", {0}, {0}, 100.0},
    };
    SurfaceDistanceSolver solver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto expected = manhattanWithin(n, c.validSeeds, c.reach);
        expectSame(surfaceDistances(plane, plane.points(), c.seeds, c.reach), expected);
        // The solver reuses its buffers: earlier calls must not leak into this one.
        expectSame(solver.compute(plane, plane.points(), c.seeds, c.reach), expected);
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

TEST(SurfaceDistances, MatchRelaxationOnAnIrregularMesh) {
    PolyMesh ball = testing::sphere(20, 28, 2.0, 0.03, 5);
    SurfaceDistanceSolver solver;
    std::mt19937 random(3);
    std::uniform_int_distribution<int> vertex(0, ball.vertexCount() - 1);
    for (int q = 0; q < 20; ++q) {
        const std::vector<int> seeds{vertex(random), vertex(random)};
        const double reach = 0.2 * (q + 1);
        SCOPED_TRACE("reach " + std::to_string(reach));
        const auto expected = relaxedDistances(ball, seeds, reach);
        expectSame(surfaceDistances(ball, ball.points(), seeds, reach), expected);
        expectSame(solver.compute(ball, ball.points(), seeds, reach), expected);
    }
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
    EXPECT_DOUBLE_EQ(far[8].distance, 8.0);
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

TEST(VolumeDistances, StayOnTheSeedsPiecesAndTakeTheNearestSeed) {
    // The second grid lies 0.5 above the first: near in space, but another piece.
    const PolyMesh pair = twoGrids(4, {0, 0.5, 0});
    const int pieceSize = 25;
    // Reference: every vertex of a seed's piece within reach of the nearest such seed.
    auto expected = [&](const std::vector<int>& seeds, double reach) {
        std::vector<VertexDistance> within;
        for (int v = 0; v < pair.vertexCount(); ++v) {
            double best = INFINITY;
            for (int s : seeds) {
                if (s / pieceSize == v / pieceSize) {
                    best = std::min(best, distance(pair.point(v), pair.point(s)));
                }
            }
            if (best <= reach) within.push_back({v, best});
        }
        return within;
    };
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
        expectSame(volumeDistances(pair, c.seeds, c.reach), expected(c.seeds, c.reach));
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
