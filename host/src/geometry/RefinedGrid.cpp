#include "geometry/RefinedGrid.h"

#include <algorithm>
#include <cmath>

#include "GridSizing.h"
#include "RayTriangle.h"
#include "geometry/FaceBlocks.h"
#include "geometry/PolyMesh.h"

namespace host::geometry {
namespace {

// The share of a cell by which items are widened before the grids list them (as UniformGrid
// does), and fine cells per triangle of a coarse cell: a surface crossing a cube of n^3 cells
// meets about n^2 of them, so about two triangles share each fine cell it meets.
constexpr double kCellMargin = 1e-3;
constexpr int kFineCellsPerTriangle = 8;

bool finite(const Box& box) {
    for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(component(box.low, a)) || !std::isfinite(component(box.high, a))) {
            return false;
        }
    }
    return true;
}

bool overlaps(const Box& a, const GridBox& b) {
    return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y &&
           b.low.y <= a.high.y && a.low.z <= b.high.z && b.low.z <= a.high.z;
}

// A box widened by UniformGrid::kTriangleMargin of its size, as the grids list triangles.
GridBox widened(Box box) {
    box.pad(UniformGrid::kTriangleMargin * box.largestExtent());
    return GridBox{box.low, box.high};
}

}  // namespace

RefinedGrid::RefinedGrid(const PolyMesh& mesh) : pointsVersion_(mesh.pointsVersion()) {
    const FaceBlocks& blocks = mesh.faceBlocks();
    if (blocks.blockCount() == 0) return;
    // Each block is listed where any of its triangles would be: its box holds theirs, and its
    // margin is at least theirs.
    std::vector<GridBox> boxes(static_cast<std::size_t>(blocks.blockCount()));
    Box bounds;
    for (int b = 0; b < blocks.blockCount(); ++b) {
        Box box;
        box.include(blocks.low(b));
        box.include(blocks.high(b));
        boxes[static_cast<std::size_t>(b)] = widened(box);
        if (box.low.x <= box.high.x) {
            bounds.include(box.low);
            bounds.include(box.high);
        }
    }
    if (!finite(bounds) || bounds.low.x > bounds.high.x) return;
    bounds.pad(UniformGrid::kTriangleMargin * 1.25 * bounds.largestExtent() + tinyPad(bounds));
    const std::array<int, 3> cells =
        automaticDivisions(bounds, blocks.blockCount(), UniformGrid::kMaxDivisions);
    coarse_ = std::make_unique<UniformGrid>(boxes, GridBox{bounds.low, bounds.high}, cells);
    fines_.resize(static_cast<std::size_t>(coarse_->cellCount()));
}

void RefinedGrid::startSide(const GridRay& ray, double tMax, Side& side) const {
    side.ray = ray;
    side.tMax = tMax;
    side.fineLeft = false;
    side.current = nullptr;
    side.coarseStarted = true;
    side.coarseLeft = coarse_->firstCell(ray, 0.0, tMax, side.coarse);
}

bool RefinedGrid::startBothSides(const PolyMesh& mesh, const GridRay& ray, double tMax,
                                 Side (&sides)[2]) const {
    int cell = 0;
    if (!(tMax >= 0.0) || !coarse_->cellContaining(ray.source, cell)) return false;
    Side& ahead = sides[0];
    Side& behind = sides[1];
    ahead.ray = ray;
    behind.ray = ray.reversed();
    const Fine& cellGrid = reach(mesh, cell);
    for (Side* side : {&ahead, &behind}) {
        side->tMax = tMax;
        side->current = &cellGrid;
        side->fineLeft = false;
        side->coarseStarted = false;
    }
    if (cellGrid.grid) {
        if (cellGrid.grid->firstCellsBothWays(ray, tMax, ahead.fineCursor, behind.fineCursor)) {
            ahead.fineLeft = behind.fineLeft = true;
        } else {  // the source on the fine grid's border, where rounding may leave it outside
            ahead.fineLeft = cellGrid.grid->firstCell(ahead.ray, 0.0, tMax, ahead.fineCursor);
            behind.fineLeft = cellGrid.grid->firstCell(behind.ray, 0.0, tMax, behind.fineCursor);
        }
    }
    for (Side* side : {&ahead, &behind}) {
        if (!side->fineLeft) startCoarseBeyondSource(*side);
    }
    return true;
}

void RefinedGrid::startCoarseBeyondSource(Side& side) const {
    side.coarseStarted = true;
    side.coarseLeft = coarse_->firstCell(side.ray, 0.0, side.tMax, side.coarse) &&
                      coarse_->nextCell(side.coarse);
}

const RefinedGrid::Fine& RefinedGrid::reach(const PolyMesh& mesh, int cell) const {
    Fine& cellGrid = fine(mesh, cell);
    if (cellGrid.grid && cellGrid.query != query_) {
        cellGrid.query = query_;
        cellGrid.grid->startQuery();
    }
    return cellGrid;
}

// Lists the triangles of the cell's blocks whose widened boxes reach the cell in a fine grid
// over the cell.
RefinedGrid::Fine& RefinedGrid::fine(const PolyMesh& mesh, int cell) const {
    Fine& result = fines_[static_cast<std::size_t>(cell)];
    if (result.made) return result;
    result.made = true;
    ++refinedCount_;
    GridBox cellBox = coarse_->cellBox(cell);
    const Vec3 margin = scale(coarse_->cellSize(), kCellMargin);
    cellBox.low = sub(cellBox.low, margin);
    cellBox.high = add(cellBox.high, margin);

    const FaceBlocks& blocks = mesh.faceBlocks();
    std::vector<GridBox> boxes;
    const int* listed = coarse_->cellItems(cell);
    for (int i = 0; i < coarse_->cellItemCount(cell); ++i) {
        const int block = listed[i];
        const int last = mesh.faceTriangleOffset(blocks.firstFace(block + 1));
        for (int t = mesh.faceTriangleOffset(blocks.firstFace(block)); t < last; ++t) {
            const int face = mesh.triangleFace(t);
            const int local = mesh.triangleLocalIndex(t);
            const std::array<int, 3> v = mesh.triangleVertices(face, local);
            const Vec3& p0 = mesh.point(v[0]);
            const Vec3& p1 = mesh.point(v[1]);
            const Vec3& p2 = mesh.point(v[2]);
            Box box;
            box.include(p0);
            box.include(p1);
            box.include(p2);
            const GridBox reach = widened(box);
            Box widenedBox;
            widenedBox.low = reach.low;
            widenedBox.high = reach.high;
            if (!overlaps(widenedBox, cellBox)) continue;
            result.triangles.push_back(triangleShape(face, local, p0, p1, p2));
            boxes.push_back(reach);
        }
    }
    if (boxes.empty()) return result;
    Box extent;
    extent.include(cellBox.low);
    extent.include(cellBox.high);
    const std::array<int, 3> cells = automaticDivisions(
        extent, kFineCellsPerTriangle * static_cast<int>(boxes.size()), UniformGrid::kMaxDivisions);
    result.grid = std::make_unique<UniformGrid>(boxes, cellBox, cells);
    return result;
}

}  // namespace host::geometry
