// The active view: rays through port pixels, projection back onto the port, the OpenGL-style
// matrices, and hostView acting on the scene's camera node.
#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MMatrix.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Ui.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTolerance = 1e-9;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

struct Ray {
    MPoint origin;
    MVector direction;
};

Ray rayThrough(short x, short y) {
    Ray ray;
    EXPECT_TRUE(M3dView::active3dView().viewToWorld(x, y, ray.origin, ray.direction));
    return ray;
}

void expectNear(const MVector& actual, const MVector& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class ViewTest : public HostTest {
protected:
    // An oblique camera, so that no axis lines up by accident.
    void SetUp() override {
        HostTest::SetUp();
        run("hostView -eye 3 4 10 -lookAt 1 -2 0 -up 0 1 0 -fieldOfView 60 -size 800 400 "
            "-nearClip 0.5 -farClip 200");
    }

    const MPoint eye_{3.0, 4.0, 10.0};
    const MVector axis_ = (MPoint(1.0, -2.0, 0.0) - MPoint(3.0, 4.0, 10.0)).normal();
};

TEST_F(ViewTest, CentrePixelLooksAlongTheViewAxisFromTheNearPlane) {
    const Ray ray = rayThrough(400, 200);
    expectNear(ray.direction, axis_);
    expectNear(ray.origin - eye_, axis_ * 0.5);

    MPoint nearPoint, farPoint;
    ASSERT_TRUE(M3dView::active3dView().viewToWorld(400, 200, nearPoint, farPoint));
    expectNear(nearPoint - eye_, axis_ * 0.5);
    expectNear(farPoint - eye_, axis_ * 200.0);
}

TEST_F(ViewTest, PortEdgesSpanTheFieldOfView) {
    struct EdgeCase {
        const char* view;
        short x, y;
        double halfAngleDegrees;
    };
    // Vertical half angle from the aspect: atan(tan(h / 2) * height / width).
    const double verticalHalf60 = std::atan(std::tan(radians(30.0)) * 400.0 / 800.0) * 180 / kPi;
    const double verticalHalf90 = std::atan(1.0 * 300.0 / 300.0) * 180 / kPi;
    const EdgeCase cases[] = {
        {"", 0, 200, 30.0},
        {"", 800, 200, 30.0},
        {"", 400, 0, verticalHalf60},
        {"", 400, 400, verticalHalf60},
        {"hostView -fieldOfView 90 -size 300 300", 150, 300, verticalHalf90},
        {"hostView -fieldOfView 90 -size 300 300", 0, 150, 45.0},
    };
    for (const EdgeCase& each : cases) {
        SCOPED_TRACE(std::string(each.view) + " pixel " + std::to_string(each.x) + " " +
                     std::to_string(each.y));
        if (*each.view) run(each.view);
        const Ray ray = rayThrough(each.x, each.y);
        EXPECT_NEAR(ray.direction.length(), 1.0, kTolerance);
        EXPECT_NEAR(ray.direction.angle(axis_), radians(each.halfAngleDegrees), 1e-9);
    }
}

TEST_F(ViewTest, WorldToViewInvertsViewToWorld) {
    M3dView view = M3dView::active3dView();
    const short pixels[][2] = {{0, 0}, {400, 200}, {799, 1}, {123, 377}, {800, 400}};
    for (const auto& pixel : pixels) {
        SCOPED_TRACE(std::to_string(pixel[0]) + " " + std::to_string(pixel[1]));
        const Ray ray = rayThrough(pixel[0], pixel[1]);
        for (double distance : {0.0, 3.0, 150.0}) {
            short x = -1, y = -1;
            EXPECT_TRUE(view.worldToView(ray.origin + ray.direction * distance, x, y));
            EXPECT_EQ(x, pixel[0]);
            EXPECT_EQ(y, pixel[1]);
        }
    }
    short x = 7, y = 7;
    EXPECT_FALSE(view.worldToView(eye_ - axis_, x, y));  // behind the camera
    EXPECT_EQ(x, 7);
    const Ray edge = rayThrough(0, 200);
    const Ray centre = rayThrough(400, 200);
    const MPoint outside = centre.origin + (edge.direction * 2.0 - centre.direction) * 10.0;
    EXPECT_FALSE(view.worldToView(outside, x, y));  // in front, left of the port
    EXPECT_LT(x, 0);
}

TEST_F(ViewTest, MatricesFollowOpenGlConventionsForRowVectors) {
    M3dView view = M3dView::active3dView();
    MMatrix modelView, projection;
    ASSERT_TRUE(view.modelViewMatrix(modelView));
    ASSERT_TRUE(view.projectionMatrix(projection));

    // The eye goes to the origin and the view axis to -z.
    const MPoint eyeInEye = eye_ * modelView;
    EXPECT_NEAR(MVector(eyeInEye).length(), 0.0, kTolerance);
    expectNear(axis_ * modelView, MVector(0.0, 0.0, -1.0));

    // Clip space, divided by w, lands on the pixel that worldToView reports; the near and the
    // far plane go to depth -1 and +1.
    const MPoint world = rayThrough(123, 321).origin + rayThrough(123, 321).direction * 20.0;
    MPoint clip = world * modelView * projection;
    clip.cartesianize();
    EXPECT_NEAR((clip.x + 1.0) * 400.0, 123.0, 1e-6);
    EXPECT_NEAR((clip.y + 1.0) * 200.0, 321.0, 1e-6);
    for (const auto& [distance, depth] : {std::pair{0.5, -1.0}, std::pair{200.0, 1.0}}) {
        MPoint onPlane = (eye_ + axis_ * distance) * modelView * projection;
        onPlane.cartesianize();
        EXPECT_NEAR(onPlane.z, depth, 1e-9);
    }
}

TEST_F(ViewTest, HostViewWritesTheCameraNodeThatTheApiReads) {
    M3dView view = M3dView::active3dView();
    MDagPath camera;
    ASSERT_TRUE(view.getCamera(camera));
    EXPECT_EQ(std::string(camera.fullPathName().asChar()), "|persp|perspShape");

    MFnCamera fn(camera);
    expectNear(MVector(fn.eyePoint(MSpace::kWorld)), MVector(eye_));
    expectNear(fn.viewDirection(MSpace::kWorld), axis_);
    EXPECT_NEAR(fn.horizontalFieldOfView(), radians(60.0), 1e-9);
    EXPECT_NEAR(fn.nearClippingPlane(), 0.5, kTolerance);
    EXPECT_NEAR(fn.farClippingPlane(), 200.0, kTolerance);
    EXPECT_NEAR(fn.findPlug("nearClipPlane", false).asDouble(), 0.5, kTolerance);
    EXPECT_EQ(view.portWidth(), 800);
    EXPECT_EQ(view.portHeight(), 400);
    unsigned int x = 9, y = 9, width = 0, height = 0;
    ASSERT_TRUE(view.viewport(x, y, width, height));
    EXPECT_EQ(x + y, 0u);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 400u);

    // A bare hostView prints the command line that makes the current view.
    const Ray corner = rayThrough(0, 0);
    host::clearJournal();
    run("hostView");
    const std::string printed = texts(host::JournalKind::Output).back();
    host::resetHost();
    run(printed);
    expectNear(rayThrough(400, 200).direction, axis_);
    expectNear(rayThrough(0, 0).direction, corner.direction);
    expectNear(MVector(rayThrough(0, 0).origin), MVector(corner.origin));
}

