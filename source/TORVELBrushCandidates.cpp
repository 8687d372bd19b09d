#include "TORVELBrushCandidates.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace torvel {
namespace {

// Cell indices beyond this magnitude would not fit the key; such sets are searched linearly.
constexpr double kMaxCellIndex = 1 << 20;
// A query that would visit more cells than this (or than there are candidates) walks the list.
constexpr double kMaxCellsPerQuery = 512.0;

}  // namespace

void SymmetryCandidates::reset(const MIntArray& ids, std::vector<MPoint> positions,
                               double cellSize) {
    ids_.assign(ids.begin(), ids.end());
    positions_ = std::move(positions);
    alive_.assign(ids_.size(), 1);
    aliveCount_ = static_cast<int>(ids_.size());
    cells_.clear();
    positionOfId_.clear();
    for (int i = static_cast<int>(ids_.size()) - 1; i >= 0; --i) positionOfId_[ids_[i]] = i;

    cellSize_ = cellSize;
    hashed_ = std::isfinite(cellSize) && cellSize > 0.0;
    for (int i = 0; hashed_ && i < static_cast<int>(ids_.size()); ++i) {
        std::int64_t cell[3];
        if (!cellOf(positions_[i], cell)) {
            hashed_ = false;
            cells_.clear();
            break;
        }
        cells_[keyOf(cell)].push_back(i);
    }
}

bool SymmetryCandidates::cellOf(const MPoint& point, std::int64_t cell[3]) const {
    for (unsigned int axis = 0; axis < 3; ++axis) {
        const double index = std::floor(point[axis] / cellSize_);
        if (!(std::fabs(index) < kMaxCellIndex)) return false;
        cell[axis] = static_cast<std::int64_t>(index);
    }
    return true;
}

SymmetryCandidates::CellKey SymmetryCandidates::keyOf(const std::int64_t cell[3]) {
    const std::int64_t bias = static_cast<std::int64_t>(kMaxCellIndex) + 1;
    CellKey key = 0;
    for (int axis = 0; axis < 3; ++axis) {
        key = (key << 22) | static_cast<CellKey>(cell[axis] + bias);
    }
    return key;
}

int SymmetryCandidates::take(const MPoint& point, double tolerance) {
    bool answered = false;
    int position = hashed_ ? firstWithinHashed(point, tolerance, answered) : -1;
    if (!answered) position = firstWithinLinear(point, tolerance);
    if (position < 0) return -1;
    drop(position);
    return ids_[position];
}

int SymmetryCandidates::firstWithinLinear(const MPoint& point, double tolerance) const {
    for (int i = 0; i < static_cast<int>(ids_.size()); ++i) {
        if (alive_[i] && positions_[i].isEquivalent(point, tolerance)) return i;
    }
    return -1;
}

// The hashed search: every candidate within the tolerance lies in a cell of the box around the
// point, and the lowest list position among those that pass wins. `answered` is false when the
// box is too large or lies outside the hash, and the list must be walked instead.
int SymmetryCandidates::firstWithinHashed(const MPoint& point, double tolerance,
                                          bool& answered) const {
    const double reach = std::fabs(tolerance);
    answered = true;
    if (!(reach > 0.0)) return -1;  // isEquivalent passes nothing for a tolerance of 0 or NaN
    std::int64_t low[3];
    std::int64_t high[3];
    MPoint lowPoint = point;
    MPoint highPoint = point;
    for (unsigned int axis = 0; axis < 3; ++axis) {
        lowPoint[axis] -= reach;
        highPoint[axis] += reach;
    }
    double cellCount = 1.0;
    if (!cellOf(lowPoint, low) || !cellOf(highPoint, high)) {
        answered = false;
        return -1;
    }
    for (int axis = 0; axis < 3; ++axis) cellCount *= static_cast<double>(high[axis] - low[axis] + 1);
    if (cellCount > kMaxCellsPerQuery || cellCount > aliveCount_) {
        answered = false;
        return -1;
    }
    int best = -1;
    std::int64_t cell[3];
    for (cell[0] = low[0]; cell[0] <= high[0]; ++cell[0]) {
        for (cell[1] = low[1]; cell[1] <= high[1]; ++cell[1]) {
            for (cell[2] = low[2]; cell[2] <= high[2]; ++cell[2]) {
                const auto found = cells_.find(keyOf(cell));
                if (found == cells_.end()) continue;
                for (int i : found->second) {
                    if (best >= 0 && i >= best) break;
                    if (alive_[i] && positions_[i].isEquivalent(point, tolerance)) best = i;
                }
            }
        }
    }
    return best;
}

void SymmetryCandidates::remove(int id) {
    const auto found = positionOfId_.find(id);
    if (found != positionOfId_.end() && alive_[found->second]) drop(found->second);
}

void SymmetryCandidates::drop(int position) {
    alive_[position] = 0;
    --aliveCount_;
}

MIntArray SymmetryCandidates::remaining() const {
    MIntArray result;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (alive_[i]) result.append(ids_[i]);
    }
    return result;
}

}  // namespace torvel
