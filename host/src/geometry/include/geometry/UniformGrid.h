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

// An axis-aligned box: of an item a grid lists, of the grid's bounds or of one of its cells.
struct GridBox {
    Vec3 low;
    Vec3 high;
};

// A ray as the grids walk it, with the reciprocal of its direction worked out once, so that
// the walks of one query through several grids divide nothing.
struct GridRay {
    Vec3 source;
    Vec3 direction;
    Vec3 reciprocal;  // 1 / direction, per axis (infinite where the direction is 0)

    GridRay() = default;
    GridRay(const Vec3& rayStart, const Vec3& rayDirection)
        : source(rayStart),
          direction(rayDirection),
          reciprocal{1.0 / rayDirection.x, 1.0 / rayDirection.y, 1.0 / rayDirection.z} {}
    // The same ray pointing the other way.
    GridRay reversed() const {
        GridRay ray = *this;
        ray.direction = scale(direction, -1.0);
        ray.reciprocal = scale(reciprocal, -1.0);
        return ray;
    }
};

class UniformGrid {
public:
    // Largest number of cells along one axis, automatic or explicit.
    static constexpr int kMaxDivisions = 1024;
    // Largest barycentric tolerance a grid query serves; a larger one makes the intersection
    // functions test every triangle instead.
    static constexpr double kMaxTolerance = 1e-3;
    // Triangles are listed in every cell their box, widened by this share of the triangle's
    // size, touches: it covers hits accepted with the largest served barycentric slack (up to
    // twice the slack times the size) and the rounding of the hit test.
    static constexpr double kTriangleMargin = 4e-3;

    // Builds the grid over the mesh's current points. Automatic divisions give about one cell
    // per triangle, spread over the axes in proportion to the box's extents (the cube root of
    // the triangle count per axis for a cube-shaped box); explicit ones are clamped to
    // [1, kMaxDivisions].
    UniformGrid(const PolyMesh& mesh, const GridDivisions& divisions);
    // A grid over items given by their boxes (each already widened by the caller for what the
    // item's own test accepts) with `cells` per axis (clamped to [1, kMaxDivisions]) within
    // `bounds`; items beyond the bounds are listed in the border cells. Its cells list item
    // indices into `boxes`.
    UniformGrid(const std::vector<GridBox>& boxes, const GridBox& bounds,
                const std::array<int, 3>& cells);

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
              KeepGoing keepGoing, Visit visit) const {
        walk(GridRay(source, direction), tMin, tMax, newQuery, keepGoing, visit);
    }
    template <class KeepGoing, class Visit>
    void walk(const GridRay& ray, double tMin, double tMax, bool newQuery, KeepGoing keepGoing,
              Visit visit) const;

    // Calls visit(cell, tEnter) for each cell the ray crosses for t in [tMin, tMax], in
    // ascending t, where tEnter is the ray parameter where the cell starts; stops when visit
    // returns false. Cells are numbered 0 .. cellCount() - 1.
    template <class Visit>
    void walkCells(const GridRay& ray, double tMin, double tMax, Visit visit) const;
    int cellCount() const { return cells_[0] * cells_[1] * cells_[2]; }
    // The items listed in a cell: cellItems(cell)[0 .. cellItemCount(cell) - 1].
    const int* cellItems(int cell) const { return cellTriangles_.data() + cellOffsets_[cell]; }
    int cellItemCount(int cell) const { return cellOffsets_[cell + 1] - cellOffsets_[cell]; }
    // The box of a cell.
    GridBox cellBox(int cell) const;
    // The size of a cell along each axis.
    const Vec3& cellSize() const { return cellSize_; }

    // A walk through the cells a ray crosses, one cell at a time: `cell` is the current cell
    // and `tEnter` the ray parameter where it starts.
    struct Cursor;
    // Starts a walk over the cells the ray crosses for t in [tMin, tMax], at the first of them;
    // false when it crosses none.
    bool firstCell(const GridRay& ray, double tMin, double tMax, Cursor& cursor) const;
    // Starts the walks over [0, tMax] of the ray (`ahead`) and of its reverse (`behind`) from the
    // ray's source; false, with neither started, when the source lies outside the grid.
    bool firstCellsBothWays(const GridRay& ray, double tMax, Cursor& ahead, Cursor& behind) const;
    // The cell around a point, as firstCell finds it for a walk that starts there; false when
    // the point lies outside the grid.
    bool cellContaining(const Vec3& point, int& cell) const;
    // Moves the walk to the next cell; false when there is none within the walk's range.
    // Inline, as the walks take it once per cell.
    inline bool nextCell(Cursor& cursor) const;
    // Starts a query: calls visit(item) for the items of a cell that the query has not visited
    // yet (visitNewItems), so that an item listed in several cells is visited once.
    void startQuery() const;
    template <class Visit>
    void visitNewItems(int cell, Visit visit) const {
        for (int i = cellOffsets_[cell]; i < cellOffsets_[cell + 1]; ++i) {
            if (stamp(cellTriangles_[i])) visit(cellTriangles_[i]);
        }
    }