TEST_F(ViewTest, MovingTheEyeKeepsTheUpDirectionAskedFor) {
    run("hostView -eye 24 2 0 -lookAt 0 0 0 -up 0 1 0; hostView -eye 0 1 24 -lookAt 0 0 0;");
    MDagPath camera;
    M3dView::active3dView().getCamera(camera);
    EXPECT_NEAR(MFnCamera(camera).upDirection(MSpace::kWorld).x, 0.0, 1e-12) << "no roll";
    host::clearJournal();
    run("hostView");
    EXPECT_NE(texts(host::JournalKind::Output).back().find("-up 0 1 0 "), std::string::npos);
}

TEST_F(ViewTest, DefaultViewAfterReset) {
    host::resetHost();
    const host::ui::ViewSettings view = host::ui::viewSettings();
    EXPECT_EQ(view.width, 640);
    EXPECT_EQ(view.height, 480);
    EXPECT_NEAR(view.horizontalFieldOfView, 54.43, 1e-9);
    EXPECT_NEAR(view.nearClip, 0.1, 1e-12);
    EXPECT_NEAR(view.farClip, 10000.0, 1e-9);
    expectNear(MVector(view.eye), MVector(0.0, 0.0, 20.0));
    expectNear(rayThrough(320, 240).direction, MVector(0.0, 0.0, -1.0));
    expectNear(MVector(rayThrough(320, 240).origin), MVector(0.0, 0.0, 19.9));

    host::clearJournal();
    run("hostView");
    EXPECT_EQ(texts(host::JournalKind::Output).back(),
              "hostView -eye 0 0 20 -lookAt 0 0 0 -up 0 1 0 -fieldOfView 54.43 -size 640 480 "
              "-nearClip 0.1 -farClip 10000");
}

