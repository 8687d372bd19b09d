// The closest-crossing accelerator of ray queries: a coarse uniform grid over the boxes of the
// mesh's face blocks, whose cells each get a fine uniform grid of their triangles when a query
// first reaches them. Making it costs a pass over the face blocks only, so a stroke that casts
// its rays near a small part of a large mesh pays for that part alone.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/RayIntersection.h"
#include "geometry/UniformGrid.h"

namespace host::geometry {

class PolyMesh;

class RefinedGrid {
public:
    // The coarse grid over the mesh's current points (through PolyMesh::faceBlocks).
    explicit RefinedGrid(const PolyMesh& mesh);

    // The mesh's points version the grid was made from.
    std::uint64_t pointsVersion() const { return pointsVersion_; }
    // False when the mesh's extent is not finite; queries then test the face blocks instead.
    bool usable() const { return coarse_ != nullptr; }
    // How many coarse cells have their fine grid made.
    int refinedCells() const { return refinedCount_; }

    // Calls visit(triangle) (TriangleCorners) for the triangles listed in the fine cells that the ray
    // source + t * direction crosses for t in [tMin, tMax], cell by cell in ascending t, while
    // keepGoing(tEnter) holds for the cell's entry parameter. A triangle is visited at most once
    // per coarse cell and query; newQuery false continues the previous walk's query.
    template <class KeepGoing, class Visit>
    void walk(const PolyMesh& mesh, const GridRay& ray, double tMin, double tMax, bool newQuery,
              KeepGoing keepGoing, Visit visit) const;

    // The ray parameter of about one coarse cell along `direction`: how far a query looks both
    // ways before it looks farther.
    double nearReach(const Vec3& direction) const {
        return smallestCell_ / std::sqrt(dot(direction, direction));
    }

private:
    // One coarse cell's fine grid, made on first use.
    struct Fine {
        bool made = false;
        std::vector<TriangleCorners> triangles;  // the fine grid's items
        std::unique_ptr<UniformGrid> grid;   // null when no triangle reaches the cell
        std::uint32_t query = 0;             // the query that last walked it
    };
    Fine& fine(const PolyMesh& mesh, int cell) const;

    std::uint64_t pointsVersion_ = 0;
    std::unique_ptr<UniformGrid> coarse_;
    double smallestCell_ = 0.0;
    mutable std::vector<Fine> fines_;
    mutable std::uint32_t query_ = 0;
    mutable int refinedCount_ = 0;
};

template <class KeepGoing, class Visit>
void RefinedGrid::walk(const PolyMesh& mesh, const GridRay& ray, double tMin, double tMax,
                       bool newQuery, KeepGoing keepGoing, Visit visit) const {
    if (!coarse_) return;
    if (newQuery && ++query_ == 0) {  // the stamp wrapped: old marks could look current
        for (Fine& each : fines_) each.query = 0;
        query_ = 1;
    }
    const auto walkFine = [&](int cell) {
        Fine& cellGrid = fine(mesh, cell);
        if (!cellGrid.grid) return;
        const bool fresh = cellGrid.query != query_;
        cellGrid.query = query_;
        const std::vector<TriangleCorners>& triangles = cellGrid.triangles;
        cellGrid.grid->walk(ray, tMin, tMax, fresh, keepGoing, [&](int item) {
            visit(triangles[static_cast<std::size_t>(item)]);
        });
    };
    // The coarse cell around the start needs no walk of the coarse grid to be found; most
    // queries end inside it.
    double from = tMin;
    int start = 0;
    double exit = 0.0;
    if (coarse_->cellAround(ray, tMin, start, exit)) {
        if (!keepGoing(tMin)) return;
        walkFine(start);
        if (!(exit < tMax)) return;
        from = std::max(tMin, exit);
    }
    coarse_->walkCells(ray, from, tMax, [&](int cell, double tEnter) {
        if (!keepGoing(tEnter)) return false;
        walkFine(cell);
        return true;
    });
}

}  // namespace host::geometry