private:
    void registerTriangles(const PolyMesh& mesh);
    template <class BoxOf>
    void registerItems(int count, BoxOf boxOf);
    void setCells(const GridBox& bounds, const std::array<int, 3>& cells);
    std::array<int, 3> cellOf(const Vec3& p) const;
    bool cellOnAxesContaining(const Vec3& point, std::array<int, 3>& cell) const;
    void aim(const GridRay& ray, double t, const std::array<int, 3>& c, Cursor& cursor) const;
    int cellIndex(const std::array<int, 3>& c) const {
        return (c[2] * cells_[1] + c[1]) * cells_[0] + c[0];
    }
    bool clip(const GridRay& ray, double& tMin, double& tMax) const;
    // Marks an item as visited by the current query; false when it was already.
    bool stamp(int item) const {
        std::uint32_t& mark = mailbox_[static_cast<std::size_t>(item)];
        if (mark == query_) return false;
        mark = query_;
        return true;
    }

    GridDivisions requested_;
    std::uint64_t pointsVersion_ = 0;
    Vec3 low_;
    Vec3 cellSize_;
    Vec3 inverseCellSize_;
    int cells_[3] = {0, 0, 0};
    std::vector<int> cellOffsets_;
    std::vector<int> cellTriangles_;
    mutable std::vector<std::uint32_t> mailbox_;
    mutable std::uint32_t query_ = 0;
};

struct UniformGrid::Cursor {
    int cell = 0;
    double tEnter = 0.0;
    double tMax = 0.0;
    std::array<int, 3> cellOnAxes;
    std::array<int, 3> step;
    std::array<double, 3> tNext;
    std::array<double, 3> tDelta;
};

inline bool UniformGrid::nextCell(Cursor& cursor) const {
    const std::array<double, 3>& t = cursor.tNext;
    const int a = t[0] <= t[1] ? (t[0] <= t[2] ? 0 : 2) : (t[1] <= t[2] ? 1 : 2);
    if (cursor.step[a] == 0) return false;
    const int c = cursor.cellOnAxes[a] + cursor.step[a];
    if (c < 0 || c >= cells_[a]) return false;
    cursor.cellOnAxes[a] = c;
    cursor.cell = cellIndex(cursor.cellOnAxes);
    cursor.tEnter = t[a];
    cursor.tNext[a] += cursor.tDelta[a];
    return cursor.tEnter <= cursor.tMax;
}

template <class KeepGoing, class Visit>
void UniformGrid::walk(const GridRay& ray, double tMin, double tMax, bool newQuery,
                       KeepGoing keepGoing, Visit visit) const {
    if (newQuery) startQuery();
    walkCells(ray, tMin, tMax, [&](int cell, double tEnter) {
        if (!keepGoing(tEnter)) return false;
        visitNewItems(cell, visit);
        return true;
    });
}

template <class Visit>
void UniformGrid::walkCells(const GridRay& ray, double tMin, double tMax, Visit visit) const {
    Cursor cursor;
    if (!firstCell(ray, tMin, tMax, cursor)) return;
    do {
        if (!visit(cursor.cell, cursor.tEnter)) return;
    } while (nextCell(cursor));
}

}  // namespace host::geometry
