#include "geometry/PolyMesh.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "DistinctIds.h"
#include "Normals.h"
#include "geometry/Distances.h"
#include "geometry/FaceBlocks.h"
#include "geometry/RefinedGrid.h"

namespace host::geometry {
namespace {

// True when the first `count` points of the two arrays differ in any bit.
bool differsBitwise(const Vec3* a, const Vec3* b, int count) {
    const std::size_t words = 3 * static_cast<std::size_t>(count);
    std::uint64_t wordA = 0;
    std::uint64_t wordB = 0;
    std::uint64_t difference = 0;
    const char* bytesA = reinterpret_cast<const char*>(a);
    const char* bytesB = reinterpret_cast<const char*>(b);
    for (std::size_t i = 0; i < words; ++i) {
        std::memcpy(&wordA, bytesA + 8 * i, 8);
        std::memcpy(&wordB, bytesB + 8 * i, 8);
        difference |= wordA ^ wordB;
    }
    return difference != 0;
}

bool samePosition(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

void validateCounts(const std::vector<int>& faceCounts, std::size_t connectCount) {
    std::size_t total = 0;
    for (std::size_t f = 0; f < faceCounts.size(); ++f) {
        if (faceCounts[f] < 3) {
            throw std::invalid_argument("face " + std::to_string(f) + " has " +
                                        std::to_string(faceCounts[f]) +
                                        " vertices (at least 3 are needed)");
        }
        total += static_cast<std::size_t>(faceCounts[f]);
    }
    if (total != connectCount) {
        throw std::invalid_argument("the face counts add up to " + std::to_string(total) +
                                    " corners but " + std::to_string(connectCount) +
                                    " face connects were given");
    }
    if (total > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
        throw std::invalid_argument("too many face corners: " + std::to_string(total));
    }
}

void validateFace(const int* v, int n, int face, int vertexCount) {
    for (int i = 0; i < n; ++i) {
        if (v[i] < 0 || v[i] >= vertexCount) {
            throw std::invalid_argument("face " + std::to_string(face) + " uses vertex " +
                                        std::to_string(v[i]) + " but the mesh has " +
                                        std::to_string(vertexCount) + " vertices");
        }
        if (v[i] == v[(i + 1) % n]) {
            throw std::invalid_argument("face " + std::to_string(face) + " repeats vertex " +
                                        std::to_string(v[i]) + " on consecutive corners");
        }
    }
}

// Exclusive prefix sums of counts: offsets[i] .. offsets[i + 1] is bucket i.
std::vector<int> offsetsFromCounts(const std::vector<int>& counts) {
    std::vector<int> offsets(counts.size() + 1, 0);
    for (std::size_t i = 0; i < counts.size(); ++i) offsets[i + 1] = offsets[i] + counts[i];
    return offsets;
}

// Removes repeated values from each (sorted) bucket of a CSR array, compacting it in place.
void uniqueBuckets(std::vector<int>& offsets, std::vector<int>& values) {
    int write = 0;
    for (std::size_t b = 0; b + 1 < offsets.size(); ++b) {
        const int first = offsets[b];
        const int last = offsets[b + 1];
        offsets[b] = write;
        for (int i = first; i < last; ++i) {
            if (i == first || values[i] != values[i - 1]) values[write++] = values[i];
        }
    }
    offsets.back() = write;
    values.resize(static_cast<std::size_t>(write));
}

// Checks one per-element array of face data: empty, or `count` entries each -1 or an index
// below `limit`.
void validateIndices(const std::vector<int>& indices, int count, std::size_t limit,
                     const char* what, const char* element) {
    if (indices.empty()) return;
    if (indices.size() != static_cast<std::size_t>(count)) {
        throw std::invalid_argument(std::string(what) + " has " + std::to_string(indices.size()) +
                                    " entries for " + std::to_string(count) + " " + element);
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < -1 || (indices[i] >= 0 && static_cast<std::size_t>(indices[i]) >= limit)) {
            throw std::invalid_argument(std::string(what) + " entry " + std::to_string(i) +
                                        " is " + std::to_string(indices[i]) + ", outside -1 .. " +
                                        std::to_string(static_cast<long long>(limit) - 1));
        }
    }
}

}  // namespace

// The topology of a mesh without points or faces, shared by every empty mesh.
const std::shared_ptr<PolyMesh::Topology>& PolyMesh::emptyTopology() {
    static const std::shared_ptr<Topology> empty = [] {
        auto topology = std::make_shared<Topology>();
        topology->faceOffsets = {0};
        topology->edgeFaceOffsets = {0};
        topology->vertexEdgeOffsets = {0};
        topology->vertexFaceOffsets = {0};
        return topology;
    }();
    return empty;
}

const std::shared_ptr<const FaceData>& PolyMesh::emptyFaceData() {
    static const std::shared_ptr<const FaceData> empty = std::make_shared<FaceData>();
    return empty;
}

PolyMesh::PolyMesh() : topology_(emptyTopology()), faceData_(emptyFaceData()) {}

PolyMesh::PolyMesh(std::vector<Vec3> points, std::vector<int> faceCounts,
                   std::vector<int> faceConnects)
    : PolyMesh(std::move(points), std::move(faceCounts), std::move(faceConnects), {}) {}

PolyMesh::PolyMesh(std::vector<Vec3> points, std::vector<int> faceCounts,
                   std::vector<int> faceConnects, const std::function<void(double)>& progress)
    : points_(std::move(points)),
      topology_(std::make_shared<Topology>()),
      faceData_(emptyFaceData()) {
    topology_->faceCounts = std::move(faceCounts);
    topology_->faceConnects = std::move(faceConnects);
    validateCounts(topology_->faceCounts, topology_->faceConnects.size());
    topology_->faceOffsets = offsetsFromCounts(topology_->faceCounts);
    for (int f = 0; f < faceCount(); ++f) {
        validateFace(topology_->faceConnects.data() + topology_->faceOffsets[f],
                     topology_->faceCounts[f], f, vertexCount());
    }
    buildTopology(progress);
}

// A copy also takes the face blocks' boxes, which are kept up to date and cost a pass over every
// face to make anew: a mesh's copy is often queried at once.
PolyMesh::PolyMesh(const PolyMesh& other)
    : points_(other.points_),
      pointsVersion_(other.pointsVersion_),
      topology_(other.topology_),
      faceData_(other.faceData_) {
    if (other.faceBlocks_) faceBlocks_ = std::make_unique<FaceBlocks>(other.faceBlocks());
}

PolyMesh& PolyMesh::operator=(const PolyMesh& other) {
    if (this != &other) *this = PolyMesh(other);
    return *this;
}

// A moved-from mesh is left empty but whole.
PolyMesh::PolyMesh(PolyMesh&& other) noexcept : PolyMesh() {
    *this = std::move(other);
}

PolyMesh& PolyMesh::operator=(PolyMesh&& other) noexcept {
    if (this == &other) return *this;
    points_ = std::exchange(other.points_, {});
    pointsVersion_ = other.pointsVersion_;
    topology_ = std::exchange(other.topology_, emptyTopology());
    faceData_ = std::exchange(other.faceData_, emptyFaceData());
    faceNormals_ = std::move(other.faceNormals_);
    vertexNormals_[0] = std::move(other.vertexNormals_[0]);
    vertexNormals_[1] = std::move(other.vertexNormals_[1]);
    faceNormalsValid_ = std::exchange(other.faceNormalsValid_, false);
    vertexNormalsValid_[0] = std::exchange(other.vertexNormalsValid_[0], false);
    vertexNormalsValid_[1] = std::exchange(other.vertexNormalsValid_[1], false);
    movedVertices_ = std::move(other.movedVertices_);
    grid_ = std::move(other.grid_);
    refinedGrid_ = std::move(other.refinedGrid_);
    pointGrid_ = std::move(other.pointGrid_);
    faceBlocks_ = std::move(other.faceBlocks_);
    return *this;
}
PolyMesh::~PolyMesh() = default;

bool operator==(const FaceData& a, const FaceData& b) {
    return a.uvs == b.uvs && a.cornerUvs == b.cornerUvs && a.groups == b.groups &&
           a.faceGroups == b.faceGroups && a.materials == b.materials &&
           a.faceMaterials == b.faceMaterials && a.faceSmoothing == b.faceSmoothing &&
           a.materialLibraries == b.materialLibraries;
}

void PolyMesh::setFaceData(FaceData data) {
    validateIndices(data.cornerUvs, cornerCount(), data.uvs.size(), "the corner texture coordinates",
                    "face corners");
    validateIndices(data.faceGroups, faceCount(), data.groups.size(), "the face groups", "faces");
    validateIndices(data.faceMaterials, faceCount(), data.materials.size(), "the face materials",
                    "faces");
    validateIndices(data.faceSmoothing, faceCount(), std::numeric_limits<int>::max(),
                    "the smoothing groups", "faces");
    for (std::size_t f = 0; f < data.faceSmoothing.size(); ++f) {
        if (data.faceSmoothing[f] < 0) {
            throw std::invalid_argument("the smoothing groups entry " + std::to_string(f) +
                                        " is negative");
        }
    }
    faceData_ = data.empty() ? emptyFaceData() : std::make_shared<const FaceData>(std::move(data));
}

bool PolyMesh::setPoints(const std::vector<Vec3>& points) {
    if (points.size() != points_.size()) return false;
    noteMovedVertices(points);
    points_ = points;
    dropDerivedGeometry();
    return true;
}

bool PolyMesh::setPoint(int vertex, const Vec3& position) {
    if (vertex < 0 || vertex >= vertexCount()) return false;
    if (!samePosition(points_[vertex], position)) noteMovedVertex(vertex);
    points_[vertex] = position;
    dropDerivedGeometry();
    return true;
}

void PolyMesh::dropDerivedGeometry() {
    ++pointsVersion_;
    grid_.reset();
    refinedGrid_.reset();
}

void PolyMesh::dropFollower(int follower) const {
    if (follower == kNormals) {
        faceNormalsValid_ = false;
        vertexNormalsValid_[0] = vertexNormalsValid_[1] = false;
    } else if (follower == kPointGrid) {
        pointGrid_.reset();
    } else {
        faceBlocks_.reset();
    }
    movedVertices_.clear(follower);
}

// Compares the positions bit for bit, a block of vertices at a time: a whole write usually
// moves few vertices, and a branch-free pass over the block finds the unchanged ones at the
// speed of reading memory. A bitwise difference counts as a move (so -0 against 0 does, and
// a NaN that stays the same NaN does not), which only ever updates a cache that was right.
void PolyMesh::noteMovedVertices(const std::vector<Vec3>& newPoints) {
    for (int start = 0; start < vertexCount(); start += kCompareBlock) {
        noteMovedBlock(newPoints.data(), start, std::min(vertexCount(), start + kCompareBlock));
    }
}

void PolyMesh::storeBlock(const Vec3* block, int start, int end) {
    Vec3* current = points_.data() + start;
    const int count = end - start;
    if (!differsBitwise(block, current, count)) return;
    // Within a changed block, runs of 16 vertices narrow the search before single vertices.
    for (int run = 0; run < count; run += 16) {
        const int runEnd = std::min(count, run + 16);
        if (!differsBitwise(block + run, current + run, runEnd - run)) continue;
        for (int i = run; i < runEnd; ++i) {
            if (!differsBitwise(block + i, current + i, 1)) continue;
            noteMovedVertex(start + i);
            current[i] = block[i];
        }
    }
}

void PolyMesh::noteMovedBlock(const Vec3* newPoints, int start, int end) {
    if (liveFollowers() == 0) return;
    if (!differsBitwise(newPoints + start, points_.data() + start, end - start)) return;
    // Within a changed block, runs of 16 vertices narrow the search before single vertices.
    for (int run = start; run < end && liveFollowers() != 0; run += 16) {
        const int runEnd = std::min(end, run + 16);
        if (!differsBitwise(newPoints + run, points_.data() + run, runEnd - run)) continue;
        for (int v = run; v < runEnd && liveFollowers() != 0; ++v) {
            if (differsBitwise(&newPoints[v], &points_[v], 1)) noteMovedVertex(v);
        }
    }
}

// Past a quarter of the mesh, catching up would cost about as much as starting anew.
void PolyMesh::noteMovedVertex(int vertex) {
    const unsigned live = liveFollowers();
    if (live == 0) return;
    movedVertices_.note(vertex, live, vertexCount());
    for (int f = 0; f < MovedVertices::kFollowers; ++f) {
        if (movedVertices_.of(f).size() > points_.size() / 4) dropFollower(f);
    }
}

// Recomputes the cached normals that the moved vertices touch: the normals of their faces,
// then the normals of every vertex of those faces.
void PolyMesh::refreshNormals() const {
    const std::vector<int>& moved = movedVertices_.of(kNormals);
    if (moved.empty()) return;
    DistinctIds faces(faceCount());
    for (int v : moved) {
        for (int f : vertexFaces(v)) faces.add(f);
    }
    DistinctIds vertices(vertexCount());
    for (int f : faces.ids()) {
        faceNormals_[f] = faceNormalOf(*this, f);
        for (int v : faceVertices(f)) vertices.add(v);
    }
    for (int slot = 0; slot < 2; ++slot) {
        if (!vertexNormalsValid_[slot]) continue;
        for (int v : vertices.ids()) {
            vertexNormals_[slot][v] = vertexNormalOf(*this, faceNormals_, v, slot == 1);
        }
    }
    movedVertices_.clear(kNormals);
}

const std::vector<Vec3>& PolyMesh::faceNormals() const {
    if (!faceNormalsValid_) {
        faceNormals_ = computeFaceNormals(*this);
        faceNormalsValid_ = true;
    }
    refreshNormals();
    return faceNormals_;
}

const std::vector<Vec3>& PolyMesh::vertexNormals(bool angleWeighted) const {
    const int slot = angleWeighted ? 1 : 0;
    const std::vector<Vec3>& faces = faceNormals();
    if (!vertexNormalsValid_[slot]) {
        vertexNormals_[slot] = computeVertexNormals(*this, faces, angleWeighted);
        vertexNormalsValid_[slot] = true;
    }
    return vertexNormals_[slot];
}

const UniformGrid& PolyMesh::intersectionGrid(const GridDivisions& divisions) const {
    if (!grid_ || !(grid_->requestedDivisions() == divisions)) {
        grid_.reset();  // release the old cells before allocating the new ones
        grid_ = std::make_unique<UniformGrid>(*this, divisions);
    }
    return *grid_;
}

// Moves the moved vertices between cells, unless so many points have strayed from the cells
// they were built in that the grid is better built anew.
const PointGrid& PolyMesh::pointGrid() const {
    if (pointGrid_) {
        for (int v : movedVertices_.of(kPointGrid)) pointGrid_->move(v, points_[v]);
        movedVertices_.clear(kPointGrid);
        if (pointGrid_->strayCount() > vertexCount() / 4) dropFollower(kPointGrid);
    }
    if (!pointGrid_) pointGrid_ = std::make_unique<PointGrid>(points_);
    return *pointGrid_;
}

void PolyMesh::dropIntersectionGrid() const {
    grid_.reset();
    refinedGrid_.reset();
}

const RefinedGrid& PolyMesh::refinedGrid() const {
    if (!refinedGrid_) refinedGrid_ = std::make_unique<RefinedGrid>(*this);
    return *refinedGrid_;
}

const FaceBlocks& PolyMesh::faceBlocks() const {
    if (faceBlocks_) {
        faceBlocks_->update(*this, movedVertices_.of(kFaceBlocks));
        movedVertices_.clear(kFaceBlocks);
    } else {
        faceBlocks_ = std::make_unique<FaceBlocks>(*this);
    }
    return *faceBlocks_;
}

const std::vector<int>& PolyMesh::vertexPieces() const {
    if (topology_->vertexPieces.size() == points_.size()) return topology_->vertexPieces;
    topology_->vertexPieces.assign(points_.size(), -1);
    std::vector<int> stack;
    int pieces = 0;
    for (int start = 0; start < vertexCount(); ++start) {
        if (topology_->vertexPieces[start] >= 0) continue;
        topology_->vertexPieces[start] = pieces;
        stack.push_back(start);
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            for (int n : vertexNeighbours(v)) {
                if (topology_->vertexPieces[n] >= 0) continue;
                topology_->vertexPieces[n] = pieces;
                stack.push_back(n);
            }
        }
        ++pieces;
    }
    return topology_->vertexPieces;
}

