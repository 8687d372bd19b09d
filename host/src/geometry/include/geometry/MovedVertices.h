// The vertices moved since each of a mesh's point-derived caches (its followers) last caught
// up, so that a cache can be brought up to date by revisiting those vertices only.
#pragma once

#include <vector>

namespace host::geometry {

class MovedVertices {
public:
    // How many followers can be tracked; follower f is bit 1 << f of a mask.
    static constexpr int kFollowers = 3;

    // Notes that a vertex of a mesh of vertexCount vertices moved, for every follower in the
    // mask that has not noted it yet.
    void note(int vertex, unsigned followers, int vertexCount) {
        if (flags_.empty()) flags_.assign(static_cast<std::size_t>(vertexCount), 0);
        const unsigned fresh = followers & ~static_cast<unsigned>(flags_[vertex]);
        if (fresh == 0) return;
        flags_[vertex] = static_cast<unsigned char>(flags_[vertex] | fresh);
        for (int f = 0; f < kFollowers; ++f) {
            if (fresh & (1u << f)) lists_[f].push_back(vertex);
        }
    }
    // The vertices noted for a follower since it was last cleared, each once, in noted order.
    const std::vector<int>& of(int follower) const { return lists_[follower]; }
    // Forgets the vertices noted for a follower.
    void clear(int follower) {
        const auto keep = static_cast<unsigned char>(~(1u << follower));
        for (int v : lists_[follower]) flags_[v] &= keep;
        lists_[follower].clear();
    }

private:
    std::vector<unsigned char> flags_;  // per vertex, the followers it is listed for
    std::vector<int> lists_[kFollowers];
};

}  // namespace host::geometry
