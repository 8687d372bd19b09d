// The mesh store: object-space points and polygons of any size, with the topology derived once
// at construction (edges, adjacency, borders, fan triangulation) or on first use (connected
// pieces) and the geometry derived from the points on demand (normals, the intersection grid,
// the point grid, the face blocks' boxes). The intersection grid is dropped when the points
// change; the other caches note which vertices moved and catch up with those when next asked
// for, giving exactly what computing them anew would.
//
// The topology never changes after construction; only the points do. Beside the shape a mesh
// carries its face data (texture coordinates, groups, materials), which no point edit changes.
// The caches are filled lazily from const accessors, so a mesh must not be queried from several
// threads at once.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/IndexSpan.h"
#include "geometry/MovedVertices.h"
#include "geometry/UniformGrid.h"
#include "geometry/Vec3.h"

namespace host::geometry {

class FaceBlocks;
class PointGrid;
class RefinedGrid;

// A texture coordinate.
struct Uv {
    double u = 0.0;
    double v = 0.0;
};

inline bool operator==(const Uv& a, const Uv& b) {
    return a.u == b.u && a.v == b.v;
}

// What a mesh carries beside its shape for texturing and for files: texture coordinates per
// face corner, the groups, material and smoothing group of each face, and the material
// libraries the materials come from. Nothing in it depends on the points. Each per-face or
// per-corner array is either empty (no element has the value) or holds one entry per face
// (per corner, in face-connect order), -1 meaning "none" for an element.
struct FaceData {
    std::vector<Uv> uvs;
    std::vector<int> cornerUvs;  // index into uvs
    // A face's groups: the names of one group statement, separated by single spaces.
    std::vector<std::string> groups;
    std::vector<int> faceGroups;  // index into groups
    std::vector<std::string> materials;
    std::vector<int> faceMaterials;  // index into materials
    // The smoothing group number of each face, 0 for "off"; empty when the mesh has none, which
    // shades it smooth everywhere.
    std::vector<int> faceSmoothing;
    std::vector<std::string> materialLibraries;

    bool empty() const {
        return uvs.empty() && cornerUvs.empty() && groups.empty() && faceGroups.empty() &&
               materials.empty() && faceMaterials.empty() && faceSmoothing.empty() &&
               materialLibraries.empty();
    }
};

bool operator==(const FaceData& a, const FaceData& b);
inline bool operator!=(const FaceData& a, const FaceData& b) {
    return !(a == b);
}

class PolyMesh {
public:
    // An empty mesh: no points, no faces.
    PolyMesh();

    // Builds a mesh from object-space points, the vertex count of each face and the vertex ids
    // of all faces in order (face 0's corners, then face 1's, ...), in winding order. Throws
    // std::invalid_argument naming the first problem: a face with fewer than 3 vertices, a
    // connects array whose length differs from the sum of the counts, a vertex id out of range,
    // or a face that repeats a vertex on consecutive corners (a zero-length edge).
    PolyMesh(std::vector<Vec3> points, std::vector<int> faceCounts, std::vector<int> faceConnects);
    // The same, telling `progress` the fraction of the work done (0 .. 1) as it goes.
    PolyMesh(std::vector<Vec3> points, std::vector<int> faceCounts, std::vector<int> faceConnects,
             const std::function<void(double)>& progress);

    // Copies points and topology; the copy rebuilds its own caches when asked.
    PolyMesh(const PolyMesh& other);
    PolyMesh& operator=(const PolyMesh& other);
    PolyMesh(PolyMesh&&) noexcept;
    PolyMesh& operator=(PolyMesh&&) noexcept;
    ~PolyMesh();

