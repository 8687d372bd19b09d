// Transform matrices against a hand-computed scale-rotate-translate, the transform and camera
// plugs, and the default camera with its placement and lens.
#include <maya/MAngle.h>
#include <maya/MDistance.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>

#include "SceneFixture.h"

namespace scenetest {
namespace {

using TransformTest = SceneTest;

TEST_F(TransformTest, MatricesAreScaleThenRotateXyzThenTranslate) {
    struct Case {
        MVector translate;
        MVector rotate;
        MVector scale;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},           {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
        {{0, 0, 0}, {90, 0, 0}, {1, 1, 1}},          {{0, 0, 0}, {30, 45, 60}, {1, 1, 1}},
        {{-4, 0.5, 7}, {-20, 110, 35}, {2, 0.5, 3}},
    };
    run("polyCube");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.rotate);
        place("pCube1", each.translate, each.rotate, each.scale);
        const MMatrix expected = handTrs(each.translate, each.rotate, each.scale);
        expectNear(path("pCube1").inclusiveMatrix(), expected);
        expectNear(MFnDagNode(path("pCube1")).transformationMatrix(), expected);
        // The shape adds nothing: its inclusive matrix is its transform's, and its exclusive
        // matrix is the same.
        expectNear(shapePath("pCube1").inclusiveMatrix(), expected);
        expectNear(shapePath("pCube1").exclusiveMatrix(), expected);
        expectNear(path("pCube1").exclusiveMatrix(), MMatrix());
        expectNear(shapePath("pCube1").inclusiveMatrixInverse() * expected, MMatrix());
    }
    // A quarter turn about x takes +y to +z (right-handed, row vectors).
    place("pCube1", {0, 0, 0}, {90, 0, 0}, {1, 1, 1});
    expectNear(MPoint(0, 1, 0) * path("pCube1").inclusiveMatrix(), MPoint(0, 0, 1));
}

TEST_F(TransformTest, PlugsReadAndWriteAttributesByLongOrShortName) {
    run("polyPlane");
    MFnDependencyNode transform(host::findNode("pPlane1"));
    MPlug tx = transform.findPlug("tx", false);
    ASSERT_FALSE(tx.isNull());
    EXPECT_TRUE(tx == transform.findPlug("translateX", false));
    EXPECT_EQ(std::string(tx.name().asChar()), "pPlane1.translateX");
    EXPECT_EQ(std::string(tx.partialName().asChar()), "tx");

    ASSERT_TRUE(tx.setValue(2));
    EXPECT_EQ(tx.asDouble(), 2.0);
    ASSERT_TRUE(tx.setValue(MString("2.5")));
    float asFloat = 0.0f;
    ASSERT_TRUE(tx.getValue(asFloat));
    EXPECT_EQ(asFloat, 2.5f);
    EXPECT_EQ(std::string(tx.asString().asChar()), "2.5");
    EXPECT_EQ(tx.setValue("abc").statusCode(), MS::kInvalidParameter);
    EXPECT_EQ(path("pPlane1").inclusiveMatrix()[3][0], 2.5);

    // Plugs hold internal units: centimetres and radians.
    ASSERT_TRUE(tx.setValue(MDistance(1.0, MDistance::kMeters)));
    EXPECT_EQ(tx.asDouble(), 100.0);
    MPlug rx = transform.findPlug("rx", false);
    ASSERT_TRUE(rx.setMAngle(MAngle(90.0, MAngle::kDegrees)));
    EXPECT_NEAR(rx.asDouble(), kPi / 2, 1e-15);
    MDistance distance;
    ASSERT_TRUE(tx.getValue(distance));
    EXPECT_EQ(distance.as(MDistance::kMeters), 1.0);

    // The plug of an attribute object, on another node of the same type.
    run("polyPlane");
    MFnDependencyNode other(host::findNode("pPlane2"));
    EXPECT_EQ(std::string(other.findPlug(tx.attribute(), false).name().asChar()),
              "pPlane2.translateX");

    MFnDependencyNode shape(host::findNode("pPlaneShape1"));
    MPlug intermediate = shape.findPlug("intermediateObject", false);
    ASSERT_TRUE(intermediate.setValue(true));
    EXPECT_TRUE(MFnDagNode(shapePath("pPlane1")).isIntermediateObject());
    EXPECT_FALSE(shapePath("pPlane1").isVisible());

    MStatus status;
    EXPECT_TRUE(transform.findPlug("noSuchAttribute", false, &status).isNull());
    EXPECT_EQ(status.statusCode(), MS::kInvalidParameter);
    EXPECT_TRUE(shape.findPlug("translateX", false).isNull());
}

