#include "geometry/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "GridSizing.h"
#include "geometry/PolyMesh.h"

namespace host::geometry {
namespace {

// Triangles are listed in every cell their box, widened by this share of the triangle's size,
// touches: it covers hits accepted with the largest served barycentric slack (up to twice the
// slack times the size) and the rounding of the hit test.
constexpr double kTriangleMargin = 4e-3;
// Plus this share of a cell, so that rounding in the cell walk never skips a listed triangle.
constexpr double kCellMargin = 1e-3;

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
    low_ = bounds.low;
    cellSize_ = {bounds.extent(0) / cells[0], bounds.extent(1) / cells[1],
                 bounds.extent(2) / cells[2]};
    std::copy(cells.begin(), cells.end(), cells_);
    registerTriangles(mesh);
    mailbox_.assign(mesh.triangleCount(), 0u);
}

void UniformGrid::registerTriangles(const PolyMesh& mesh) {
    const int cellCount = cells_[0] * cells_[1] * cells_[2];
    std::vector<std::array<int, 3>> lows(mesh.triangleCount());
    std::vector<std::array<int, 3>> highs(mesh.triangleCount());
    std::vector<long long> counts(cellCount + 1, 0);
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        Box box = triangleBox(mesh, t);
        box.pad(kTriangleMargin * box.largestExtent());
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
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        forEachCell(lows[t], highs[t],
                    [&](const std::array<int, 3>& c) { cellTriangles_[fill[cellIndex(c)]++] = t; });
    }
}

std::array<int, 3> UniformGrid::cellOf(const Vec3& p) const {
    std::array<int, 3> c{};
    for (int a = 0; a < 3; ++a) {
        const double f = (component(p, a) - component(low_, a)) / component(cellSize_, a);
        c[a] = f >= 0.0 ? static_cast<int>(std::min(f, cells_[a] - 1.0)) : 0;
    }
    return c;
}

bool UniformGrid::clip(const Vec3& source, const Vec3& direction, double& tMin,
                       double& tMax) const {
    if (cellOffsets_.empty()) return false;
    for (int a = 0; a < 3; ++a) {
        const double o = component(source, a);
        const double d = component(direction, a);
        const double low = component(low_, a);
        const double high = low + cells_[a] * component(cellSize_, a);
        if (d == 0.0) {
            if (o < low || o > high) return false;
            continue;
        }
        double t0 = (low - o) / d;
        double t1 = (high - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
    }
    return tMin <= tMax;
}

bool UniformGrid::startCursor(const Vec3& source, const Vec3& direction, double t,
                              Cursor& cursor) const {
    if (dot(direction, direction) == 0.0) return false;
    cursor.cell = cellOf(add(source, scale(direction, t)));
    cursor.tEnter = t;
    for (int a = 0; a < 3; ++a) {
        const double o = component(source, a);
        const double d = component(direction, a);
        const double size = component(cellSize_, a);
        const double low = component(low_, a);
        cursor.step[a] = d > 0.0 ? 1 : d < 0.0 ? -1 : 0;
        if (cursor.step[a] == 0) {
            cursor.tNext[a] = cursor.tDelta[a] = std::numeric_limits<double>::infinity();
            continue;
        }
        const int boundary = cursor.cell[a] + (cursor.step[a] > 0 ? 1 : 0);
        cursor.tNext[a] = (low + boundary * size - o) / d;
        cursor.tDelta[a] = size / std::abs(d);
    }
    return true;
}

bool UniformGrid::advance(Cursor& cursor) const {
    const int a = static_cast<int>(std::min_element(cursor.tNext.begin(), cursor.tNext.end()) -
                                   cursor.tNext.begin());
    if (cursor.step[a] == 0) return false;
    cursor.cell[a] += cursor.step[a];
    if (cursor.cell[a] < 0 || cursor.cell[a] >= cells_[a]) return false;
    cursor.tEnter = cursor.tNext[a];
    cursor.tNext[a] += cursor.tDelta[a];
    return true;
}

void UniformGrid::startQuery() const {
    ++query_;
    if (query_ == 0) {  // the stamp wrapped: old marks could look current
        std::fill(mailbox_.begin(), mailbox_.end(), 0u);
        query_ = 1;
    }
}

bool UniformGrid::stamp(int triangle) const {
    if (mailbox_[triangle] == query_) return false;
    mailbox_[triangle] = query_;
    return true;
}

}  // namespace host::geometry