    // Element counts.
    int vertexCount() const { return static_cast<int>(points_.size()); }
    int faceCount() const { return static_cast<int>(topology_->faceCounts.size()); }
    int edgeCount() const { return static_cast<int>(topology_->edgeVertices.size() / 2); }
    // Number of face corners (the length of the face connects).
    int cornerCount() const { return static_cast<int>(topology_->faceConnects.size()); }
    // Number of fan triangles over all faces (a face of n vertices has n - 2).
    int triangleCount() const { return static_cast<int>(topology_->triangleFaces.size()); }

    // Object-space positions, indexed by vertex id.
    const std::vector<Vec3>& points() const { return points_; }
    const Vec3& point(int vertex) const { return points_[vertex]; }

    // Replaces all positions (same count as vertexCount; returns false and changes nothing
    // otherwise). Drops the intersection grid (references to it die); the normals, the point
    // grid and the face blocks are brought up to date when next asked for, for the moved
    // vertices only.
    bool setPoints(const std::vector<Vec3>& points);
    // The same with position v given by pointAt(v), in one pass that also notes which
    // vertices moved and stores only those.
    template <class PointAt>
    bool rewritePoints(int count, PointAt pointAt);
    // The same, a block of vertices start .. end - 1 at a time: convert(start, end, current,
    // block) either returns false, having found that the block's new positions equal the
    // current ones (current[0] is vertex start's), or writes them into block[0] ..
    // block[end - start - 1] and returns true. So a write that moves few vertices reads the new
    // and the old positions once and stores only what moved.
    template <class ConvertBlock>
    bool rewritePointBlocks(int count, ConvertBlock convert);
    // Moves one vertex (returns false for an id out of range), as setPoints.
    bool setPoint(int vertex, const Vec3& position);
    // Increases with every change of the points; derived data records the value it was made at.
    std::uint64_t pointsVersion() const { return pointsVersion_; }

    // The face data (empty unless given). Copies of the mesh share it.
    const FaceData& faceData() const { return *faceData_; }
    // Replaces the face data. Throws std::invalid_argument naming the first array whose length
    // or entries do not fit the faces and corners; the mesh keeps its data then.
    void setFaceData(FaceData data);

    // The polygon arrays as given at construction, and the offset of each face's first corner
    // (faceCount + 1 entries, the last one is cornerCount).
    const std::vector<int>& faceCounts() const { return topology_->faceCounts; }
    const std::vector<int>& faceConnects() const { return topology_->faceConnects; }
    const std::vector<int>& faceOffsets() const { return topology_->faceOffsets; }

    // Vertex ids of a face in winding order.
    IndexSpan faceVertices(int face) const { return cornerSpan(topology_->faceConnects, face); }
    // Edge ids of a face: entry i is the edge from corner i to corner i + 1 (mod n).
    IndexSpan faceEdges(int face) const { return cornerSpan(topology_->cornerEdges, face); }

    // The two end vertices of an edge, in the direction the edge was first walked: edges are
    // numbered by walking the faces in order and their corners in order, a new id being given
    // to each undirected vertex pair when first seen.
    std::array<int, 2> edgeVertices(int edge) const {
        return {topology_->edgeVertices[2 * edge], topology_->edgeVertices[2 * edge + 1]};
    }
    // Faces using an edge, ascending (one on a border, two inside, more where non-manifold).
    IndexSpan edgeFaces(int edge) const {
        return span(topology_->edgeFaces, topology_->edgeFaceOffsets, edge);
    }
    // True when exactly one face uses the edge.
    bool isBorderEdge(int edge) const { return edgeFaces(edge).size() == 1; }

