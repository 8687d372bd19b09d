// Bounding boxes of fixed blocks of consecutive faces, in the mesh's object space: a coarse
// index that lets a ray query without an accelerator test the triangles of the blocks the ray
// can reach only. Cheap to keep up to date when a few vertices move.
#pragma once

#include <algorithm>
#include <vector>

#include "geometry/Vec3.h"

namespace host::geometry {

class PolyMesh;

class FaceBlocks {
public:
    // Faces per block; the last block holds the remainder.
    static constexpr int kFacesPerBlock = 64;

    // The boxes over the mesh's current points.
    explicit FaceBlocks(const PolyMesh& mesh);

    // Recomputes the boxes of the blocks with a face that uses any of the given vertices.
    void update(const PolyMesh& mesh, const std::vector<int>& movedVertices);

    // Number of blocks: the face count over kFacesPerBlock, rounded up.
    int blockCount() const { return static_cast<int>(lows_.size()); }
    // The faces of a block are firstFace(block) .. firstFace(block + 1) - 1.
    int firstFace(int block) const { return std::min(block * kFacesPerBlock, faceCount_); }
    // The lowest and highest coordinates of the corners of a block's faces. NaN coordinates are
    // left out: no triangle with such a corner is ever hit.
    const Vec3& low(int block) const { return lows_[block]; }
    const Vec3& high(int block) const { return highs_[block]; }

private:
    void computeBox(const PolyMesh& mesh, int block);

    int faceCount_ = 0;
    std::vector<Vec3> lows_;
    std::vector<Vec3> highs_;
};

}  // namespace host::geometry
