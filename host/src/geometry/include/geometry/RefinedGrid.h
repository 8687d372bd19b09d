// The closest-crossing accelerator of ray queries: a coarse uniform grid over the boxes of the
// mesh's face blocks, whose cells each get a fine uniform grid of their triangles when a query
// first reaches them. Making it costs a pass over the face blocks only, so a stroke that casts
// its rays near a small part of a large mesh pays for that part alone.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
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

    // Calls visit(triangle) (TriangleShape) for the triangles listed in the fine cells that
    // the line source + t * direction crosses for 0 <= t <= maxParam, and when bothWays also for
    // -maxParam <= t <= 0: the cells on the two sides are taken alternately, the one whose walk
    // is nearer the source first, while keepGoing(|tEnter|) holds for the nearest cell either
    // side has still to visit. A triangle is visited at most once per coarse cell and query.
    template <class KeepGoing, class Visit>
    void walkOutwards(const PolyMesh& mesh, const GridRay& ray, double maxParam, bool bothWays,
                      KeepGoing keepGoing, Visit visit) const;

private:
    // One coarse cell's fine grid, made on first use.
    struct Fine {
        bool made = false;
        std::vector<TriangleShape> triangles;  // the fine grid's items
        std::unique_ptr<UniformGrid> grid;   // null when no triangle reaches the cell
        std::uint32_t query = 0;             // the query that last walked it
    };
    Fine& fine(const PolyMesh& mesh, int cell) const;

    // The walk of one side of the line: through the coarse cells, and within the current one
    // through its fine grid.
    struct Side {
        GridRay ray;
        double tMax = 0.0;
        bool coarseLeft = false;  // `coarse` is a coarse cell still to enter
        bool fineLeft = false;    // `fineCursor` is a fine cell of `current` still to visit
        // Whether `coarse` is started; the walks from the source's own cell start it only when
        // they leave that cell.
        bool coarseStarted = false;
        UniformGrid::Cursor coarse;
        UniformGrid::Cursor fineCursor;
        const Fine* current = nullptr;

        // Whether the side has no cell left to visit.
        bool done() const { return !fineLeft && !coarseLeft; }
        // Where the next cell the side visits starts (infinite when none). The fine grid of a
        // coarse cell covers the cell, so while its walk lasts the coarse cells beyond wait:
        // whatever of them the ray meets before the fine walk's next cell, it met in the fine
        // cells already visited.
        double nextEnter() const {
            if (fineLeft) return fineCursor.tEnter;
            return coarseLeft ? coarse.tEnter : std::numeric_limits<double>::infinity();
        }
    };
    void startSide(const GridRay& ray, double tMax, Side& side) const;
    // Starts both sides in the coarse cell around the source, with their fine walks in it
    // started; false when the source lies outside the grid.
    bool startBothSides(const PolyMesh& mesh, const GridRay& ray, double tMax,
                        Side (&sides)[2]) const;
    // Starts the side's coarse walk at the cell after the source's own.
    void startCoarseBeyondSource(Side& side) const;
    // The fine grid of a coarse cell, marked as reached by the current query.
    const Fine& reach(const PolyMesh& mesh, int cell) const;
    // Visits the side's current fine cell, or when its fine grid is done enters its next
    // coarse cell.
    template <class Visit>
    void stepSide(const PolyMesh& mesh, Side& side, Visit& visit) const;

    std::uint64_t pointsVersion_ = 0;
    std::unique_ptr<UniformGrid> coarse_;
    mutable std::vector<Fine> fines_;
    mutable std::uint32_t query_ = 0;
    mutable int refinedCount_ = 0;
};

template <class Visit>
void RefinedGrid::stepSide(const PolyMesh& mesh, Side& side, Visit& visit) const {
    if (side.fineLeft) {
        const std::vector<TriangleShape>& triangles = side.current->triangles;
        side.current->grid->visitNewItems(side.fineCursor.cell, [&](int item) {
            visit(triangles[static_cast<std::size_t>(item)]);
        });
        side.fineLeft = side.current->grid->nextCell(side.fineCursor);
        if (!side.fineLeft && !side.coarseStarted) startCoarseBeyondSource(side);
        return;
    }
    const Fine& cellGrid = reach(mesh, side.coarse.cell);
    side.coarseLeft = coarse_->nextCell(side.coarse);
    if (!cellGrid.grid) return;
    side.current = &cellGrid;
    side.fineLeft = cellGrid.grid->firstCell(side.ray, 0.0, side.tMax, side.fineCursor);
}

template <class KeepGoing, class Visit>
void RefinedGrid::walkOutwards(const PolyMesh& mesh, const GridRay& ray, double maxParam,
                               bool bothWays, KeepGoing keepGoing, Visit visit) const {
    if (!coarse_) return;
    if (++query_ == 0) {  // the stamp wrapped: old marks could look current
        for (Fine& each : fines_) each.query = 0;
        query_ = 1;
    }
    Side sides[2];
    if (!bothWays || !startBothSides(mesh, ray, maxParam, sides)) {
        startSide(ray, maxParam, sides[0]);
        if (bothWays) startSide(ray.reversed(), maxParam, sides[1]);
    }
    while (!sides[0].done() || !sides[1].done()) {
        Side& side = sides[1].nextEnter() < sides[0].nextEnter() ? sides[1] : sides[0];
        const double tEnter = side.nextEnter();
        if (!(tEnter <= maxParam) || !keepGoing(tEnter)) return;
        stepSide(mesh, side, visit);
    }
}

}  // namespace host::geometry
