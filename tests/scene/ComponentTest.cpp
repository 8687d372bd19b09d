// Components (sorted, distinct elements with optional weights) and the mesh iterators over
// whole meshes and over components.
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPointArray.h>

#include <algorithm>
#include <set>

#include "SceneFixture.h"

namespace scenetest {
namespace {

std::vector<int> idsOf(const MIntArray& array) {
    return std::vector<int>(array.begin(), array.end());
}

MObject makeComponent(MFn::Type type, std::vector<int> ids) {
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(type);
    MIntArray array(ids.data(), static_cast<unsigned int>(ids.size()));
    fn.addElements(array);
    return component;
}

// A 2 x 2 plane of side 2: vertices 0..8 in rows of three from +z to -z, faces 0..3.
class ComponentTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        run("polyPlane -w 2 -h 2 -sx 2 -sy 2");
        shape = shapePath("pPlane1");
    }

    MDagPath shape;
};

TEST_F(ComponentTest, ElementsStaySortedAndDistinctWithTheirWeights) {
    MFnSingleIndexedComponent fn;
    const MObject component = fn.create(MFn::kMeshVertComponent);
    EXPECT_TRUE(component.hasFn(MFn::kComponent) && component.hasFn(MFn::kMeshVertComponent));
    for (int id : {5, 1, 5, 3}) fn.addElement(id);
    int more[] = {2, 3, 9};
    MIntArray moreIds(more, 3);
    fn.addElements(moreIds);
    MIntArray elements;
    fn.getElements(elements);
    EXPECT_EQ(idsOf(elements), (std::vector<int>{1, 2, 3, 5, 9}));
    EXPECT_EQ(fn.elementCount(), 5);
    EXPECT_EQ(fn.elementMax(), 9);
    MStatus status;
    fn.element(5, &status);
    EXPECT_FALSE(status);

    EXPECT_FALSE(fn.hasWeights());
    MWeight half;
    half.setInfluence(0.5f);
    ASSERT_TRUE(fn.setWeight(2, half));  // id 3
    EXPECT_TRUE(fn.hasWeights());
    fn.addElement(4);  // lands before id 5; the weights move with their ids
    EXPECT_EQ(fn.element(2), 3);
    EXPECT_EQ(fn.weight(2).influence(), 0.5f);
    EXPECT_EQ(fn.weight(3).influence(), 1.0f);
    EXPECT_EQ(fn.weight(4).influence(), 1.0f);

    ASSERT_TRUE(fn.setCompleteData(4));
    EXPECT_TRUE(fn.isComplete());
    fn.getElements(elements);
    EXPECT_EQ(idsOf(elements), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(fn.create(MFn::kMesh, &status).isNull());
    EXPECT_FALSE(status);
}

TEST_F(ComponentTest, VertexIteratorWalksTheMeshOrTheComponentInIdOrder) {
    std::vector<int> visited;
    for (MItMeshVertex it(shape); !it.isDone(); it.next()) visited.push_back(it.index());
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    MObject component = makeComponent(MFn::kMeshVertComponent, {7, 2, 4});
    MItMeshVertex some(shape, component);
    EXPECT_EQ(some.count(), 3);
    visited.clear();
    for (; !some.isDone(); some.next()) visited.push_back(some.index());
    EXPECT_EQ(visited, (std::vector<int>{2, 4, 7}));

    MItMeshVertex centre(shape);
    int previous = -1;
    ASSERT_TRUE(centre.setIndex(4, previous));
    EXPECT_EQ(previous, 0);
    MIntArray around;
    centre.getConnectedVertices(around);
    EXPECT_EQ(std::set<int>(around.begin(), around.end()), (std::set<int>{1, 3, 5, 7}));
    centre.getConnectedFaces(around);
    EXPECT_EQ(around.length(), 4u);
    EXPECT_FALSE(centre.onBoundary());
    expectNear(centre.position(), MPoint(0, 0, 0));
    MVector normal;
    centre.getNormal(normal);
    expectNear(normal, MVector(0, 1, 0));
    centre.setIndex(0, previous);
    EXPECT_TRUE(centre.onBoundary());
    expectNear(centre.position(), MPoint(-1, 0, 1));

    // A component of another type is refused.
    MObject edges = makeComponent(MFn::kMeshEdgeComponent, {0});
    MStatus status;
    MItMeshVertex wrong(shape, edges, &status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(wrong.isDone());
}

TEST_F(ComponentTest, EdgeIteratorGivesBothEndsOfEachEdge) {
    MFnMesh mesh(shape);
    MPointArray points;
    mesh.getPoints(points);
    int edges = 0;
    int border = 0;
    for (MItMeshEdge it(shape); !it.isDone(); it.next()) {
        int2 ends;
        mesh.getEdgeVertices(it.index(), ends);
        EXPECT_EQ(it.index(0), ends[0]);
        EXPECT_EQ(it.index(1), ends[1]);
        // Grid edges join neighbours one cell apart.
        EXPECT_NEAR(points[it.index(0)].distanceTo(points[it.index(1)]), 1.0, 1e-12);
        expectNear(it.point(1), points[it.index(1)]);
        border += it.onBoundary() ? 1 : 0;
        ++edges;
    }
    EXPECT_EQ(edges, 12);
    EXPECT_EQ(border, 8);

    MObject component = makeComponent(MFn::kMeshEdgeComponent, {3});
    MItMeshEdge one(shape, component);
    ASSERT_FALSE(one.isDone());
    int2 ends;
    mesh.getEdgeVertices(3, ends);
    EXPECT_EQ(std::set<int>({one.index(0), one.index(1)}), std::set<int>({ends[0], ends[1]}));
    MStatus status;
    one.index(2, &status);
    EXPECT_FALSE(status);
    one.next();
    EXPECT_TRUE(one.isDone());
}

TEST_F(ComponentTest, PolygonIteratorGivesVerticesInWindingOrder) {
    MFnMesh mesh(shape);
    MObject component = makeComponent(MFn::kMeshPolygonComponent, {3, 0});
    std::vector<std::vector<int>> faces;
    for (MItMeshPolygon it(shape, component); !it.isDone(); it.next()) {
        MIntArray vertices;
        it.getVertices(vertices);
        MIntArray fromMesh;
        mesh.getPolygonVertices(static_cast<int>(it.index()), fromMesh);
        EXPECT_EQ(idsOf(vertices), idsOf(fromMesh));
        EXPECT_TRUE(it.onBoundary());
        faces.push_back(idsOf(vertices));
    }
    EXPECT_EQ(faces, (std::vector<std::vector<int>>{{0, 1, 4, 3}, {4, 5, 8, 7}}));

    // Without a path the iterator works in object space only.
    MItMeshPolygon byNode(mesh.object());
    int previous = 0;
    ASSERT_TRUE(byNode.setIndex(0, previous));
    expectNear(byNode.center(), MPoint(-0.5, 0, 0.5));
    MIntArray neighbours;
    byNode.getConnectedFaces(neighbours);
    EXPECT_EQ(idsOf(neighbours), (std::vector<int>{1, 2}));
    MStatus status;
    byNode.center(MSpace::kWorld, &status);
    EXPECT_FALSE(status);
}

}  // namespace
}  // namespace scenetest
