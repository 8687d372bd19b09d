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

geometry::Vec3 Affine::point(const geometry::Vec3& p) const {
    if (identity_) return p;
    return {p.x * m_[0][0] + p.y * m_[1][0] + p.z * m_[2][0] + m_[3][0],
            p.x * m_[0][1] + p.y * m_[1][1] + p.z * m_[2][1] + m_[3][1],
            p.x * m_[0][2] + p.y * m_[1][2] + p.z * m_[2][2] + m_[3][2]};
}

geometry::Vec3 Affine::vector(const geometry::Vec3& v) const {
    if (identity_) return v;
    return {v.x * m_[0][0] + v.y * m_[1][0] + v.z * m_[2][0],
            v.x * m_[0][1] + v.y * m_[1][1] + v.z * m_[2][1],
            v.x * m_[0][2] + v.y * m_[1][2] + v.z * m_[2][2]};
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
