#include "geometry/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "GridSizing.h"
#include "geometry/PolyMesh.h"

namespace host::geometry {
namespace {

// Plus this share of a cell, so that rounding in the cell walk never skips a listed triangle.
constexpr double kCellMargin = 1e-3;

using Axes = std::array<double, 3>;
Axes axes(const Vec3& v) {
    return {v.x, v.y, v.z};
}

Box triangleBox(const PolyMesh& mesh, int triangle) {
    const int face = mesh.triangleFace(triangle);
    Box box;
    for (int v : mesh.triangleVertices(face, mesh.triangleLocalIndex(triangle))) {
        box.include(mesh.point(v));
    }
    return box;
}

Box trianglesBox(const PolyMesh& mesh) {
    Box box;
    for (int v : mesh.faceConnects()) box.include(mesh.point(v));
    return box;
}

}  // namespace

UniformGrid::UniformGrid(const PolyMesh& mesh, const GridDivisions& divisions)
    : requested_(divisions), pointsVersion_(mesh.pointsVersion()) {
    if (mesh.triangleCount() == 0) return;
    Box bounds = trianglesBox(mesh);
    // Room for the widened triangle boxes, and a non-zero size for a mesh without extent.
    bounds.pad(kTriangleMargin * 1.25 * bounds.largestExtent() + tinyPad(bounds));
    const std::array<int, 3> cells =
        divisions.x > 0 && divisions.y > 0 && divisions.z > 0
            ? clampedDivisions({divisions.x, divisions.y, divisions.z}, kMaxDivisions)
            : automaticDivisions(bounds, mesh.triangleCount(), kMaxDivisions);
    setCells(GridBox{bounds.low, bounds.high}, cells);
    registerTriangles(mesh);
    mailbox_.assign(mesh.triangleCount(), 0u);
}

UniformGrid::UniformGrid(const std::vector<GridBox>& boxes, const GridBox& bounds,
                         const std::array<int, 3>& cells) {
    if (boxes.empty()) return;
    setCells(bounds, clampedDivisions(cells, kMaxDivisions));
    registerItems(static_cast<int>(boxes.size()), [&boxes](int i) {
        Box box;
        box.low = boxes[static_cast<std::size_t>(i)].low;
        box.high = boxes[static_cast<std::size_t>(i)].high;
        return box;
    });
    mailbox_.assign(boxes.size(), 0u);
}

void UniformGrid::setCells(const GridBox& bounds, const std::array<int, 3>& cells) {
    low_ = bounds.low;
    cellSize_ = {(bounds.high.x - bounds.low.x) / cells[0], (bounds.high.y - bounds.low.y) / cells[1],
                 (bounds.high.z - bounds.low.z) / cells[2]};
    inverseCellSize_ = {1.0 / cellSize_.x, 1.0 / cellSize_.y, 1.0 / cellSize_.z};
    std::copy(cells.begin(), cells.end(), cells_);
}

GridBox UniformGrid::cellBox(int cell) const {
    const std::array<int, 3> c{cell % cells_[0], (cell / cells_[0]) % cells_[1],
                               cell / (cells_[0] * cells_[1])};
    GridBox box;
    for (int a = 0; a < 3; ++a) {
        const double size = component(cellSize_, a);
        const double low = component(low_, a) + c[a] * size;
        (a == 0 ? box.low.x : a == 1 ? box.low.y : box.low.z) = low;
        (a == 0 ? box.high.x : a == 1 ? box.high.y : box.high.z) = low + size;
    }
    return box;
}

void UniformGrid::registerTriangles(const PolyMesh& mesh) {
    registerItems(mesh.triangleCount(), [&mesh](int t) {
        Box box = triangleBox(mesh, t);
        box.pad(kTriangleMargin * box.largestExtent());
        return box;
    });
}

// Lists each item in every cell its box, widened by a share of a cell, touches: counts per
// cell first, then the items, so that each cell's list is one run in item order.
template <class BoxOf>
void UniformGrid::registerItems(int count, BoxOf boxOf) {
    const int cellCount = cells_[0] * cells_[1] * cells_[2];
    std::vector<std::array<int, 3>> lows(static_cast<std::size_t>(count));
    std::vector<std::array<int, 3>> highs(static_cast<std::size_t>(count));
    std::vector<long long> counts(cellCount + 1, 0);
    for (int t = 0; t < count; ++t) {
        Box box = boxOf(t);
        box.pad(scale(cellSize_, kCellMargin));
        lows[t] = cellOf(box.low);
        highs[t] = cellOf(box.high);
        forEachCell(lows[t], highs[t],
                    [&](const std::array<int, 3>& c) { ++counts[cellIndex(c)]; });
    }
    long long total = 0;
    cellOffsets_.assign(cellCount + 1, 0);
    for (int c = 0; c < cellCount; ++c) {
        total += counts[c];
        if (total > std::numeric_limits<int>::max()) {
            throw std::length_error("intersection grid: too many triangle references");
        }
        cellOffsets_[c + 1] = static_cast<int>(total);
    }
    cellTriangles_.resize(static_cast<std::size_t>(total));
    std::vector<int> fill(cellOffsets_.begin(), cellOffsets_.end() - 1);
    for (int t = 0; t < count; ++t) {
        forEachCell(lows[t], highs[t],
                    [&](const std::array<int, 3>& c) { cellTriangles_[fill[cellIndex(c)]++] = t; });
    }
}

std::array<int, 3> UniformGrid::cellOf(const Vec3& p) const {
    std::array<int, 3> c{};
    for (int a = 0; a < 3; ++a) {
        const double f = (component(p, a) - component(low_, a)) * component(inverseCellSize_, a);
        c[a] = f >= 0.0 ? static_cast<int>(std::min(f, cells_[a] - 1.0)) : 0;
    }
    return c;
}

bool UniformGrid::clip(const GridRay& ray, double& tMin, double& tMax) const {
    if (cellOffsets_.empty()) return false;
    for (int a = 0; a < 3; ++a) {
        const double o = component(ray.source, a);
        const double d = component(ray.direction, a);
        const double low = component(low_, a);
        const double high = low + cells_[a] * component(cellSize_, a);
        if (d == 0.0) {
            if (o < low || o > high) return false;
            continue;
        }
        const double r = component(ray.reciprocal, a);
        double t0 = (low - o) * r;
        double t1 = (high - o) * r;
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
    }
    return tMin <= tMax;
}

bool UniformGrid::cellOnAxesContaining(const Vec3& point, std::array<int, 3>& cell) const {
    if (cellOffsets_.empty()) return false;
    const Axes p = axes(point);
    const Axes low = axes(low_);
    const Axes inverse = axes(inverseCellSize_);
    for (int a = 0; a < 3; ++a) {
        const double f = (p[a] - low[a]) * inverse[a];
        if (!(f >= 0.0 && f < cells_[a])) return false;
        cell[a] = static_cast<int>(f);
    }
    return true;
}

bool UniformGrid::cellContaining(const Vec3& point, int& cell) const {
    std::array<int, 3> c{};
    if (!cellOnAxesContaining(point, c)) return false;
    cell = cellIndex(c);
    return true;
}

// Sets the cursor in cell c at the ray's parameter t, with the parameters where the ray
// crosses the next cell boundary on each axis. Per-axis values are read into plain arrays
// once, so that the loop over the axes indexes them directly.
void UniformGrid::aim(const GridRay& ray, double t, const std::array<int, 3>& c,
                      Cursor& cursor) const {
    const Axes source = axes(ray.source);
    const Axes direction = axes(ray.direction);
    const Axes reciprocal = axes(ray.reciprocal);
    const Axes low = axes(low_);
    const Axes size = axes(cellSize_);
    for (int a = 0; a < 3; ++a) {
        cursor.cellOnAxes[a] = c[a];
        if (direction[a] == 0.0) {
            cursor.step[a] = 0;
            cursor.tNext[a] = cursor.tDelta[a] = std::numeric_limits<double>::infinity();
            continue;
        }
        cursor.step[a] = direction[a] > 0.0 ? 1 : -1;
        const int boundary = c[a] + (cursor.step[a] > 0 ? 1 : 0);
        cursor.tNext[a] = (low[a] + boundary * size[a] - source[a]) * reciprocal[a];
        cursor.tDelta[a] = size[a] * std::abs(reciprocal[a]);
    }
    cursor.cell = cellIndex(c);
    cursor.tEnter = t;
}

// The walk's first cell is the one around the ray's point at tMin when that lies in the grid;
// otherwise the ray is first clipped to the grid's box.
bool UniformGrid::firstCell(const GridRay& ray, double tMin, double tMax, Cursor& cursor) const {
    if (cellOffsets_.empty() || dot(ray.direction, ray.direction) == 0.0) return false;
    std::array<int, 3> c{};
    if (!(tMin <= tMax && cellOnAxesContaining(add(ray.source, scale(ray.direction, tMin)), c))) {
        if (!clip(ray, tMin, tMax)) return false;
        c = cellOf(add(ray.source, scale(ray.direction, tMin)));
    }
    aim(ray, tMin, c, cursor);
    cursor.tMax = tMax;
    return true;
}

bool UniformGrid::firstCellsBothWays(const GridRay& ray, double tMax, Cursor& ahead,
                                     Cursor& behind) const {
    std::array<int, 3> c{};
    if (!(0.0 <= tMax) || dot(ray.direction, ray.direction) == 0.0 ||
        !cellOnAxesContaining(ray.source, c)) {
        return false;
    }
    aim(ray, 0.0, c, ahead);
    // The walk behind leaves the same cell through the boundaries the walk ahead came in by:
    // one cell size (tDelta) before the next boundary ahead.
    behind = ahead;
    for (int a = 0; a < 3; ++a) {
        if (ahead.step[a] == 0) continue;
        behind.step[a] = -ahead.step[a];
        behind.tNext[a] = ahead.tDelta[a] - ahead.tNext[a];
    }
    ahead.tMax = behind.tMax = tMax;
    return true;
}

void UniformGrid::startQuery() const {
    ++query_;
    if (query_ == 0) {  // the stamp wrapped: old marks could look current
        std::fill(mailbox_.begin(), mailbox_.end(), 0u);
        query_ = 1;
    }
}

}  // namespace host::geometry