    // Vertices sharing an edge with a vertex, in ascending order of that edge's id.
    IndexSpan vertexNeighbours(int vertex) const {
        return span(topology_->vertexNeighbours, topology_->vertexEdgeOffsets, vertex);
    }
    // Edges at a vertex, ascending (entry i joins the vertex to vertexNeighbours(vertex)[i]).
    IndexSpan vertexEdges(int vertex) const {
        return span(topology_->vertexEdges, topology_->vertexEdgeOffsets, vertex);
    }
    // Faces using a vertex, ascending, each once.
    IndexSpan vertexFaces(int vertex) const {
        return span(topology_->vertexFaces, topology_->vertexFaceOffsets, vertex);
    }
    // True when the vertex lies on a border edge.
    bool isBorderVertex(int vertex) const { return topology_->borderVertexFlags[vertex] != 0; }
    // All border edges, ascending, and all border vertices, ascending.
    const std::vector<int>& borderEdges() const { return topology_->borderEdges; }
    const std::vector<int>& borderVertices() const { return topology_->borderVertices; }
    // The connected piece of each vertex: vertices joined through edges share one number;
    // pieces are numbered from 0 in the order of their lowest vertex id. Derived on first use
    // and kept, as the topology never changes.
    const std::vector<int>& vertexPieces() const;

    // Fan triangulation: triangle k of a face (local index, 0 .. n - 3) has the vertices
    // (v0, v[k + 1], v[k + 2]) of that face. Triangles are also numbered over the whole mesh:
    // face f's triangles start at faceTriangleOffset(f).
    int faceTriangleCount(int face) const { return topology_->faceCounts[face] - 2; }
    int faceTriangleOffset(int face) const { return topology_->faceOffsets[face] - 2 * face; }
    // The face of a mesh-wide triangle, and its local index within that face.
    int triangleFace(int triangle) const { return topology_->triangleFaces[triangle]; }
    int triangleLocalIndex(int triangle) const {
        return triangle - faceTriangleOffset(topology_->triangleFaces[triangle]);
    }
    // Vertex ids of a face's local triangle k.
    std::array<int, 3> triangleVertices(int face, int k) const {
        const int* v = topology_->faceConnects.data() + topology_->faceOffsets[face];
        return {v[0], v[k + 1], v[k + 2]};
    }

    // Unit face normal by Newell's method, object space; the zero vector for a degenerate face.
    const Vec3& faceNormal(int face) const { return faceNormals()[face]; }
    const std::vector<Vec3>& faceNormals() const;
    // Unit vertex normals, object space: the adjacent face normals weighted by the face corner
    // angle at the vertex (angleWeighted) or plainly averaged. The zero vector where they
    // cancel or the vertex has no face.
    const std::vector<Vec3>& vertexNormals(bool angleWeighted) const;
    const Vec3& vertexNormal(int vertex, bool angleWeighted) const {
        return vertexNormals(angleWeighted)[vertex];
    }

    // The intersection accelerator over the current points, built on first use with these
    // divisions (all zero: automatic) and kept until the points change, other divisions are
    // asked for, or it is dropped.
    const UniformGrid& intersectionGrid(const GridDivisions& divisions = {}) const;
    // True while a grid is cached.
    bool hasIntersectionGrid() const { return grid_ != nullptr; }
    // The closest-crossing accelerator over the current points, made on first use (its fine
    // cells as queries reach them) and kept until the points change or it is dropped.
    const RefinedGrid& refinedGrid() const;
    bool hasRefinedGrid() const { return refinedGrid_ != nullptr; }
    // Releases the cached grids (no-op when there are none).
    void dropIntersectionGrid() const;

