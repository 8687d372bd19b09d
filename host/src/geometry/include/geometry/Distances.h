// Distances from selected vertices, for soft selection: along the mesh's edges (surface) or in
// a straight line (volume). Points are passed in, so the same mesh can be measured in object or
// world space; they must hold one position per vertex of the mesh.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/PolyMesh.h"
#include "geometry/Vec3.h"

namespace host::geometry {

struct VertexDistance {
    int vertex = -1;
    double distance = 0.0;
};

// Shortest edge-path length (Dijkstra over edges weighted by the distance of their end points)
// from the nearest seed, for every vertex reached within maxDistance, ascending vertex id.
// Seeds are at distance 0; ids out of range are ignored. Work and memory grow with the part of
// the mesh within reach, not with the mesh.
std::vector<VertexDistance> surfaceDistances(const PolyMesh& mesh, const std::vector<Vec3>& points,
                                             const std::vector<int>& seeds, double maxDistance);

// The same Dijkstra with per-vertex buffers kept between calls (generation-stamped, so a call
// never clears them): for many queries against meshes of one size.
class SurfaceDistanceSolver {
public:
    // As surfaceDistances.
    std::vector<VertexDistance> compute(const PolyMesh& mesh, const std::vector<Vec3>& points,
                                        const std::vector<int>& seeds, double maxDistance);

private:
    std::vector<double> distances_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t generation_ = 0;
};

// Every point within radius (inclusive) of centre in a straight line, ascending index, with its
// distance: a scan over all points.
std::vector<VertexDistance> volumeNeighbours(const std::vector<Vec3>& points, const Vec3& centre,
                                             double radius);

// A uniform spatial hash over a fixed set of points (about one cell per point) for repeated
// radius queries; it gives exactly the result of volumeNeighbours over the same points.
class PointGrid {
public:
    explicit PointGrid(const std::vector<Vec3>& points);

    // As volumeNeighbours over the points the grid was built from.
    std::vector<VertexDistance> neighbours(const Vec3& centre, double radius) const;

    int pointCount() const { return pointCount_; }

private:
    std::array<int, 3> cellOf(const Vec3& p) const;

    Vec3 low_;
    Vec3 cellSize_;
    std::array<int, 3> cells_{0, 0, 0};
    std::vector<int> cellOffsets_;
    std::vector<int> cellPoints_;      // point ids, grouped by cell
    std::vector<Vec3> cellPositions_;  // their positions, in the same order
    int pointCount_ = 0;
};

}  // namespace host::geometry
