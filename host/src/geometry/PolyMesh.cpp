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

}  // namespace

PolyMesh::PolyMesh()
    : faceOffsets_{0}, edgeFaceOffsets_{0}, vertexEdgeOffsets_{0}, vertexFaceOffsets_{0} {}

PolyMesh::PolyMesh(std::vector<Vec3> points, std::vector<int> faceCounts,
                   std::vector<int> faceConnects)
    : PolyMesh(std::move(points), std::move(faceCounts), std::move(faceConnects), {}) {}

PolyMesh::PolyMesh(std::vector<Vec3> points, std::vector<int> faceCounts,
                   std::vector<int> faceConnects, const std::function<void(double)>& progress)
    : points_(std::move(points)),
      faceCounts_(std::move(faceCounts)),
      faceConnects_(std::move(faceConnects)) {
    validateCounts(faceCounts_, faceConnects_.size());
    faceOffsets_ = offsetsFromCounts(faceCounts_);
    for (int f = 0; f < faceCount(); ++f) {
        validateFace(faceConnects_.data() + faceOffsets_[f], faceCounts_[f], f, vertexCount());
    }
    buildTopology(progress);
}

PolyMesh::PolyMesh(const PolyMesh& other)
    : points_(other.points_),
      pointsVersion_(other.pointsVersion_),
      faceCounts_(other.faceCounts_),
      faceConnects_(other.faceConnects_),
      faceOffsets_(other.faceOffsets_),
      cornerEdges_(other.cornerEdges_),
      edgeVertices_(other.edgeVertices_),
      edgeFaceOffsets_(other.edgeFaceOffsets_),
      edgeFaces_(other.edgeFaces_),
      vertexEdgeOffsets_(other.vertexEdgeOffsets_),
      vertexEdges_(other.vertexEdges_),
      vertexNeighbours_(other.vertexNeighbours_),
      vertexFaceOffsets_(other.vertexFaceOffsets_),
      vertexFaces_(other.vertexFaces_),
      borderEdges_(other.borderEdges_),
      borderVertices_(other.borderVertices_),
      borderVertexFlags_(other.borderVertexFlags_),
      triangleFaces_(other.triangleFaces_),
      vertexPieces_(other.vertexPieces_) {}

PolyMesh& PolyMesh::operator=(const PolyMesh& other) {
    if (this != &other) *this = PolyMesh(other);
    return *this;
}

PolyMesh::PolyMesh(PolyMesh&&) noexcept = default;
PolyMesh& PolyMesh::operator=(PolyMesh&&) noexcept = default;
PolyMesh::~PolyMesh() = default;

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
}

unsigned PolyMesh::liveFollowers() const {
    return (faceNormalsValid_ ? 1u << kNormals : 0u) | (pointGrid_ ? 1u << kPointGrid : 0u) |
           (faceBlocks_ ? 1u << kFaceBlocks : 0u);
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
        noteMovedBlock(newPoints, start, std::min(vertexCount(), start + kCompareBlock));
    }
}

void PolyMesh::noteMovedBlock(const std::vector<Vec3>& newPoints, int start, int end) {
    if (liveFollowers() == 0) return;
    if (!differsBitwise(newPoints.data() + start, points_.data() + start, end - start)) return;
    for (int v = start; v < end && liveFollowers() != 0; ++v) {
        if (differsBitwise(&newPoints[v], &points_[v], 1)) noteMovedVertex(v);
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
    if (vertexPieces_.size() == points_.size()) return vertexPieces_;
    vertexPieces_.assign(points_.size(), -1);
    std::vector<int> stack;
    int pieces = 0;
    for (int start = 0; start < vertexCount(); ++start) {
        if (vertexPieces_[start] >= 0) continue;
        vertexPieces_[start] = pieces;
        stack.push_back(start);
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            for (int n : vertexNeighbours(v)) {
                if (vertexPieces_[n] >= 0) continue;
                vertexPieces_[n] = pieces;
                stack.push_back(n);
            }
        }
        ++pieces;
    }
    return vertexPieces_;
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
        for (int i = faceOffsets_[f]; i < faceOffsets_[f + 1]; ++i) {
            next[i] = i + 1 < faceOffsets_[f + 1] ? i + 1 : faceOffsets_[f];
        }
    }
    auto low = [&](int c) { return std::min(faceConnects_[c], faceConnects_[next[c]]); };
    auto high = [&](int c) { return std::max(faceConnects_[c], faceConnects_[next[c]]); };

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

    cornerEdges_.assign(corners, -1);
    edgeVertices_.clear();
    for (int c = 0; c < corners; ++c) {
        if (owner[c] == c) {
            cornerEdges_[c] = edgeCount();
            edgeVertices_.push_back(faceConnects_[c]);
            edgeVertices_.push_back(faceConnects_[next[c]]);
        } else {
            cornerEdges_[c] = cornerEdges_[owner[c]];
        }
    }
}

