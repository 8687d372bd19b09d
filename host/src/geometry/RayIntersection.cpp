#include "geometry/RayIntersection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "RayTriangle.h"
#include "geometry/FaceBlocks.h"
#include "geometry/PolyMesh.h"
#include "geometry/RefinedGrid.h"
#include "geometry/UniformGrid.h"

namespace host::geometry {
namespace {

RayQuery makeQuery(const Vec3& source, const Vec3& direction, double maxParam, bool both,
                   double tolerance) {
    return RayQuery{source, direction, both ? -maxParam : 0.0, maxParam, tolerance};
}

bool usable(const UniformGrid* grid, const PolyMesh& mesh, double tolerance) {
    return grid && grid->pointsVersion() == mesh.pointsVersion() &&
           tolerance <= UniformGrid::kMaxTolerance;
}

// How far a block's box is widened for the line test, so that it holds every point where the
// triangle test can accept a hit: the barycentric slack grows a triangle about its centroid by
// up to 3 * slack times its extent; kBlockMargin of the extent covers rounding relative to the
// triangles' size; kRayMargin of the source's distance and kMagnitudeMargin of the coordinates'
// size cover rounding in the test of a ray close to a triangle's plane (down to the test's
// parallel limit), which moves the accepted crossing along the plane.
constexpr double kBlockMargin = 1e-3;
constexpr double kRayMargin = 1e-4;
constexpr double kMagnitudeMargin = 1e-6;

double blockPad(const RayQuery& query, const Vec3& low, const Vec3& high) {
    double extent = 0.0;
    double reach = 0.0;
    double magnitude = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double o = component(query.source, a);
        const double l = component(low, a);
        const double h = component(high, a);
        extent = std::max(extent, h - l);
        reach += std::max(std::abs(o - l), std::abs(o - h));
        magnitude += std::abs(o) + std::max(std::abs(l), std::abs(h));
    }
    const double slack = std::max(query.tolerance, 0.0);
    return (3.0 * slack + kBlockMargin) * extent + kRayMargin * reach +
           kMagnitudeMargin * magnitude;
}

// Whether the whole line through the query's ray (every param) may pass through the box
// widened by pad on every side. Answers yes when rounding or NaN leaves it open.
bool lineMayCross(const RayQuery& query, const Vec3& low, const Vec3& high, double pad) {
    double tNear = -std::numeric_limits<double>::infinity();
    double tFar = std::numeric_limits<double>::infinity();
    for (int a = 0; a < 3; ++a) {
        const double o = component(query.source, a);
        const double d = component(query.direction, a);
        const double l = component(low, a) - pad;
        const double h = component(high, a) + pad;
        if (d == 0.0) {
            if (o < l || o > h) return false;
            continue;
        }
        const double t0 = (l - o) / d;
        const double t1 = (h - o) / d;
        tNear = std::max(tNear, std::min(t0, t1));
        tFar = std::min(tFar, std::max(t0, t1));
    }
    return !(tNear > tFar);
}

// Tests the triangles of the face blocks whose boxes the ray's line may cross: the same raw
// hits as testing every triangle.
std::vector<RayHit> rawHitsByBlocks(const PolyMesh& mesh, const RayQuery& query) {
    const FaceBlocks& blocks = mesh.faceBlocks();
    std::vector<RayHit> raw;
    RayHit hit;
    for (int b = 0; b < blocks.blockCount(); ++b) {
        const Vec3& low = blocks.low(b);
        const Vec3& high = blocks.high(b);
        if (!lineMayCross(query, low, high, blockPad(query, low, high))) continue;
        const int last = mesh.faceTriangleOffset(blocks.firstFace(b + 1));
        for (int t = mesh.faceTriangleOffset(blocks.firstFace(b)); t < last; ++t) {
            if (hitTriangle(mesh, t, query, hit)) raw.push_back(hit);
        }
    }
    return raw;
}

std::vector<RayHit> rawHitsAlongGrid(const PolyMesh& mesh, const UniformGrid& grid,
                                     const RayQuery& query) {
    std::vector<RayHit> raw;
    RayHit hit;
    grid.walk(
        query.source, query.direction, query.minParam, query.maxParam, true,
        [](double) { return true; },
        [&](int t) {
            if (hitTriangle(mesh, t, query, hit)) raw.push_back(hit);
        });
    return raw;
}

// Walks outwards from the source in one direction (sign +1 or -1), collecting raw hits until
// the cells start beyond the reach of the nearest hit found so far (in either direction).
// The walk behind the source continues the query of the walk ahead, so that no triangle is
// tested twice.
void collectNearestAlongGrid(const PolyMesh& mesh, const UniformGrid& grid, const RayQuery& query,
                             double sign, std::vector<RayHit>& raw, double& nearest) {
    RayHit hit;
    grid.walk(
        GridRay(query.source, scale(query.direction, sign)), 0.0, query.maxParam, sign > 0.0,
        [&](double tEnter) { return tEnter <= closestCrossingReach(nearest, query.tolerance); },
        [&](int t) {
            if (!hitTriangle(mesh, t, query, hit)) return;
            raw.push_back(hit);
            nearest = std::min(nearest, std::abs(hit.param));
        });
}

void orderCrossings(std::vector<RayHit>& crossings, bool sort) {
    if (sort) {
        std::sort(crossings.begin(), crossings.end(), [](const RayHit& a, const RayHit& b) {
            return std::tie(a.param, a.face, a.triangle) < std::tie(b.param, b.face, b.triangle);
        });
    } else {
        std::sort(crossings.begin(), crossings.end(), [](const RayHit& a, const RayHit& b) {
            return std::tie(a.face, a.triangle) < std::tie(b.face, b.triangle);
        });
    }
}

}  // namespace