void PolyMesh::buildTopology(const std::function<void(double)>& progress) {
    const auto report = [&progress](double fraction) {
        if (progress) progress(fraction);
    };
    buildEdges();
    report(0.4);
    buildEdgeFaces();
    report(0.55);
    buildVertexEdges();
    report(0.7);
    buildVertexFaces();
    report(0.85);
    buildBorders();
    buildTriangles();
    report(1.0);
}

// Numbers the undirected edges in order of first appearance along the face corners without a
// hash map: corners are bucketed by their edge's lower vertex (a counting sort), each bucket is
// sorted by (upper vertex, corner), and the first corner of each run of equal pairs owns the
// edge. Walking the corners in order then hands out ids in first-seen order.
void PolyMesh::buildEdges() {
    const int corners = cornerCount();
    std::vector<int> next(corners);
    for (int f = 0; f < faceCount(); ++f) {
        for (int i = topology_->faceOffsets[f]; i < topology_->faceOffsets[f + 1]; ++i) {
            next[i] = i + 1 < topology_->faceOffsets[f + 1] ? i + 1 : topology_->faceOffsets[f];
        }
    }
    auto low = [&](int c) {
        return std::min(topology_->faceConnects[c], topology_->faceConnects[next[c]]);
    };
    auto high = [&](int c) {
        return std::max(topology_->faceConnects[c], topology_->faceConnects[next[c]]);
    };

    std::vector<int> bucketCounts(points_.size(), 0);
    for (int c = 0; c < corners; ++c) ++bucketCounts[low(c)];
    std::vector<int> bucketOffsets = offsetsFromCounts(bucketCounts);
    std::vector<int> sorted(corners);
    std::vector<int> fill(bucketOffsets.begin(), bucketOffsets.end() - 1);
    for (int c = 0; c < corners; ++c) sorted[fill[low(c)]++] = c;

    std::vector<int> owner(corners);
    for (std::size_t b = 0; b + 1 < bucketOffsets.size(); ++b) {
        auto first = sorted.begin() + bucketOffsets[b];
        auto last = sorted.begin() + bucketOffsets[b + 1];
        std::sort(first, last, [&](int a, int c) {
            return std::make_pair(high(a), a) < std::make_pair(high(c), c);
        });
        for (auto it = first; it != last; ++it) {
            owner[*it] = (it != first && high(*(it - 1)) == high(*it)) ? owner[*(it - 1)] : *it;
        }
    }

    topology_->cornerEdges.assign(corners, -1);
    topology_->edgeVertices.clear();
    for (int c = 0; c < corners; ++c) {
        if (owner[c] == c) {
            topology_->cornerEdges[c] = edgeCount();
            topology_->edgeVertices.push_back(topology_->faceConnects[c]);
            topology_->edgeVertices.push_back(topology_->faceConnects[next[c]]);
        } else {
            topology_->cornerEdges[c] = topology_->cornerEdges[owner[c]];
        }
    }
}

