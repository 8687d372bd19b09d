/*
 * Checks PolyMesh from the outside: the ids and neighbour tables it derives from polygon arrays,
 * the arrays it refuses, and what becomes of derived geometry when points change or the mesh is
 * copied. The meshes are small enough for their ids to be worked out by hand. Expected lists are
 * compared in order, so the numbering itself is under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MeshFixtures.h"
#include "geometry/PolyMesh.h"

namespace host::geometry {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Copies a span into a vector so that the gmock container matchers can compare and print it.
std::vector<int> list(const IndexSpan& span) {
    return {span.begin(), span.end()};
}

// Edges get their ids as the faces are walked corner by corner, and an edge already met from a
// neighbouring face keeps its first id. Four quads have 16 sides, 4 edges are shared by two of
// them, which leaves 12.
TEST(PolyMeshTopology, QuadPlaneNumbersEdgesInFirstSeenOrder) {
    const PolyMesh plane = testing::gridPlane(2, 2);
    ASSERT_EQ(plane.vertexCount(), 9);
    ASSERT_EQ(plane.faceCount(), 4);
    EXPECT_EQ(plane.edgeCount(), 12);

    // Face 0 is (0 3 4 1): its edges come first, walked from the corner that meets them.
    EXPECT_THAT(list(plane.faceEdges(0)), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(plane.edgeVertices(1), ElementsAre(3, 4));
    EXPECT_THAT(plane.edgeVertices(2), ElementsAre(4, 1));
    // Face 1 (1 4 5 2) walks edge 2 backwards and keeps its id; face 3 reuses edges 9 and 4.
    EXPECT_THAT(list(plane.faceEdges(1)), ElementsAre(2, 4, 5, 6));
    EXPECT_THAT(list(plane.faceEdges(3)), ElementsAre(9, 10, 11, 4));

    EXPECT_THAT(list(plane.edgeFaces(2)), ElementsAre(0, 1));
    EXPECT_THAT(list(plane.edgeFaces(0)), ElementsAre(0));
    EXPECT_THAT(list(plane.vertexEdges(4)), ElementsAre(1, 2, 4, 9));
    // Neighbours follow the order of vertexEdges(4): edges 1, 2, 4 and 9 lead to vertices 3, 1, 5
    // and 7, so the list is not sorted by vertex.
    EXPECT_THAT(list(plane.vertexNeighbours(4)), ElementsAre(3, 1, 5, 7));
    EXPECT_THAT(list(plane.vertexFaces(4)), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(list(plane.vertexFaces(2)), ElementsAre(1));
}

TEST(PolyMeshTopology, QuadPlaneBorderIsItsRim) {
    const PolyMesh plane = testing::gridPlane(2, 2);
    EXPECT_THAT(plane.borderEdges(), ElementsAre(0, 3, 5, 6, 7, 8, 10, 11));
    EXPECT_THAT(plane.borderVertices(), ElementsAre(0, 1, 2, 3, 5, 6, 7, 8));
    EXPECT_FALSE(plane.isBorderVertex(4));
    EXPECT_TRUE(plane.isBorderVertex(3));
    EXPECT_FALSE(plane.isBorderEdge(9));
}

TEST(PolyMeshTopology, CubeIsClosedAndEveryCornerHasThreeNeighbours) {
    const PolyMesh box = testing::cube();
    EXPECT_EQ(box.edgeCount(), 12);
    EXPECT_TRUE(box.borderEdges().empty());
    EXPECT_TRUE(box.borderVertices().empty());
    for (int e = 0; e < box.edgeCount(); ++e) {
        SCOPED_TRACE("edge " + std::to_string(e));
        EXPECT_EQ(box.edgeFaces(e).size(), 2);
        const auto ends = box.edgeVertices(e);
        // Relies on the fixture numbering its corners so that each bit of an id stands for one
        // axis. Vertices 1 and 3 give 1 ^ 3 = 2, a single bit; the ends of a face diagonal would
        // differ in two.
        EXPECT_EQ(__builtin_popcount(ends[0] ^ ends[1]), 1) << "a cube edge changes one axis";
    }
    for (int v = 0; v < box.vertexCount(); ++v) {
        SCOPED_TRACE("vertex " + std::to_string(v));
        EXPECT_EQ(box.vertexNeighbours(v).size(), 3);
        EXPECT_EQ(box.vertexFaces(v).size(), 3);
    }
}

TEST(PolyMeshTopology, NonManifoldEdgeListsAllItsFaces) {
    // Three triangles hinged on the edge (0, 1).
    const PolyMesh fan({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}}, {3, 3, 3},
                       {0, 1, 2, 1, 0, 3, 0, 1, 4});
    // Nine sides, with (0, 1) counted once instead of three times, leave 7 edges. The second
    // triangle walks it from 1 to 0 and still joins edge 0.
    EXPECT_EQ(fan.edgeCount(), 7);
    EXPECT_THAT(list(fan.edgeFaces(0)), ElementsAre(0, 1, 2));
    EXPECT_FALSE(fan.isBorderEdge(0));
    EXPECT_THAT(list(fan.vertexNeighbours(0)), ElementsAre(1, 2, 3, 4));
}

TEST(PolyMeshTopology, FanTriangulationOfMixedPolygons) {
    // A triangle, a pentagon and a quad: 1 + 3 + 2 triangles.
    std::vector<Vec3> points(9);
    const PolyMesh mesh(points, {3, 5, 4}, {0, 1, 2, 2, 1, 3, 4, 5, 5, 4, 6, 7});
    ASSERT_EQ(mesh.triangleCount(), 6);
    EXPECT_EQ(mesh.faceTriangleOffset(1), 1);
    EXPECT_EQ(mesh.faceTriangleOffset(2), 4);
    // Triangles fan out from a face's first corner: local triangle k takes corners 0, k + 1 and k
    // + 2. For the pentagon (2 1 3 4 5), k = 2 gives 2, 4, 5.
    EXPECT_THAT(mesh.triangleVertices(1, 0), ElementsAre(2, 1, 3));
    EXPECT_THAT(mesh.triangleVertices(1, 2), ElementsAre(2, 4, 5));
    const std::vector<std::pair<int, int>> faceAndLocal{{0, 0}, {1, 0}, {1, 1},
                                                        {1, 2}, {2, 0}, {2, 1}};
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        SCOPED_TRACE("triangle " + std::to_string(t));
        EXPECT_EQ(mesh.triangleFace(t), faceAndLocal[t].first);
        EXPECT_EQ(mesh.triangleLocalIndex(t), faceAndLocal[t].second);
    }
}

TEST(PolyMeshConstruction, RejectsBadPolygonArrays) {
    struct Case {
        const char* what;
        std::vector<int> counts;
        std::vector<int> connects;
        const char* message;
    };
    // Each row breaks one rule and keeps the others, so the message shows which check fired. The
    // mesh has 4 points, so 4 is the first id out of range; in the last row the closing side would
    // join vertex 0 to itself.
    const std::vector<Case> cases{
        {"two-sided face", {3, 2}, {0, 1, 2, 2, 3}, "face 1 has 2 vertices"},
        {"connects too short", {3, 3}, {0, 1, 2, 1, 2}, "add up to 6 corners but 5"},
        {"connects too long", {3}, {0, 1, 2, 3}, "add up to 3 corners but 4"},
        {"vertex out of range", {4}, {0, 1, 2, 4}, "face 0 uses vertex 4"},
        {"negative vertex", {3}, {0, -1, 2}, "uses vertex -1"},
        {"zero-length edge", {4}, {0, 1, 2, 0}, "repeats vertex 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            PolyMesh(std::vector<Vec3>(4), c.counts, c.connects);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(PolyMeshPoints, SetPointsChecksTheCountAndDropsDerivedGeometry) {
    PolyMesh plane = testing::gridPlane(2, 2);
    const Vec3 before = plane.vertexNormal(4, true);
    plane.intersectionGrid();
    ASSERT_TRUE(plane.hasIntersectionGrid());

    EXPECT_FALSE(plane.setPoints(std::vector<Vec3>(8)));
    EXPECT_FALSE(plane.setPoint(9, {}));
    EXPECT_TRUE(plane.hasIntersectionGrid()) << "a refused write must change nothing";

    // Raise the centre: its normal stays +Y, the normals of the rim vertices tilt.
    const std::uint64_t version = plane.pointsVersion();
    ASSERT_TRUE(plane.setPoint(4, {1.0, 1.0, 1.0}));
    EXPECT_GT(plane.pointsVersion(), version);
    EXPECT_FALSE(plane.hasIntersectionGrid());
    EXPECT_NEAR(plane.vertexNormal(4, true).y, before.y, 1e-12);
    // Vertex 1 belongs to faces 0 and 1, which both contain the raised centre; a normal kept from
    // the flat plane would still have y = 1.
    EXPECT_LT(plane.vertexNormal(1, true).y, 0.99);

    std::vector<Vec3> flat = plane.points();
    flat[4].y = 0.0;
    ASSERT_TRUE(plane.setPoints(flat));
    EXPECT_NEAR(plane.vertexNormal(1, true).y, 1.0, 1e-12);
}

TEST(PolyMeshPoints, CopyKeepsTopologyAndPointsButNotTheGrid) {
    const PolyMesh plane = testing::gridPlane(2, 2);
    // The grid is built on demand, even through a const mesh, so there is one that the copy could
    // have taken over.
    plane.intersectionGrid();
    const PolyMesh copy = plane;
    EXPECT_FALSE(copy.hasIntersectionGrid());
    EXPECT_EQ(copy.edgeCount(), plane.edgeCount());
    EXPECT_THAT(list(copy.vertexNeighbours(4)), ElementsAreArray(list(plane.vertexNeighbours(4))));
    EXPECT_EQ(copy.point(8).x, 2.0);
}

TEST(PolyMeshTopology, PiecesAreNumberedByTheirLowestVertex) {
    // Two triangles joined at nothing, a quad sharing an edge with the first one, and a vertex
    // that no face uses.
    const PolyMesh mesh(
        {{0, 0, 0}, {5, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 1, 0}, {6, 0, 0}, {1, 1, 0}, {9, 9, 9}},
        {3, 3, 4}, {0, 2, 3, 1, 5, 4, 2, 6, 3, 0});
    // Vertices 0, 2, 3 and 6 are joined through faces 0 and 2, vertices 1, 4 and 5 through face 1,
    // and the unused vertex 7 is a piece of its own.
    EXPECT_THAT(mesh.vertexPieces(), ElementsAre(0, 1, 0, 0, 1, 1, 0, 2));
    const PolyMesh copy = mesh;
    EXPECT_EQ(copy.vertexPieces(), mesh.vertexPieces());
}

}  // namespace
}  // namespace host::geometry
