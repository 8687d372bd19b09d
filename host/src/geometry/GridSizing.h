// Axis-aligned boxes and the choice of cell counts, shared by the uniform grids over triangles
// and over points.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "geometry/Vec3.h"

namespace host::geometry {

struct Box {
    Vec3 low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::infinity()};
    Vec3 high{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity()};

    void include(const Vec3& p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // Widens the box by the same amount on every side.
    void pad(double amount) { pad(Vec3{amount, amount, amount}); }
    // Widens the box by amount.x along x on both sides, and so on.
    void pad(const Vec3& amount) {
        low = sub(low, amount);
        high = add(high, amount);
    }
    double extent(int axis) const { return component(high, axis) - component(low, axis); }
    double largestExtent() const { return std::max({extent(0), extent(1), extent(2)}); }
};

// A padding that gives a box without extent (a single point) a small, non-zero size relative to
// the magnitude of its coordinates.
inline double tinyPad(const Box& box) {
    double magnitude = 1.0;
    for (int a = 0; a < 3; ++a) {
        magnitude = std::max(
            {magnitude, std::abs(component(box.low, a)), std::abs(component(box.high, a))});
    }
    return 1e-9 * magnitude;
}

// Most cells a grid may have (the cell offsets alone take 4 bytes per cell).
constexpr long long kMaxCells = 1LL << 24;

// Explicit cell counts limited to [1, maxDivisions] per axis and kMaxCells in all: the largest
// count is halved until they fit.
inline std::array<int, 3> clampedDivisions(const std::array<int, 3>& asked, int maxDivisions) {
    std::array<int, 3> cells{std::clamp(asked[0], 1, maxDivisions),
                             std::clamp(asked[1], 1, maxDivisions),
                             std::clamp(asked[2], 1, maxDivisions)};
    while (1LL * cells[0] * cells[1] * cells[2] > kMaxCells) {
        int& largest = *std::max_element(cells.begin(), cells.end());
        largest = (largest + 1) / 2;
    }
    return cells;
}

// About one cell per item: cubic cells over the axes along which the box really extends (a flat
// box gets one layer), so a cube-shaped box gets the cube root of the item count per axis.
inline std::array<int, 3> automaticDivisions(const Box& box, int itemCount, int maxDivisions) {
    const double largest = box.largestExtent();
    double volume = 1.0;
    int activeAxes = 0;
    for (int a = 0; a < 3; ++a) {
        if (box.extent(a) > 0.05 * largest) {
            volume *= box.extent(a);
            ++activeAxes;
        }
    }
    std::array<int, 3> cells{1, 1, 1};
    if (activeAxes == 0 || itemCount <= 1) return cells;
    const double cellSize = std::pow(volume / itemCount, 1.0 / activeAxes);
    for (int a = 0; a < 3; ++a) {
        if (box.extent(a) <= 0.05 * largest) continue;
        const double count = std::round(box.extent(a) / cellSize);
        cells[a] = static_cast<int>(std::clamp(count, 1.0, static_cast<double>(maxDivisions)));
    }
    return clampedDivisions(cells, maxDivisions);
}

// Calls visit(cell) for every cell of the block from low to high (inclusive).
template <class Visit>
void forEachCell(const std::array<int, 3>& low, const std::array<int, 3>& high, Visit visit) {
    std::array<int, 3> c{};
    for (c[2] = low[2]; c[2] <= high[2]; ++c[2]) {
        for (c[1] = low[1]; c[1] <= high[1]; ++c[1]) {
            for (c[0] = low[0]; c[0] <= high[0]; ++c[0]) visit(c);
        }
    }
}

}  // namespace host::geometry
