// The mirrored-side vertices of a stroke set-up that may still become mirror partners.
#pragma once

#include <maya/MIntArray.h>
#include <maya/MPoint.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace torvel {

// Candidates in list order with their object-space positions. Taking the first remaining
// candidate near a point gives exactly what a walk over the whole list would, but looks only at
// the cells of a spatial hash around the point, so that matching every vertex of a large stroke
// does not grow with the square of its size.
class SymmetryCandidates {
public:
    // Starts over with `ids` (distinct vertex ids) at `positions` (one per id). `cellSize` is
    // the hash's cell edge: about the tolerance most queries use.
    void reset(const MIntArray& ids, std::vector<MPoint> positions, double cellSize);

    // The first remaining candidate, in list order, whose position is equivalent to `point`
    // within `tolerance` (MPoint::isEquivalent); it is removed. -1 when there is none.
    int take(const MPoint& point, double tolerance);

    // Removes the remaining candidate `id`; nothing when there is none.
    void remove(int id);

    // The remaining candidates in list order.
    MIntArray remaining() const;

private:
    using CellKey = std::uint64_t;
    bool cellOf(const MPoint& point, std::int64_t cell[3]) const;
    static CellKey keyOf(const std::int64_t cell[3]);
    int firstWithinLinear(const MPoint& point, double tolerance) const;
    int firstWithinHashed(const MPoint& point, double tolerance, bool& answered) const;
    void drop(int position);

    std::vector<int> ids_;
    std::vector<MPoint> positions_;
    std::vector<char> alive_;
    int aliveCount_ = 0;
    double cellSize_ = 0.0;
    bool hashed_ = false;
    std::unordered_map<CellKey, std::vector<int>> cells_;  // list positions, ascending
    std::unordered_map<int, int> positionOfId_;
};

}  // namespace torvel