void PolyMesh::buildEdgeFaces() {
    std::vector<int> counts(edgeCount(), 0);
    for (int e : topology_->cornerEdges) ++counts[e];
    topology_->edgeFaceOffsets = offsetsFromCounts(counts);
    topology_->edgeFaces.assign(topology_->cornerEdges.size(), 0);
    std::vector<int> fill(topology_->edgeFaceOffsets.begin(), topology_->edgeFaceOffsets.end() - 1);
    for (int f = 0; f < faceCount(); ++f) {
        for (int e : faceEdges(f)) topology_->edgeFaces[fill[e]++] = f;
    }
    uniqueBuckets(topology_->edgeFaceOffsets,
                  topology_->edgeFaces);  // a face may use an edge twice
}

void PolyMesh::buildVertexEdges() {
    std::vector<int> counts(points_.size(), 0);
    for (int v : topology_->edgeVertices) ++counts[v];
    topology_->vertexEdgeOffsets = offsetsFromCounts(counts);
    topology_->vertexEdges.assign(topology_->edgeVertices.size(), 0);
    topology_->vertexNeighbours.assign(topology_->edgeVertices.size(), 0);
    std::vector<int> fill(topology_->vertexEdgeOffsets.begin(),
                          topology_->vertexEdgeOffsets.end() - 1);
    for (int e = 0; e < edgeCount(); ++e) {
        const int a = topology_->edgeVertices[2 * e];
        const int b = topology_->edgeVertices[2 * e + 1];
        topology_->vertexEdges[fill[a]] = e;
        topology_->vertexNeighbours[fill[a]++] = b;
        topology_->vertexEdges[fill[b]] = e;
        topology_->vertexNeighbours[fill[b]++] = a;
    }
}

