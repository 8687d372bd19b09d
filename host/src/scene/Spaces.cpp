#include "Spaces.h"

#include <cstdint>
#include <vector>

#include "Access.h"
#include "SceneGraph.h"

namespace host::scene {

Affine::Affine(const MMatrix& matrix) {
    identity_ = true;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            m_[row][col] = matrix[row][col];
            const double expected = row == col ? 1.0 : 0.0;
            if (m_[row][col] != expected) identity_ = false;
        }
    }
}

namespace {

// The maps of the path asked for last; per-vertex queries ask for the same path many times.
struct CachedMaps {
    std::vector<MObject> nodes;
    std::uint64_t version = 0;
    SpaceMaps maps;
};

}  // namespace

bool spaceMaps(const MDagPath& path, MSpace::Space space, SpaceMaps& maps) {
    maps = SpaceMaps();
    if (space != MSpace::kWorld) return true;
    static CachedMaps cache;
    const std::vector<MObject>& nodes = DagPathAccess::nodes(path);
    if (cache.version == transformsVersion() && !nodes.empty() && cache.nodes == nodes) {
        maps = cache.maps;
        return true;
    }
    if (!path.isValid()) return false;
    const MMatrix matrix = path.inclusiveMatrix();
    const MMatrix inverse = matrix.inverse();
    maps.toSpace = Affine(matrix);
    maps.toObject = Affine(inverse);
    maps.normalToSpace = Affine(inverse.transpose());
    cache = CachedMaps{nodes, transformsVersion(), maps};
    return true;
}

}  // namespace host::scene
