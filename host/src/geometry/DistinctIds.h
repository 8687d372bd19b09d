// A set of ids below a bound that keeps them in first-seen order: each id is collected once,
// at the cost of a flag per possible id, without sorting.
#pragma once

#include <vector>

namespace host::geometry {

class DistinctIds {
public:
    // An empty set of ids from 0 to bound - 1.
    explicit DistinctIds(int bound) : seen_(static_cast<std::size_t>(bound), 0) {}

    // Adds an id unless it is in the set already.
    void add(int id) {
        if (seen_[id]) return;
        seen_[id] = 1;
        ids_.push_back(id);
    }
    // The ids added, each once, in the order first added.
    const std::vector<int>& ids() const { return ids_; }

private:
    std::vector<unsigned char> seen_;
    std::vector<int> ids_;
};

}  // namespace host::geometry