TEST_F(ViewTest, PortAxesRunRightAndUpFromTheBottomLeft) {
    // The default camera at (0, 0, 20) looks down -z with +y up: +x is to the right on the
    // port and +y up, 1 unit at depth 20 spanning (1 / (20 tan(h / 2))) of the half width.
    run("hostView -eye 0 0 20 -lookAt 0 0 0 -up 0 1 0 -fieldOfView 54.43 -size 640 480");
    M3dView view = M3dView::active3dView();
    const double unitPixels = 320.0 / (20.0 * std::tan(radians(54.43 / 2.0)));
    struct AxisCase {
        MPoint world;
        short x, y;
    };
    const AxisCase cases[] = {
        {MPoint(0, 0, 0), 320, 240},
        {MPoint(1, 0, 0), static_cast<short>(std::lround(320 + unitPixels)), 240},
        {MPoint(0, 2, 0), 320, static_cast<short>(std::lround(240 + 2 * unitPixels))},
        {MPoint(-3, -1, 0), static_cast<short>(std::lround(320 - 3 * unitPixels)),
         static_cast<short>(std::lround(240 - unitPixels))},
    };
    for (const AxisCase& each : cases) {
        SCOPED_TRACE(std::to_string(each.world.x) + " " + std::to_string(each.world.y));
        short x = 0, y = 0;
        EXPECT_TRUE(view.worldToView(each.world, x, y));
        EXPECT_EQ(x, each.x);
        EXPECT_EQ(y, each.y);
    }
    MMatrix modelView;
    ASSERT_TRUE(view.modelViewMatrix(modelView));
    expectNear(MVector(1, 0, 0) * modelView, MVector(1, 0, 0));
    expectNear(MVector(0, 1, 0) * modelView, MVector(0, 1, 0));
}