void PolyMesh::buildEdgeFaces() {
    std::vector<int> counts(edgeCount(), 0);
    for (int e : cornerEdges_) ++counts[e];
    edgeFaceOffsets_ = offsetsFromCounts(counts);
    edgeFaces_.assign(cornerEdges_.size(), 0);
    std::vector<int> fill(edgeFaceOffsets_.begin(), edgeFaceOffsets_.end() - 1);
    for (int f = 0; f < faceCount(); ++f) {
        for (int e : faceEdges(f)) edgeFaces_[fill[e]++] = f;
    }
    uniqueBuckets(edgeFaceOffsets_, edgeFaces_);  // a face may use an edge twice
}

void PolyMesh::buildVertexEdges() {
    std::vector<int> counts(points_.size(), 0);
    for (int v : edgeVertices_) ++counts[v];
    vertexEdgeOffsets_ = offsetsFromCounts(counts);
    vertexEdges_.assign(edgeVertices_.size(), 0);
    vertexNeighbours_.assign(edgeVertices_.size(), 0);
    std::vector<int> fill(vertexEdgeOffsets_.begin(), vertexEdgeOffsets_.end() - 1);
    for (int e = 0; e < edgeCount(); ++e) {
        const int a = edgeVertices_[2 * e];
        const int b = edgeVertices_[2 * e + 1];
        vertexEdges_[fill[a]] = e;
        vertexNeighbours_[fill[a]++] = b;
        vertexEdges_[fill[b]] = e;
        vertexNeighbours_[fill[b]++] = a;
    }
}

void PolyMesh::buildVertexFaces() {
    std::vector<int> counts(points_.size(), 0);
    for (int v : faceConnects_) ++counts[v];
    vertexFaceOffsets_ = offsetsFromCounts(counts);
    vertexFaces_.assign(faceConnects_.size(), 0);
    std::vector<int> fill(vertexFaceOffsets_.begin(), vertexFaceOffsets_.end() - 1);
    for (int f = 0; f < faceCount(); ++f) {
        for (int v : faceVertices(f)) vertexFaces_[fill[v]++] = f;
    }
    uniqueBuckets(vertexFaceOffsets_, vertexFaces_);  // a face may pass a vertex twice
}

void PolyMesh::buildBorders() {
    borderEdges_.clear();
    borderVertexFlags_.assign(points_.size(), 0);
    for (int e = 0; e < edgeCount(); ++e) {
        if (!isBorderEdge(e)) continue;
        borderEdges_.push_back(e);
        borderVertexFlags_[edgeVertices_[2 * e]] = 1;
        borderVertexFlags_[edgeVertices_[2 * e + 1]] = 1;
    }
    borderVertices_.clear();
    for (int v = 0; v < vertexCount(); ++v) {
        if (borderVertexFlags_[v]) borderVertices_.push_back(v);
    }
}

void PolyMesh::buildTriangles() {
    triangleFaces_.clear();
    triangleFaces_.reserve(faceConnects_.size() - 2 * faceCounts_.size());
    for (int f = 0; f < faceCount(); ++f)
        triangleFaces_.insert(triangleFaces_.end(), faceCounts_[f] - 2, f);
}

}  // namespace host::geometry