TEST_F(TransformTest, DefaultCameraLooksDownMinusZFromTwenty) {
    MStatus status;
    MFnCamera camera(host::cameraPath(), &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(std::string(host::cameraPath().fullPathName().asChar()), "|persp|perspShape");
    expectNear(camera.eyePoint(MSpace::kWorld), MPoint(0, 0, 20));
    expectNear(camera.viewDirection(MSpace::kWorld), MVector(0, 0, -1));
    expectNear(camera.upDirection(MSpace::kWorld), MVector(0, 1, 0));
    expectNear(camera.rightDirection(MSpace::kWorld), MVector(1, 0, 0));
    expectNear(camera.centerOfInterestPoint(MSpace::kWorld), MPoint(0, 0, 0));
    EXPECT_NEAR(camera.horizontalFieldOfView(), 54.43 * kPi / 180, 1e-12);
    EXPECT_NEAR(camera.nearClippingPlane(), 0.1, 1e-15);
    EXPECT_NEAR(camera.farClippingPlane(), 10000.0, 1e-9);
    double nearClip = 0.0;
    ASSERT_TRUE(camera.findPlug("nearClipPlane", false).getValue(nearClip));
    EXPECT_EQ(nearClip, camera.nearClippingPlane());
    EXPECT_FALSE(camera.isOrtho());

    // World space needs a path.
    MFnCamera byNode(host::findNode("perspShape"));
    byNode.eyePoint(MSpace::kWorld, &status);
    EXPECT_FALSE(status);
}

TEST_F(TransformTest, CameraPlacementAndLensAreSetInWorldSpace) {
    ASSERT_TRUE(host::setCameraPlacement(MPoint(10, 10, 10), MPoint(1, 1, 1), MVector(0, 1, 0)));
    MFnCamera camera(host::cameraPath());
    const MVector view = camera.viewDirection(MSpace::kWorld);
    const MVector up = camera.upDirection(MSpace::kWorld);
    expectNear(camera.eyePoint(MSpace::kWorld), MPoint(10, 10, 10));
    expectNear(view, MVector(-1, -1, -1).normal());
    EXPECT_NEAR(up * view, 0.0, 1e-12);
    EXPECT_GT(up.y, 0.0);
    expectNear(camera.rightDirection(MSpace::kWorld), (view ^ up).normal());
    expectNear(camera.centerOfInterestPoint(MSpace::kWorld), MPoint(1, 1, 1));

    ASSERT_TRUE(host::setCameraLens(0.5, 1.0, 500.0));
    EXPECT_NEAR(camera.horizontalFieldOfView(), 0.5, 1e-12);
    EXPECT_EQ(camera.findPlug("farClipPlane", false).asDouble(), 500.0);

    // Impossible settings change nothing.
    EXPECT_FALSE(host::setCameraPlacement(MPoint(0, 5, 0), MPoint(0, 0, 0), MVector(0, 1, 0)));
    EXPECT_FALSE(host::setCameraLens(0.5, 10.0, 5.0));
    expectNear(camera.eyePoint(MSpace::kWorld), MPoint(10, 10, 10));
    EXPECT_EQ(camera.nearClippingPlane(), 1.0);
}

}  // namespace
}  // namespace scenetest
