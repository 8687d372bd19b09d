/*
 * Turns mesh triangles into shapes for the ray test and reduces the raw hits of one query to
 * distinct crossings. Hits on neighbouring triangles at nearly the same ray parameter, as at a
 * shared edge, count as one crossing. The merge sorts hits by distance from the source, so its
 * answer does not depend on the order in which blocks or grid cells delivered them. Grid walks use
 * the reach computed here to stop without losing a hit that could change the closest crossing.
 */
#include "RayTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "geometry/PolyMesh.h"

namespace host::geometry {
namespace {

double mergeWindow(double param, double tolerance) {
    return tolerance * std::max(1.0, std::abs(param));
}

bool byFaceThenTriangle(const RayHit& a, const RayHit& b) {
    return std::tie(a.face, a.triangle) < std::tie(b.face, b.triangle);
}

bool nearestFirst(const RayHit& a, const RayHit& b) {
    return std::make_tuple(std::abs(a.param), a.face, a.triangle, a.param) <
           std::make_tuple(std::abs(b.param), b.face, b.triangle, b.param);
}

}  // namespace

TriangleShape triangleShape(const PolyMesh& mesh, int triangle) {
    const int face = mesh.triangleFace(triangle);
    const int local = mesh.triangleLocalIndex(triangle);
    const std::array<int, 3> v = mesh.triangleVertices(face, local);
    return triangleShape(face, local, mesh.point(v[0]), mesh.point(v[1]), mesh.point(v[2]));
}

TriangleShape triangleShape(int face, int local, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    TriangleShape shape;
    shape.face = face;
    shape.local = local;
    shape.corner = p0;
    shape.edge1 = sub(p1, p0);
    shape.edge2 = sub(p2, p0);
    const Vec3 n = cross(shape.edge1, shape.edge2);
    // Squared length of the unnormalised normal, four times the squared area, so it is zero for a
    // degenerate triangle.
    shape.normalSquared = dot(n, n);
    return shape;
}

bool hitTriangle(const PolyMesh& mesh, int triangle, const RayQuery& query, RayHit& hit) {
    return hitTriangle(triangleShape(mesh, triangle), query, hit);
}

std::vector<RayHit> mergeCrossings(std::vector<RayHit> raw, double tolerance) {
    std::sort(raw.begin(), raw.end(), nearestFirst);
    std::vector<RayHit> crossings;
    std::vector<char> taken(raw.size(), 0);
    for (std::size_t seed = 0; seed < raw.size(); ++seed) {
        if (taken[seed]) continue;
        const double window = mergeWindow(raw[seed].param, tolerance);
        const double reach = std::abs(raw[seed].param) + window;
        RayHit best = raw[seed];
        // The sort by absolute param lets the scan end at the reach. Hits at 2 and -2 sort side by
        // side, so the signed difference below must keep them apart.
        for (std::size_t j = seed; j < raw.size() && std::abs(raw[j].param) <= reach; ++j) {
            if (taken[j] || std::abs(raw[j].param - raw[seed].param) > window) continue;
            taken[j] = 1;
            // The lowest face and triangle represents the crossing, even when its param is not the
            // nearest of the group.
            if (byFaceThenTriangle(raw[j], best)) best = raw[j];
        }
        crossings.push_back(best);
    }
    return crossings;
}

std::optional<RayHit> closestMergedCrossing(std::vector<RayHit>& raw, double tolerance) {
    // A single hit is its own crossing: the usual answer of a ray that meets the surface once.
    if (raw.size() <= 1) return raw.empty() ? std::nullopt : std::optional<RayHit>(raw[0]);
    // Reorders the caller's vector in place.
    std::sort(raw.begin(), raw.end(), nearestFirst);
    // Which raw hits a crossing has taken: bits of one word for the usual few hits.
    std::uint64_t takenBits = 0;
    std::vector<char> takenList(raw.size() > 64 ? raw.size() : 0, 0);
    auto taken = [&](std::size_t i) {
        return raw.size() > 64 ? takenList[i] != 0 : ((takenBits >> i) & 1u) != 0;
    };
    auto take = [&](std::size_t i) {
        if (raw.size() > 64) {
            takenList[i] = 1;
        } else {
            takenBits |= std::uint64_t{1} << i;
        }
    };
    std::optional<RayHit> closest;
    for (std::size_t seed = 0; seed < raw.size(); ++seed) {
        if (taken(seed)) continue;
        const double window = mergeWindow(raw[seed].param, tolerance);
        const double reach = std::abs(raw[seed].param) + window;
        RayHit best = raw[seed];
        for (std::size_t j = seed; j < raw.size() && std::abs(raw[j].param) <= reach; ++j) {
            if (taken(j) || std::abs(raw[j].param - raw[seed].param) > window) continue;
            take(j);
            if (byFaceThenTriangle(raw[j], best)) best = raw[j];
        }
        // A later crossing can still win. With tolerance 0.1, seed 1.0 on face 5 takes 1.09 on
        // face 2 and is represented by 1.09; the separate crossing at -1.05 is then nearer.
        if (!closest || nearestFirst(best, *closest)) closest = best;
    }
    return closest;
}

double closestCrossingReach(double nearestRawParam, double tolerance) {
    // Before the first hit nothing limits the walk. Without this, a zero tolerance times infinity
    // would give NaN, and comparisons against it would fail.
    if (!std::isfinite(nearestRawParam)) return std::numeric_limits<double>::infinity();
    // A crossing started within one window of the nearest hit gathers hits up to one more
    // window away; three windows leave room for the growth of the window itself.
    return std::abs(nearestRawParam) + 3.0 * mergeWindow(nearestRawParam, tolerance);
}

std::optional<RayHit> closestCrossing(const std::vector<RayHit>& crossings) {
    if (crossings.empty()) return std::nullopt;
    return *std::min_element(crossings.begin(), crossings.end(), nearestFirst);
}

}  // namespace host::geometry