std::vector<RayHit> allIntersections(const PolyMesh& mesh, const Vec3& source,
                                     const Vec3& direction, double maxParam,
                                     bool testBothDirections, double tolerance, bool sort,
                                     const UniformGrid* grid) {
    const RayQuery query = makeQuery(source, direction, maxParam, testBothDirections, tolerance);
    std::vector<RayHit> raw = usable(grid, mesh, tolerance) ? rawHitsAlongGrid(mesh, *grid, query)
                                                            : rawHitsByBlocks(mesh, query);
    std::vector<RayHit> crossings = mergeCrossings(std::move(raw), tolerance);
    orderCrossings(crossings, sort);
    return crossings;
}

std::optional<RayHit> closestIntersection(const PolyMesh& mesh, const Vec3& source,
                                          const Vec3& direction, double maxParam,
                                          bool testBothDirections, double tolerance,
                                          const UniformGrid* grid) {
    const RayQuery query = makeQuery(source, direction, maxParam, testBothDirections, tolerance);
    if (!usable(grid, mesh, tolerance)) {
        return closestCrossing(mergeCrossings(rawHitsByBlocks(mesh, query), tolerance));
    }
    std::vector<RayHit> raw;
    double nearest = std::numeric_limits<double>::infinity();
    collectNearestAlongGrid(mesh, *grid, query, 1.0, raw, nearest);
    if (testBothDirections) collectNearestAlongGrid(mesh, *grid, query, -1.0, raw, nearest);
    return closestCrossing(mergeCrossings(std::move(raw), tolerance));
}

std::optional<RayHit> closestIntersectionOfEveryTriangle(const PolyMesh& mesh, const Vec3& source,
                                                         const Vec3& direction, double maxParam,
                                                         bool testBothDirections,
                                                         double tolerance) {
    const RayQuery query = makeQuery(source, direction, maxParam, testBothDirections, tolerance);
    std::vector<RayHit> raw;
    RayHit hit;
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        if (hitTriangle(mesh, t, query, hit)) raw.push_back(hit);
    }
    return closestCrossing(mergeCrossings(std::move(raw), tolerance));
}

std::optional<RayHit> closestIntersection(const PolyMesh& mesh, const Vec3& source,
                                          const Vec3& direction, double maxParam,
                                          bool testBothDirections, double tolerance,
                                          const RefinedGrid& grid) {
    if (!grid.usable() || grid.pointsVersion() != mesh.pointsVersion() ||
        !(tolerance <= UniformGrid::kMaxTolerance)) {
        return closestIntersection(mesh, source, direction, maxParam, testBothDirections,
                                   tolerance);
    }
    const RayQuery query = makeQuery(source, direction, maxParam, testBothDirections, tolerance);
    // The raw hits of one query at a time; queries come from one thread (the host's function
    // sets are not thread-safe), so the storage is kept from query to query.
    static std::vector<RayHit> raw;
    raw.clear();
    // Outwards from the source on both sides at once: the nearest crossing is usually close to
    // it on one side or the other, and once it is known both walks stop short.
    double nearest = std::numeric_limits<double>::infinity();
    double reach = nearest;
    RayHit hit;
    grid.walkOutwards(
        mesh, GridRay(source, direction), maxParam, testBothDirections,
        [&](double tEnter) { return tEnter <= reach; },
        [&](const TriangleShape& triangle) {
            if (!hitTriangle(triangle, query, hit)) return;
            raw.push_back(hit);
            if (std::abs(hit.param) < nearest) {
                nearest = std::abs(hit.param);
                reach = closestCrossingReach(nearest, tolerance);
            }
        });
    return closestMergedCrossing(raw, tolerance);
}

}  // namespace host::geometry
