// MFnMesh: points and normals in object and world space, copies and creation, colour sets.
#include <maya/MColorArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include "SceneFixture.h"

namespace scenetest {
namespace {

class MeshTest : public SceneTest {
protected:
    // A 2 x 2 plane (9 vertices) under a rotated, scaled and translated transform.
    void SetUp() override {
        SceneTest::SetUp();
        run("polyPlane -w 2 -h 2 -sx 2 -sy 2");
        place("pPlane1", {1, 2, 3}, {30, 45, 60}, {2, 3, 0.5});
        matrix = handTrs({1, 2, 3}, {30, 45, 60}, {2, 3, 0.5});
    }

    MMatrix matrix;
};

TEST_F(MeshTest, WorldPointsRoundTripThroughTheTransform) {
    MFnMesh mesh(shapePath("pPlane1"));
    MPointArray local;
    MPointArray world;
    ASSERT_TRUE(mesh.getPoints(local, MSpace::kObject));
    ASSERT_TRUE(mesh.getPoints(world, MSpace::kWorld));
    ASSERT_EQ(world.length(), 9u);
    for (unsigned int i = 0; i < 9; ++i) expectNear(world[i], local[i] * matrix);

    // Lift every world point by 1 in y; object space gets the inverse map.
    for (MPoint& point : world) point.y += 1.0;
    ASSERT_TRUE(mesh.setPoints(world, MSpace::kWorld));
    MPointArray moved;
    mesh.getPoints(moved, MSpace::kObject);
    for (unsigned int i = 0; i < 9; ++i) expectNear(moved[i] * matrix, world[i]);

    // Single points and single precision agree with the arrays.
    ASSERT_TRUE(mesh.setPoint(4, MPoint(5, 6, 7), MSpace::kWorld));
    MPoint point;
    ASSERT_TRUE(mesh.getPoint(4, point, MSpace::kWorld));
    expectNear(point, MPoint(5, 6, 7));
    MFloatPointArray floats;
    mesh.getPoints(floats, MSpace::kWorld);
    expectNear(MPoint(floats[4]), MPoint(5, 6, 7), 1e-5);
    EXPECT_EQ(mesh.setPoint(9, point).statusCode(), MS::kInvalidParameter);
}

TEST_F(MeshTest, SetPointsOfTheWrongLengthFailsAndChangesNothing) {
    MFnMesh mesh(shapePath("pPlane1"));
    MPointArray before;
    mesh.getPoints(before);
    for (unsigned int length : {0u, 8u, 10u}) {
        SCOPED_TRACE(length);
        MPointArray wrong(length, MPoint(9, 9, 9));
        EXPECT_EQ(mesh.setPoints(wrong).statusCode(), MS::kInvalidParameter);
    }
    MPointArray after;
    mesh.getPoints(after);
    for (unsigned int i = 0; i < 9; ++i) EXPECT_EQ(after[i], before[i]);
}

TEST_F(MeshTest, WorldSpaceNeedsAPath) {
    MFnMesh byNode(host::findNode("pPlaneShape1"));
    MPointArray points;
    EXPECT_TRUE(byNode.getPoints(points, MSpace::kObject));
    EXPECT_EQ(byNode.getPoints(points, MSpace::kWorld).statusCode(), MS::kInvalidParameter);
    MFloatVectorArray normals;
    EXPECT_FALSE(byNode.getVertexNormals(true, normals, MSpace::kWorld));
}

TEST_F(MeshTest, WorldNormalsFollowTheInverseTranspose) {
    // One quad in the plane y = x, whose normal is (-1, 1, 0) / sqrt(2); stretched twice
    // along x the plane becomes y = x / 2, normal (-1, 2, 0) / sqrt(5).
    host::addMesh("slope", {{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}}, {{0, 1, 2, 3}});
    place("slope", {5, 0, 0}, {0, 0, 0}, {2, 1, 1});
    MFnMesh mesh(shapePath("slope"));
    MVector faceNormal;
    ASSERT_TRUE(mesh.getPolygonNormal(0, faceNormal, MSpace::kObject));
    expectNear(faceNormal, MVector(-1, 1, 0).normal());
    ASSERT_TRUE(mesh.getPolygonNormal(0, faceNormal, MSpace::kWorld));
    expectNear(faceNormal, MVector(-1, 2, 0).normal());
    MFloatVectorArray normals;
    ASSERT_TRUE(mesh.getVertexNormals(true, normals, MSpace::kWorld));
    ASSERT_EQ(normals.length(), 4u);
    for (const MFloatVector& normal : normals)
        expectNear(MVector(normal), MVector(-1, 2, 0).normal(), 1e-6);
}

TEST_F(MeshTest, AngleWeightingReachesTheVertexNormal) {
    // Vertex 0 joins a right-angled corner facing +z and a 45-degree corner facing +y.
    host::addMesh("fan", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
                  {{0, 1, 2}, {0, 3, 4}});
    MFnMesh mesh(shapePath("fan"));
    MVector weighted;
    MVector plain;
    ASSERT_TRUE(mesh.getVertexNormal(0, true, weighted));
    ASSERT_TRUE(mesh.getVertexNormal(0, false, plain));
    expectNear(weighted, MVector(0, 1, 2).normal());
    expectNear(plain, MVector(0, 1, 1).normal());
}

TEST_F(MeshTest, CopyMakesAnIndependentShapeUnderTheGivenParent) {
    MFnMesh original(shapePath("pPlane1"));
    MFnMesh copier;
    MStatus status;
    const MObject copy = copier.copy(original.object(), path("pPlane1").node(), &status);
    ASSERT_TRUE(status);
    EXPECT_TRUE(copy.hasFn(MFn::kMesh));
    EXPECT_TRUE(copier.object() == copy);
    EXPECT_EQ(copier.numVertices(), 9);
    unsigned int shapes = 0;
    path("pPlane1").numberOfShapesDirectlyBelow(shapes);
    EXPECT_EQ(shapes, 2u);

    // The copy moves on its own.
    ASSERT_TRUE(copier.setPoint(0, MPoint(7, 7, 7)));
    MPoint first;
    original.getPoint(0, first);
    EXPECT_NE(first, MPoint(7, 7, 7));

    // Without a parent the copy gets a transform of its own, which is returned.
    const MObject transform = copier.copy(original.object(), MObject::kNullObj, &status);
    ASSERT_TRUE(status);
    EXPECT_TRUE(transform.hasFn(MFn::kTransform));
    EXPECT_EQ(MDagPath::getAPathTo(transform).childCount(), 1u);
}

TEST_F(MeshTest, CreateBuildsAMeshOrNothing) {
    MFloatPointArray points;
    points.append(0, 0, 0);
    points.append(1, 0, 0);
    points.append(0, 0, -1);
    int counts[] = {3};
    int connects[] = {0, 1, 2};
    MFnMesh mesh;
    MStatus status;
    const MObject transform = mesh.create(3, 1, points, MIntArray(counts, 1),
                                          MIntArray(connects, 3), MObject::kNullObj, &status);
    ASSERT_TRUE(status);
    EXPECT_TRUE(transform.hasFn(MFn::kTransform));
    EXPECT_EQ(mesh.numPolygons(), 1);
    EXPECT_EQ(mesh.numEdges(), 3);

    const size_t nodes = host::sceneNodes().size();
    int badConnects[] = {0, 1, 5};
    EXPECT_TRUE(mesh.create(3, 1, points, MIntArray(counts, 1), MIntArray(badConnects, 3),
                            MObject::kNullObj, &status)
                    .isNull());
    EXPECT_EQ(status.statusCode(), MS::kInvalidParameter);
    EXPECT_EQ(host::sceneNodes().size(), nodes);
}

TEST_F(MeshTest, ColorSetsHoldPerVertexColoursOfTheCurrentSet) {
    MFnMesh mesh(shapePath("pPlane1"));
    EXPECT_EQ(mesh.numColorSets(), 0);
    EXPECT_EQ(std::string(mesh.currentColorSetName().asChar()), "");
    ASSERT_TRUE(mesh.createColorSetWithName("first"));
    ASSERT_TRUE(mesh.createColorSetWithName("second"));
    EXPECT_FALSE(mesh.createColorSetWithName("second"));
    MStringArray names;
    mesh.getColorSetNames(names);
    EXPECT_EQ(toVector(names), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(std::string(mesh.currentColorSetName().asChar()), "first");

    ASSERT_TRUE(mesh.setCurrentColorSetName("second"));
    EXPECT_FALSE(mesh.setCurrentColorSetName("third"));
    MStatus status;
    EXPECT_EQ(std::string(mesh.currentColorSetName(&status).asChar()), "second");
    MColor red(1, 0, 0, 1);
    ASSERT_TRUE(mesh.setVertexColor(red, 2));

    MColorArray colors;
    ASSERT_TRUE(mesh.getVertexColors(colors));
    ASSERT_EQ(colors.length(), 9u);
    EXPECT_EQ(colors[2], red);
    EXPECT_EQ(colors[3], MColor(-1, -1, -1, -1));
    const MColor grey(0.5f, 0.5f, 0.5f, 1.0f);
    mesh.getVertexColors(colors, nullptr, &grey);
    EXPECT_EQ(colors[3], grey);
    const MString first("first");
    mesh.getVertexColors(colors, &first);
    EXPECT_EQ(colors[2], MColor(-1, -1, -1, -1));

    MColorArray two(2, red);
    int ids[] = {0};
    MIntArray one(ids, 1);
    EXPECT_FALSE(mesh.setVertexColors(two, one));
}

}  // namespace
}  // namespace scenetest