TEST_F(ViewTest, InvalidSettingsAreRejectedWithoutChange) {
    for (const char* bad :
         {"hostView -size 0 100", "hostView -fieldOfView 180", "hostView -nearClip 0",
          "hostView -nearClip 300", "hostView -eye 1 -2 0", "hostView -up 2 6 10",
          "hostView -eye 1 2", "hostView -size a 3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(succeeds(bad));
    }
    EXPECT_EQ(host::ui::viewSettings().width, 800);
    EXPECT_NEAR(host::ui::viewSettings().nearClip, 0.5, kTolerance);
    expectNear(rayThrough(400, 200).direction, axis_);
}

// Settings whose numbers would overflow on the way to the camera, or that the printed command
// line could not set again, are refused naming the rule they break.
TEST_F(ViewTest, SettingsThatCannotBeKeptNameTheirProblem) {
    expectFailures({
        {"hostView -eye 1e308 0 0 -lookAt -1e308 0 0",
         "line 1: hostView: the eye and the look-at point must lie within 1e15 of the origin on "
         "each axis"},
        {"hostView -eye 1e200 0 0",
         "line 1: hostView: the eye and the look-at point must lie within 1e15 of the origin on "
         "each axis"},
        {"hostView -up 0 0 0", "line 1: hostView: the up direction must not be zero"},
        {"hostView -fieldOfView 179.9999999999",
         "line 1: hostView: the field of view must lie between 0 and 180 degrees (as printed, to "
         "10 significant digits)"},
        {"hostView -nearClip 1 -farClip 1.00000000001",
         "line 1: hostView: the clip planes need 0 < near clip < far clip (as printed, to 10 "
         "significant digits)"},
    });
    EXPECT_EQ(host::ui::viewSettings().width, 800);
    expectNear(rayThrough(400, 200).direction, axis_);
}

// Extreme settings that are accepted print a command line that is accepted again and sets the
// same view.
TEST_F(ViewTest, AcceptedSettingsPrintBackToThemselves) {
    for (const char* settings :
         {"hostView -up 1e308 1e308 0", "hostView -up 1e-320 0 1e-320",
          "hostView -eye 1e15 -1e15 1e15 -lookAt 0 0 0", "hostView -nearClip 1e-300 -farClip 1e300"}) {
        SCOPED_TRACE(settings);
        run(settings);
        host::clearJournal();
        run("hostView");
        const std::string printed = texts(host::JournalKind::Output).back();
        const MVector direction = rayThrough(400, 200).direction;
        run(printed);
        expectNear(rayThrough(400, 200).direction, direction);
    }
}

// The pixel of a world point is the one whose mouse events look at it: the ray through that
// pixel passes within half a pixel of the point.
TEST_F(ViewTest, ProjectGivesThePixelWhoseRayMeetsThePoint) {
    M3dView view = M3dView::active3dView();
    for (const MPoint& world : {MPoint(1, -2, 0), MPoint(2.5, 0.3, -4), MPoint(-1, -3, 2)}) {
        SCOPED_TRACE(std::to_string(world.x) + " " + std::to_string(world.y));
        const std::vector<int> pixel = run("hostView -project " + std::to_string(world.x) + " " +
                                           std::to_string(world.y) + " " + std::to_string(world.z))
                                           .asIntArray();
        ASSERT_EQ(pixel.size(), 2u);
        short x = 0, y = 0;
        EXPECT_TRUE(view.worldToView(world, x, y));
        EXPECT_EQ(pixel, (std::vector<int>{x, y}));
        const Ray ray = rayThrough(static_cast<short>(pixel[0]), static_cast<short>(pixel[1]));
        const MVector toPoint = world - ray.origin;
        const double missed = (toPoint - ray.direction * (toPoint * ray.direction)).length();
        const double pixelSize = 2.0 * (world - eye_) * axis_ * std::tan(radians(30.0)) / 800.0;
        EXPECT_LT(missed, 0.71 * pixelSize);
    }
    EXPECT_EQ(run("hostView -project 1 -2 0").asIntArray(), (std::vector<int>{400, 200}));
}

TEST_F(ViewTest, ProjectRefusesPointsItCannotShowAndWarnsOutsideThePort) {
    expectFailures({
        {"hostView -project 3 4 12",
         "line 1: hostView: the point 3 4 12 is not in front of the "
         "camera"},
        {"hostView -project 3 4 10",
         "line 1: hostView: the point 3 4 10 is not in front of the "
         "camera"},
        {"hostView -project 1 -2 0 -size 10 10", "line 1: hostView: -project takes no other flag"},
        {"hostView -project 1 2", nullptr},
    });
    EXPECT_EQ(host::ui::viewSettings().width, 800);
    host::clearJournal();
    const std::vector<int> left = run("hostView -project -40 -2 0").asIntArray();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_LT(left[0], 0);
    ASSERT_EQ(texts(host::JournalKind::Warning).size(), 1u);
    EXPECT_EQ(texts(host::JournalKind::Warning)[0],
              "hostView: the point -40 -2 0 lies outside the 800 x 400 view, at pixel " +
                  std::to_string(left[0]) + " " + std::to_string(left[1]));
}

TEST_F(ViewTest, RefreshesAreJournaled) {
    M3dView view = M3dView::active3dView();
    host::clearJournal();
    view.refresh(false, true);
    view.refresh(true, false);
    M3dView().refresh(true, true);
    EXPECT_FALSE(M3dView().refresh(false, true));  // a handle to no view
    EXPECT_EQ(texts(host::JournalKind::Refresh),
              (std::vector<std::string>{"refresh all=0 force=1", "refresh all=1 force=0",
                                        "refresh all=1 force=1"}));
}

}  // namespace