void PolyMesh::buildVertexFaces() {
    std::vector<int> counts(points_.size(), 0);
    for (int v : topology_->faceConnects) ++counts[v];
    topology_->vertexFaceOffsets = offsetsFromCounts(counts);
    topology_->vertexFaces.assign(topology_->faceConnects.size(), 0);
    std::vector<int> fill(topology_->vertexFaceOffsets.begin(),
                          topology_->vertexFaceOffsets.end() - 1);
    for (int f = 0; f < faceCount(); ++f) {
        for (int v : faceVertices(f)) topology_->vertexFaces[fill[v]++] = f;
    }
    uniqueBuckets(topology_->vertexFaceOffsets,
                  topology_->vertexFaces);  // a face may pass a vertex twice
}

void PolyMesh::buildBorders() {
    topology_->borderEdges.clear();
    topology_->borderVertexFlags.assign(points_.size(), 0);
    for (int e = 0; e < edgeCount(); ++e) {
        if (!isBorderEdge(e)) continue;
        topology_->borderEdges.push_back(e);
        topology_->borderVertexFlags[topology_->edgeVertices[2 * e]] = 1;
        topology_->borderVertexFlags[topology_->edgeVertices[2 * e + 1]] = 1;
    }
    topology_->borderVertices.clear();
    for (int v = 0; v < vertexCount(); ++v) {
        if (topology_->borderVertexFlags[v]) topology_->borderVertices.push_back(v);
    }
}

void PolyMesh::buildTriangles() {
    topology_->triangleFaces.clear();
    topology_->triangleFaces.reserve(topology_->faceConnects.size() -
                                     2 * topology_->faceCounts.size());
    for (int f = 0; f < faceCount(); ++f)
        topology_->triangleFaces.insert(topology_->triangleFaces.end(),
                                        topology_->faceCounts[f] - 2, f);
}

}  // namespace host::geometry
