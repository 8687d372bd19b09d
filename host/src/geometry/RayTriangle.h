// The single-triangle ray test and the merge of raw triangle hits into crossings, shared by the
// brute-force and the grid intersection paths so that both give the same answers.
#pragma once

#include <vector>

#include "geometry/RayIntersection.h"

namespace host::geometry {

// Below this sine of the angle between ray and plane a triangle counts as parallel: its hit
// param would be dominated by rounding.
constexpr double kParallelSine = 1e-10;

// One ray query: hits with minParam <= param <= maxParam count.
struct RayQuery {
    RayQuery(const Vec3& raySource, const Vec3& rayDirection, double lowest, double highest,
             double slack)
        : source(raySource),
          direction(rayDirection),
          minParam(lowest),
          maxParam(highest),
          tolerance(slack),
          parallelLimit(kParallelSine * kParallelSine * dot(rayDirection, rayDirection)) {}

    Vec3 source;
    Vec3 direction;
    double minParam;
    double maxParam;
    double tolerance;
    // The triangle test's parallel limit before the triangle's own factor, worked out once
    // per query rather than once per triangle.
    double parallelLimit;
};

// Tests one mesh-wide fan triangle (Möller-Trumbore, inclusive with the query's barycentric
// slack). Rays parallel to the triangle's plane within about 1e-10 rad and triangles without
// area miss. Fills hit and returns true on a hit in the query's param range.
bool hitTriangle(const PolyMesh& mesh, int triangle, const RayQuery& query, RayHit& hit);
// The same for a triangle whose shape is already worked out: the same answer to the last bit.
// Always inline: the grid walks test about nine triangles per query, and left to itself the
// compiler keeps the test a call.
inline bool hitTriangle(const TriangleShape& triangle, const RayQuery& query, RayHit& hit);
// A mesh-wide fan triangle's shape.
TriangleShape triangleShape(const PolyMesh& mesh, int triangle);
// The shape of a face's fan triangle with corners p0, p1, p2.
TriangleShape triangleShape(int face, int local, const Vec3& p0, const Vec3& p1, const Vec3& p2);

// Groups raw hits into crossings: taken in ascending |param| order, each hit not yet grouped
// starts a crossing that takes every ungrouped hit within tolerance * max(1, |param|) of it.
// Each crossing is represented by its member with the lowest face, then triangle. Returned in
// the order the crossings were started.
std::vector<RayHit> mergeCrossings(std::vector<RayHit> raw, double tolerance);

// The limit on |param| up to which raw hits decide every crossing that could be the closest,
// given the smallest |param| among all raw hits.
double closestCrossingReach(double nearestRawParam, double tolerance);

// The crossing with the smallest |param| (ties: lowest face, then triangle), or nothing.
std::optional<RayHit> closestCrossing(const std::vector<RayHit>& crossings);

// closestCrossing(mergeCrossings(raw, tolerance)) without making the list of crossings; raw is
// reordered.
std::optional<RayHit> closestMergedCrossing(std::vector<RayHit>& raw, double tolerance);

[[gnu::always_inline]] inline bool hitTriangle(const TriangleShape& triangle, const RayQuery& query,
                                               RayHit& hit) {
    const Vec3& e1 = triangle.edge1;
    const Vec3& e2 = triangle.edge2;
    const Vec3 pvec = cross(query.direction, e2);
    const double det = dot(e1, pvec);
    const double limit = query.parallelLimit * triangle.normalSquared;
    if (!(det * det > limit)) return false;

    const double inverse = 1.0 / det;
    const Vec3 s = sub(query.source, triangle.corner);
    const double u = dot(s, pvec) * inverse;
    const double slack = query.tolerance;
    // Written as positive tests so that NaN (from non-finite points) misses.
    if (!(u >= -slack)) return false;
    const Vec3 q = cross(s, e1);
    const double w = dot(query.direction, q) * inverse;
    if (!(w >= -slack && u + w <= 1.0 + slack)) return false;
    const double t = dot(e2, q) * inverse;
    if (!(t >= query.minParam && t <= query.maxParam)) return false;

    hit = RayHit{add(query.source, scale(query.direction, t)), t, triangle.face, triangle.local,
                 u, w};
    return true;
}

}  // namespace host::geometry