    // A spatial hash over the current points for radius and nearest-point queries, built on
    // first use and kept while the points change.
    const PointGrid& pointGrid() const;
    // The boxes of blocks of consecutive faces over the current points, built on first use and
    // kept while the points change.
    const FaceBlocks& faceBlocks() const;

private:
    IndexSpan cornerSpan(const std::vector<int>& values, int face) const {
        return span(values, topology_->faceOffsets, face);
    }
    static IndexSpan span(const std::vector<int>& values, const std::vector<int>& offsets, int i) {
        return {values.data() + offsets[i], values.data() + offsets[i + 1]};
    }
    void buildTopology(const std::function<void(double)>& progress);
    void buildEdges();
    void buildEdgeFaces();
    void buildVertexEdges();
    void buildVertexFaces();
    void buildBorders();
    void buildTriangles();
    // The caches that follow moved vertices, numbered as followers of movedVertices_.
    enum Follower { kNormals, kPointGrid, kFaceBlocks };
    unsigned liveFollowers() const {
        return (faceNormalsValid_ ? 1u << kNormals : 0u) | (pointGrid_ ? 1u << kPointGrid : 0u) |
               (faceBlocks_ ? 1u << kFaceBlocks : 0u);
    }
    void dropFollower(int follower) const;
    void dropDerivedGeometry();
    void noteMovedVertices(const std::vector<Vec3>& newPoints);
    // Notes the vertices start .. end - 1 whose new position differs from the current one.
    void noteMovedBlock(const Vec3* newPoints, int start, int end);
    // Notes and stores the positions of vertices start .. end - 1 (block[0] is vertex start)
    // that differ from the current ones.
    void storeBlock(const Vec3* block, int start, int end);
    // Blocks of this many vertices: 6 KB of each array, compared while in the cache.
    static constexpr int kCompareBlock = 256;
    void noteMovedVertex(int vertex);
    void refreshNormals() const;

    std::vector<Vec3> points_;
    std::uint64_t pointsVersion_ = 0;

    // Everything derived from the polygons alone. It never changes after construction, so
    // copies of a mesh share it and a copy costs its points only.
    struct Topology {
        std::vector<int> faceCounts;
        std::vector<int> faceConnects;
        std::vector<int> faceOffsets;
        std::vector<int> cornerEdges;
        std::vector<int> edgeVertices;
        std::vector<int> edgeFaceOffsets;
        std::vector<int> edgeFaces;
        std::vector<int> vertexEdgeOffsets;
        std::vector<int> vertexEdges;
        std::vector<int> vertexNeighbours;
        std::vector<int> vertexFaceOffsets;
        std::vector<int> vertexFaces;
        std::vector<int> borderEdges;
        std::vector<int> borderVertices;
        std::vector<unsigned char> borderVertexFlags;
        std::vector<int> triangleFaces;
        std::vector<int> vertexPieces;  // empty until asked for
    };
    std::shared_ptr<Topology> topology_;
    static const std::shared_ptr<Topology>& emptyTopology();
    std::shared_ptr<const FaceData> faceData_;
    static const std::shared_ptr<const FaceData>& emptyFaceData();

    mutable std::vector<Vec3> faceNormals_;
    mutable std::vector<Vec3> vertexNormals_[2];  // [0] unweighted, [1] angle-weighted
    mutable bool faceNormalsValid_ = false;
    mutable bool vertexNormalsValid_[2] = {false, false};
    // Vertices moved since each live follower last caught up.
    mutable MovedVertices movedVertices_;
    mutable std::unique_ptr<UniformGrid> grid_;
    mutable std::unique_ptr<RefinedGrid> refinedGrid_;
    mutable std::unique_ptr<PointGrid> pointGrid_;
    mutable std::unique_ptr<FaceBlocks> faceBlocks_;
};

template <class PointAt>
bool PolyMesh::rewritePoints(int count, PointAt pointAt) {
    return rewritePointBlocks(count, [&pointAt](int start, int end, const Vec3*, Vec3* block) {
        for (int v = start; v < end; ++v) block[v - start] = pointAt(v);
        return true;
    });
}

template <class ConvertBlock>
bool PolyMesh::rewritePointBlocks(int count, ConvertBlock convert) {
    if (count != vertexCount()) return false;
    Vec3 block[kCompareBlock];
    for (int start = 0; start < count; start += kCompareBlock) {
        const int end = std::min(count, start + kCompareBlock);
        if (convert(start, end, points_.data() + start, block)) storeBlock(block, start, end);
    }
    dropDerivedGeometry();
    return true;
}

}  // namespace host::geometry
