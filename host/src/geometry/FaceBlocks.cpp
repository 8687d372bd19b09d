#include "geometry/FaceBlocks.h"

#include "DistinctIds.h"
#include "GridSizing.h"
#include "geometry/PolyMesh.h"

namespace host::geometry {

FaceBlocks::FaceBlocks(const PolyMesh& mesh) : faceCount_(mesh.faceCount()) {
    const int blocks = (faceCount_ + kFacesPerBlock - 1) / kFacesPerBlock;
    lows_.resize(blocks);
    highs_.resize(blocks);
    for (int b = 0; b < blocks; ++b) computeBox(mesh, b);
}

void FaceBlocks::update(const PolyMesh& mesh, const std::vector<int>& movedVertices) {
    DistinctIds stale(blockCount());
    for (int v : movedVertices) {
        for (int f : mesh.vertexFaces(v)) stale.add(f / kFacesPerBlock);
    }
    for (int block : stale.ids()) computeBox(mesh, block);
}

void FaceBlocks::computeBox(const PolyMesh& mesh, int block) {
    Box box;
    const std::vector<int>& offsets = mesh.faceOffsets();
    const std::vector<int>& connects = mesh.faceConnects();
    for (int c = offsets[firstFace(block)]; c < offsets[firstFace(block + 1)]; ++c) {
        box.include(mesh.point(connects[c]));
    }
    lows_[block] = box.low;
    highs_[block] = box.high;
}

}  // namespace host::geometry
