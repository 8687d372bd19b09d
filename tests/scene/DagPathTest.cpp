// DAG paths and node names: unique names, full and partial paths, the shape search of
// extendToShape, pop and push, and what deletion does to paths and function sets.
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MItDag.h>

#include <string>
#include <vector>

#include "SceneFixture.h"

namespace scenetest {
namespace {

class DagPathTest : public SceneTest {
protected:
    // A second mesh shape (a copy of the first) under the transform; returns its node.
    static MObject addSecondShape(const std::string& transform) {
        MFnMesh copier;
        return copier.copy(shapePath(transform).node(), path(transform).node());
    }
};

TEST_F(DagPathTest, CreatedObjectsGetUniqueNamesAndPaths) {
    run("polyPlane; polyPlane; polyPlane -name foo; polyPlane -name foo; polyPlane -name foo1");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"pPlane1", "|pPlane1|pPlaneShape1"},
        {"pPlane2", "|pPlane2|pPlaneShape2"},
        {"foo", "|foo|fooShape"},
        {"foo1", "|foo1|fooShape1"},
        {"foo2", "|foo2|fooShape2"},
    };
    for (const auto& [transform, shape] : expected) {
        SCOPED_TRACE(transform);
        const MDagPath shapeAt = shapePath(transform);
        EXPECT_EQ(std::string(shapeAt.fullPathName().asChar()), shape);
        EXPECT_EQ(shapeAt.length(), 2u);
        EXPECT_EQ(std::string(path(transform).fullPathName().asChar()), "|" + transform);
    }
    EXPECT_EQ(std::string(shapePath("pPlane2").partialPathName().asChar()), "pPlaneShape2");
    // Full and partial paths name the same node as the short name.
    EXPECT_TRUE(host::findNode("|pPlane2|pPlaneShape2") == host::findNode("pPlaneShape2"));
    EXPECT_TRUE(host::findNode("pPlane2|pPlaneShape2") == host::findNode("pPlaneShape2"));
    EXPECT_TRUE(host::findNode("pPlane1|pPlaneShape2").isNull());
    EXPECT_TRUE(host::findNode("|pPlaneShape2").isNull());
}

TEST_F(DagPathTest, ExtendToShapeNeedsExactlyOneShapeBelow) {
    run("polyPlane; polyPlane; polyPlane");
    // pPlane1 keeps one shape, pPlane2 gets a second one, pPlane3 loses its only one.
    addSecondShape("pPlane2");
    MObject lonelyShape = shapePath("pPlane3").node();
    ASSERT_TRUE(MGlobal::deleteNode(lonelyShape));

    struct Case {
        std::string transform;
        unsigned int shapes;
        MStatus::MStatusCode status;
    };
    for (const Case& each : std::vector<Case>{{"pPlane1", 1, MS::kSuccess},
                                              {"pPlane2", 2, MS::kFailure},
                                              {"pPlane3", 0, MS::kFailure}}) {
        SCOPED_TRACE(each.transform);
        MDagPath at = path(each.transform);
        unsigned int shapes = 99;
        ASSERT_TRUE(at.numberOfShapesDirectlyBelow(shapes));
        EXPECT_EQ(shapes, each.shapes);
        EXPECT_EQ(at.extendToShape().statusCode(), each.status);
        EXPECT_EQ(at.length(), each.status == MS::kSuccess ? 2u : 1u);
    }

    // A shape path stays as it is.
    MDagPath shape = shapePath("pPlane1");
    EXPECT_TRUE(shape.extendToShape());
    EXPECT_TRUE(shape == shapePath("pPlane1"));
}

TEST_F(DagPathTest, ShapesDirectlyBelowIncludeIntermediateObjects) {
    run("polyPlane");
    MObject copy = addSecondShape("pPlane1");
    MFnDagNode(copy).findPlug("intermediateObject", false).setValue(true);

    MDagPath at = path("pPlane1");
    unsigned int shapes = 0;
    at.numberOfShapesDirectlyBelow(shapes);
    EXPECT_EQ(shapes, 2u);
    EXPECT_EQ(at.extendToShape().statusCode(), MS::kFailure);

    ASSERT_TRUE(at.extendToShapeDirectlyBelow(1));
    EXPECT_TRUE(at.node() == copy);
    EXPECT_TRUE(MFnDagNode(at).isIntermediateObject());
    EXPECT_TRUE(at.pop());
    EXPECT_FALSE(at.extendToShapeDirectlyBelow(2));
    EXPECT_EQ(at.length(), 1u);
}

TEST_F(DagPathTest, PopAndPushWalkTheHierarchy) {
    run("polyPlane; polyCube");
    MDagPath at = shapePath("pPlane1");
    EXPECT_TRUE(at.transform() == host::findNode("pPlane1"));
    ASSERT_TRUE(at.pop());
    EXPECT_TRUE(at == path("pPlane1"));
    EXPECT_TRUE(at.hasFn(MFn::kTransform));
    EXPECT_FALSE(at.hasFn(MFn::kMesh));

    EXPECT_FALSE(at.push(host::findNode("pCubeShape1")));  // not a child of pPlane1
    ASSERT_TRUE(at.push(host::findNode("pPlaneShape1")));
    EXPECT_TRUE(at == shapePath("pPlane1"));
    EXPECT_TRUE(at.hasFn(MFn::kMesh) && at.hasFn(MFn::kShape) && at.hasFn(MFn::kDagNode));

    EXPECT_FALSE(at.pop(3));
    EXPECT_EQ(at.length(), 2u);
    EXPECT_FALSE(MDagPath().isValid());
}

