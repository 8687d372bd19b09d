// Distances from selected vertices, for soft selection: across the mesh's faces (surface) or in
// a straight line (volume). Points are passed in, so the same mesh can be measured in object or
// world space; they must hold one position per vertex of the mesh. A Metric measures object-space
// points in another space (world) without moving every point there first.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "geometry/PolyMesh.h"
#include "geometry/Vec3.h"

namespace host::geometry {

struct VertexDistance {
    int vertex = -1;
    double distance = 0.0;
};

// How the distance between two points is measured: plainly, or as the length of their
// difference mapped by a linear map (row vectors, d * M), such as the linear part of a shape's
// world matrix, which gives world-space distances between object-space points.
class Metric {
public:
    // Plain distances.
    Metric() = default;
    // Distances through the linear map whose rows are given (the images of the unit axes).
    explicit Metric(const std::array<Vec3, 3>& rows);

    // A difference d as measured: d mapped by the linear map (d itself for plain distances).
    Vec3 mapped(const Vec3& d) const {
        if (plain_) return d;
        return add(add(scale(rows_[0], d.x), scale(rows_[1], d.y)), scale(rows_[2], d.z));
    }
    // The measured length of a difference d.
    double length(const Vec3& d) const { return geometry::length(mapped(d)); }
    // The measured distance between a and b.
    double distance(const Vec3& a, const Vec3& b) const { return length(sub(a, b)); }
    // Per axis, the largest offset along it that a point within `radius` (measured) can have:
    // the half extents of the box around that region. Infinite for a map that flattens space.
    Vec3 reach(double radius) const;

private:
    std::array<Vec3, 3> rows_{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Vec3 unitReach_{1, 1, 1};
    bool plain_ = true;
};

// Geodesic distance across the faces of the mesh (measured with `metric`) from the nearest seed,
// for every vertex reached within maxDistance, ascending vertex id: a front grown from the seeds
// in order of distance that crosses faces in straight lines (SurfaceDistances.cpp says how).
// On a flat mesh these are the straight-line distances within the surface, to rounding,
// however its quads would be split into triangles; on a curved one the front follows the
// faces as they are, crossing a convex face between any two of its corners. Seeds are at
// distance 0; ids out of range are ignored. Only faces of reached vertices are visited, so the
// work and memory grow with the part of the mesh within reach, not with the mesh.
std::vector<VertexDistance> surfaceDistances(const PolyMesh& mesh, const std::vector<Vec3>& points,
                                             const std::vector<int>& seeds, double maxDistance,
                                             const Metric& metric = Metric());

// The same propagation with per-vertex buffers kept between calls (generation-stamped, so a call
// never clears them): for many queries against meshes of one size.
class SurfaceDistanceSolver {
public:
    // As surfaceDistances.
    std::vector<VertexDistance> compute(const PolyMesh& mesh, const std::vector<Vec3>& points,
                                        const std::vector<int>& seeds, double maxDistance,
                                        const Metric& metric = Metric());

    // What the front knows of a vertex: its tentative distance, the seed it was measured from
    // and whether it has been settled (taken from the queue) at least once.
    struct FrontVertex {
        double distance = std::numeric_limits<double>::infinity();
        int seed = -1;
        bool settled = false;
    };

private:
    std::vector<FrontVertex> front_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t generation_ = 0;
};

// Every point within radius (inclusive) of centre in a straight line, ascending index, with its
// distance: a scan over all points.
std::vector<VertexDistance> volumeNeighbours(const std::vector<Vec3>& points, const Vec3& centre,
                                             double radius);

// Straight-line distances (measured with `metric`) from the nearest seed, for every vertex of
// the mesh within maxDistance of a seed, whichever connected piece it belongs to, ascending
// vertex id. Seeds are at distance 0; ids out of range are ignored. Searches the
// mesh's point grid around each seed, so the work grows with the points near the seeds.
std::vector<VertexDistance> volumeDistances(const PolyMesh& mesh, const std::vector<int>& seeds,
                                            double maxDistance, const Metric& metric = Metric());

// A uniform spatial hash over a set of points (about one cell per point at the start) for
// repeated radius queries; it gives exactly the result of volumeNeighbours over the same points.
// Points can move: each is filed under the cell of its current place, a border cell when it has
// left the box the grid was built over (queries clamp their cell ranges the same way).
class PointGrid {
public:
    explicit PointGrid(const std::vector<Vec3>& points);

    // As volumeNeighbours over the points' current places, distances measured with `metric`
    // (the centre is in the points' space).
    std::vector<VertexDistance> neighbours(const Vec3& centre, double radius,
                                           const Metric& metric = Metric()) const;
    // The point nearest to centre (measured with `metric`) within radius, the lowest id among
    // equally near ones; -1 when there is none.
    int nearest(const Vec3& centre, double radius, const Metric& metric = Metric()) const;

    // Gives point id (0 .. pointCount - 1) a new place.
    void move(int id, const Vec3& position);
    // Points filed away from the cell they were built in; each costs a little in every query
    // of its cell, so a grid with many is better built anew.
    int strayCount() const { return strayCount_; }

    int pointCount() const { return pointCount_; }

private:
    struct Stray {
        Vec3 position;
        int id = -1;
    };
    // Where a point is filed: its slot in the cells it was built in, the cell of that slot, and
    // the cell it is filed under as a stray (-1 while in its slot).
    struct Filing {
        int slot = -1;
        int home = -1;
        int strayCell = -1;
    };
    // Calls visit(id, distance) for every point within radius of centre, cell by cell.
    template <class Visit>
    void forEachWithin(const Vec3& centre, double radius, const Metric& metric, Visit visit) const;
    std::array<int, 3> cellOf(const Vec3& p) const;
    int cellIndex(const std::array<int, 3>& c) const {
        return (c[2] * cells_[1] + c[1]) * cells_[0] + c[0];
    }
    void addStray(int id, int cell, const Vec3& position);
    void removeStray(int id);

    Vec3 low_;
    Vec3 cellSize_;
    std::array<int, 3> cells_{0, 0, 0};
    std::vector<int> cellOffsets_;
    std::vector<int> cellPoints_;      // point ids grouped by cell; -1 where a point has left
    std::vector<Vec3> cellPositions_;  // their positions, in the same order
    std::vector<Filing> filings_;      // per point
    std::unordered_map<int, std::vector<Stray>> strays_;  // per cell, points that moved in
    std::vector<unsigned char> hasStrays_;                // per cell, whether strays_ has it
    int strayCount_ = 0;
    int pointCount_ = 0;
};

}  // namespace host::geometry
