// Ray-mesh intersection against the mesh's fan triangles, in the mesh's object space, in double
// precision, both face sides (no culling).
//
// The ray is source + param * direction with param in units of the direction's length (the
// direction is not normalised). A crossing through a shared edge or vertex is found by every
// triangle that touches it; hits whose params are equal within tolerance * max(1, |param|) are
// one crossing, reported by its lowest face id (then lowest triangle). Hits are grouped greedily
// from the one nearest the source outwards.
#pragma once

#include <optional>
#include <vector>

#include "geometry/Vec3.h"

namespace host::geometry {

class PolyMesh;
class RefinedGrid;
class UniformGrid;

// One fan triangle of a mesh as the ray test reads it: its face, its index within the face, its
// first corner v0, its edges from there to v[k + 1] and v[k + 2] of the face, and the squared
// length of their cross product.
struct TriangleShape {
    int face = -1;
    int local = -1;
    Vec3 corner;
    Vec3 edge1;
    Vec3 edge2;
    double normalSquared = 0.0;
};

struct RayHit {
    Vec3 point;          // source + param * direction, object space
    double param = 0.0;  // ray parameter; negative behind the source
    int face = -1;       // polygon id
    int triangle = -1;   // fan triangle index local to the face
    double bary1 = 0.0;  // weight of the triangle's second vertex, v[k + 1]
    double bary2 = 0.0;  // weight of its third vertex, v[k + 2]; v0 has 1 - bary1 - bary2
};

// Every crossing with 0 <= param <= maxParam, or |param| <= maxParam when testBothDirections.
// tolerance is the barycentric slack of the inside test (a hit just outside a triangle's edge
// still counts) and scales the merge of equal params. Sorted by ascending param when sort is
// set, otherwise ordered by face, then triangle. With a grid built over the mesh's current
// points the cells along the ray are walked instead of testing every triangle; the result is
// the same. Without a grid, with a stale one (points changed since it was built) or with a
// tolerance above UniformGrid::kMaxTolerance, the triangles of the face blocks whose boxes the
// ray's line may cross are tested (PolyMesh::faceBlocks); the result is again the same as
// testing every triangle. Empty for a zero direction.
std::vector<RayHit> allIntersections(const PolyMesh& mesh, const Vec3& source,
                                     const Vec3& direction, double maxParam,
                                     bool testBothDirections, double tolerance, bool sort,
                                     const UniformGrid* grid = nullptr);

// The crossing of allIntersections with the smallest |param| (ties: lowest face, then triangle),
// or nothing. With a grid the walk stops once no nearer crossing can follow.
std::optional<RayHit> closestIntersection(const PolyMesh& mesh, const Vec3& source,
                                          const Vec3& direction, double maxParam,
                                          bool testBothDirections, double tolerance,
                                          const UniformGrid* grid = nullptr);

// The same by the straightforward search: every triangle tested, the hits merged into
// crossings, the closest taken. What the accelerated searches must give exactly.
std::optional<RayHit> closestIntersectionOfEveryTriangle(const PolyMesh& mesh, const Vec3& source,
                                                         const Vec3& direction, double maxParam,
                                                         bool testBothDirections,
                                                         double tolerance);

// The same through a refined grid made over the mesh's current points, walked outwards from
// the source until no nearer crossing can follow. With a grid made over other points, one that
// is not usable, or a tolerance above UniformGrid::kMaxTolerance, as without a grid.
std::optional<RayHit> closestIntersection(const PolyMesh& mesh, const Vec3& source,
                                          const Vec3& direction, double maxParam,
                                          bool testBothDirections, double tolerance,
                                          const RefinedGrid& grid);

}  // namespace host::geometry
