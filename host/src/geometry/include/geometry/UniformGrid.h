// A uniform-grid accelerator for ray queries against a mesh's fan triangles: the triangles'
// bounding box divided into cells, each listing the triangles that may touch it. A query walks
// the cells along the ray (3D-DDA) and tests each listed triangle once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/Vec3.h"

namespace host::geometry {

class PolyMesh;

// Cells per axis; a zero or negative value on any axis asks for the automatic resolution.
struct GridDivisions {
    int x = 0;
    int y = 0;
    int z = 0;
};

inline bool operator==(const GridDivisions& a, const GridDivisions& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

class UniformGrid {
public:
    // Largest number of cells along one axis, automatic or explicit.
    static constexpr int kMaxDivisions = 1024;
    // Largest barycentric tolerance a grid query serves; a larger one makes the intersection
    // functions test every triangle instead.
    static constexpr double kMaxTolerance = 1e-3;

    // Builds the grid over the mesh's current points. Automatic divisions give about one cell
    // per triangle, spread over the axes in proportion to the box's extents (the cube root of
    // the triangle count per axis for a cube-shaped box); explicit ones are clamped to
    // [1, kMaxDivisions].
    UniformGrid(const PolyMesh& mesh, const GridDivisions& divisions);

    // The divisions that were asked for, and those in use.
    const GridDivisions& requestedDivisions() const { return requested_; }
    std::array<int, 3> divisions() const { return {cells_[0], cells_[1], cells_[2]}; }
    // The mesh's points version the grid was built from.
    std::uint64_t pointsVersion() const { return pointsVersion_; }

    // Calls visit(triangle) once per triangle listed in the cells the ray source + t * direction
    // crosses for t in [tMin, tMax], cell by cell in ascending t. Before each cell it calls
    // keepGoing(tEnter), the ray parameter where the cell starts; the walk stops when that
    // returns false. Triangle ids are mesh-wide (see PolyMesh::triangleFace). With newQuery
    // false the walk continues the previous one's query: triangles it visited are skipped.
    template <class KeepGoing, class Visit>
    void walk(const Vec3& source, const Vec3& direction, double tMin, double tMax, bool newQuery,
              KeepGoing keepGoing, Visit visit) const;

private:
    struct Cursor;
    void registerTriangles(const PolyMesh& mesh);
    std::array<int, 3> cellOf(const Vec3& p) const;
    int cellIndex(const std::array<int, 3>& c) const {
        return (c[2] * cells_[1] + c[1]) * cells_[0] + c[0];
    }
    bool clip(const Vec3& source, const Vec3& direction, double& tMin, double& tMax) const;
    bool startCursor(const Vec3& source, const Vec3& direction, double t, Cursor& cursor) const;
    bool advance(Cursor& cursor) const;
    void startQuery() const;
    bool stamp(int triangle) const;

    GridDivisions requested_;
    std::uint64_t pointsVersion_ = 0;
    Vec3 low_;
    Vec3 cellSize_;
    int cells_[3] = {0, 0, 0};
    std::vector<int> cellOffsets_;
    std::vector<int> cellTriangles_;
    mutable std::vector<std::uint32_t> mailbox_;
    mutable std::uint32_t query_ = 0;
};

struct UniformGrid::Cursor {
    std::array<int, 3> cell;
    std::array<int, 3> step;
    std::array<double, 3> tNext;
    std::array<double, 3> tDelta;
    double tEnter = 0.0;
};

template <class KeepGoing, class Visit>
void UniformGrid::walk(const Vec3& source, const Vec3& direction, double tMin, double tMax,
                       bool newQuery, KeepGoing keepGoing, Visit visit) const {
    if (newQuery) startQuery();
    Cursor cursor;
    if (!clip(source, direction, tMin, tMax) || !startCursor(source, direction, tMin, cursor))
        return;
    do {
        if (!keepGoing(cursor.tEnter)) return;
        const int cell = cellIndex(cursor.cell);
        for (int i = cellOffsets_[cell]; i < cellOffsets_[cell + 1]; ++i) {
            if (stamp(cellTriangles_[i])) visit(cellTriangles_[i]);
        }
    } while (advance(cursor) && cursor.tEnter <= tMax);
}

}  // namespace host::geometry