// The walk's item names in order ("" for the world).
std::vector<std::string> walk(MItDag& dag) {
    std::vector<std::string> names;
    for (; !dag.isDone(); dag.next()) {
        names.push_back(dag.partialPathName().asChar());
    }
    return names;
}

TEST_F(DagPathTest, TheDagWalkVisitsTheWorldThenEachNodeInOrder) {
    run("polyPlane; polyCube");
    MItDag depthFirst;
    EXPECT_TRUE(depthFirst.currentItem().hasFn(MFn::kWorld));
    EXPECT_EQ(depthFirst.depth(), 0u);
    EXPECT_EQ(walk(depthFirst),
              (std::vector<std::string>{"", "persp", "perspShape", "pPlane1", "pPlaneShape1",
                                        "pCube1", "pCubeShape1"}));
    MItDag breadthFirst(MItDag::kBreadthFirst);
    EXPECT_EQ(walk(breadthFirst),
              (std::vector<std::string>{"", "persp", "pPlane1", "pCube1", "perspShape",
                                        "pPlaneShape1", "pCubeShape1"}));

    MItDag meshes(MItDag::kDepthFirst, MFn::kMesh);
    MDagPath shape;
    ASSERT_TRUE(meshes.getPath(shape));
    EXPECT_TRUE(shape == shapePath("pPlane1"));
    EXPECT_EQ(meshes.depth(), 2u);
    EXPECT_EQ(walk(meshes), (std::vector<std::string>{"pPlaneShape1", "pCubeShape1"}));
    EXPECT_FALSE(meshes.getPath(shape));
    EXPECT_TRUE(meshes.currentItem().isNull());

    MItDag below;
    while (below.partialPathName() != "pPlane1") below.next();
    below.prune();
    EXPECT_EQ(walk(below), (std::vector<std::string>{"pPlane1", "pCube1", "pCubeShape1"}));

    MItDag transforms(MItDag::kDepthFirst, MFn::kTransform);
    run("delete pCube1");
    transforms.reset();
    EXPECT_EQ(walk(transforms), (std::vector<std::string>{"persp", "pPlane1"}));
}

TEST_F(DagPathTest, DeletionInvalidatesPathsAndFunctionSets) {
    run("polyPlane; polyCube");
    const MDagPath transform = path("pPlane1");
    const MDagPath shape = shapePath("pPlane1");
    MFnMesh mesh(shape);
    ASSERT_EQ(mesh.numVertices(), 121);

    MObject node = transform.node();
    ASSERT_TRUE(MGlobal::deleteNode(node));
    EXPECT_FALSE(transform.isValid());
    EXPECT_FALSE(shape.isValid());
    MStatus status;
    EXPECT_EQ(mesh.numVertices(&status), 0);
    EXPECT_FALSE(status);
    MFnDagNode deadNode(node, &status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(host::findNode("pPlaneShape1").isNull());
    EXPECT_FALSE(MGlobal::deleteNode(node));

    // Deleting a shape alone leaves its transform.
    MObject cubeShape = shapePath("pCube1").node();
    ASSERT_TRUE(MGlobal::deleteNode(cubeShape));
    EXPECT_TRUE(path("pCube1").isValid());
    EXPECT_EQ(path("pCube1").childCount(), 0u);

    // The freed name is given out again.
    run("polyPlane");
    EXPECT_TRUE(shapePath("pPlane1").isValid());
}

TEST_F(DagPathTest, DagFunctionSetsKnowParentsChildrenAndTheirType) {
    run("polyPlane");
    MStatus status;
    MFnDagNode transform(path("pPlane1"), &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(transform.childCount(), 1u);
    EXPECT_TRUE(transform.child(0) == host::findNode("pPlaneShape1"));
    EXPECT_EQ(transform.parent(0).apiType(), MFn::kWorld);
    EXPECT_EQ(std::string(transform.typeName().asChar()), "transform");
    EXPECT_TRUE(MFnDagNode(host::findNode("pPlaneShape1")).parent(0) == host::findNode("pPlane1"));

    // A mesh function set rejects a transform object, but a transform path with one mesh
    // stands for that mesh.
    MFnMesh mesh;
    EXPECT_EQ(mesh.setObject(host::findNode("pPlane1")).statusCode(), MS::kInvalidParameter);
    ASSERT_TRUE(mesh.setObject(path("pPlane1")));
    EXPECT_EQ(std::string(mesh.fullPathName().asChar()), "|pPlane1|pPlaneShape1");

    // Renaming a transform renames the shape named after it.
    EXPECT_EQ(run("rename pPlane1 floor"), host::mel::Value("floor"));
    EXPECT_FALSE(host::findNode("floorShape").isNull());
}

}  // namespace
}  // namespace scenetest
