#include "geometry/RayIntersection.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "RayTriangle.h"
#include "geometry/PolyMesh.h"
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

std::vector<RayHit> rawHitsByTestingAll(const PolyMesh& mesh, const RayQuery& query) {
    std::vector<RayHit> raw;
    RayHit hit;
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        if (hitTriangle(mesh, t, query, hit)) raw.push_back(hit);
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
        query.source, scale(query.direction, sign), 0.0, query.maxParam, sign > 0.0,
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
                                                            : rawHitsByTestingAll(mesh, query);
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
        return closestCrossing(mergeCrossings(rawHitsByTestingAll(mesh, query), tolerance));
    }
    std::vector<RayHit> raw;
    double nearest = std::numeric_limits<double>::infinity();
    collectNearestAlongGrid(mesh, *grid, query, 1.0, raw, nearest);
    if (testBothDirections) collectNearestAlongGrid(mesh, *grid, query, -1.0, raw, nearest);
    return closestCrossing(mergeCrossings(std::move(raw), tolerance));
}

}  // namespace host::geometry
