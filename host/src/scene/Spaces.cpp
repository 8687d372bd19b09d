/*
 * Turns a path's inclusive matrix into maps between object and world space; other spaces get the
 * identity. The last world result is kept and reused while the path's nodes and the transforms
 * version stay the same. A miss overwrites it in place, so spaceMaps copies it for callers that
 * need it longer.
 */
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

const SpaceMaps* sharedSpaceMaps(const MDagPath& path, MSpace::Space space) {
    static const SpaceMaps identity;
    if (space != MSpace::kWorld) return &identity;
    static CachedMaps cache;
    const std::vector<MObject>& nodes = DagPathAccess::nodes(path);
    // Without the empty test, a path with no nodes would match the untouched cache while the
    // version is still 0.
    if (cache.version == transformsVersion() && !nodes.empty() && cache.nodes == nodes) {
        return &cache.maps;
    }
    if (!path.isValid()) return nullptr;
    const MMatrix matrix = path.inclusiveMatrix();
    const MMatrix inverse = matrix.inverse();
    cache.nodes = nodes;
    cache.version = transformsVersion();
    cache.maps.toSpace = Affine(matrix);
    cache.maps.toObject = Affine(inverse);
    // Transposing moves the inverse's translation into the column that Affine drops. A scale of 2
    // along x scales normals by 0.5 there.
    cache.maps.normalToSpace = Affine(inverse.transpose());
    return &cache.maps;
}

bool spaceMaps(const MDagPath& path, MSpace::Space space, SpaceMaps& maps) {
    const SpaceMaps* shared = sharedSpaceMaps(path, space);
    if (!shared) return false;
    maps = *shared;
    return true;
}

}  // namespace host::scene
