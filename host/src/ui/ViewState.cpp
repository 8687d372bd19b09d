// The view's port and camera. The camera's placement and lens live on the scene's camera node
// (its transform's translate and rotate, its shape's field of view, clip planes and centre of
// interest), so everything that reads the camera through the API agrees with the view.
#include "ViewState.h"

#include <maya/MEulerRotation.h>
#include <maya/MFn.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MTransformationMatrix.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "host/Scene.h"

namespace host::ui {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The vector's direction as a unit vector, computed without overflow or underflow of its
// squared length; the zero vector for a zero vector.
MVector directionOf(const MVector& vector) {
    const double largest =
        std::max(std::fabs(vector.x), std::max(std::fabs(vector.y), std::fabs(vector.z)));
    if (!(largest > 0.0)) return MVector(0.0, 0.0, 0.0);
    return (vector / largest).normal();
}

struct ViewState {
    int width = 640;
    int height = 480;
    MDagPath camera;
    // The up direction hostView was given: kept as given, so that moving the eye later does
    // not roll the camera by reusing its already-tilted up axis.
    MVector requestedUp{0.0, 1.0, 0.0};
};

ViewState& state() {
    static ViewState view;
    return view;
}

MDagPath defaultCamera() {
    const MDagPath camera = cameraPath();
    return camera.isValid() && camera.hasFn(MFn::kCamera) ? camera : MDagPath();
}

// The camera's world frame: right, up and back (the camera looks down its local -z) as the
// rows of the rotation, the eye as the translation.
MMatrix cameraWorldMatrix(const ViewSettings& settings) {
    const MVector forward = (settings.lookAt - settings.eye).normal();
    const MVector right = (forward ^ directionOf(settings.up)).normal();
    const MVector up = right ^ forward;
    const double rows[4][4] = {
        {right.x, right.y, right.z, 0.0},
        {up.x, up.y, up.z, 0.0},
        {-forward.x, -forward.y, -forward.z, 0.0},
        {settings.eye.x, settings.eye.y, settings.eye.z, 1.0},
    };
    return MMatrix(rows);
}

void setPlugs(MFnDependencyNode& node, const char* const names[3], const double values[3]) {
    for (int axis = 0; axis < 3; ++axis) node.findPlug(names[axis], false).setValue(values[axis]);
}

// Writes the camera transform's translate and rotate (rotation order xyz) so that the camera
// sits at `world`, whatever lies above the transform.
void placeCameraTransform(const MDagPath& cameraShape, const MMatrix& world) {
    MDagPath transform(cameraShape);
    transform.pop();
    const MTransformationMatrix local(world * transform.exclusiveMatrixInverse());
    const MVector translation = local.getTranslation(MSpace::kTransform);
    const MEulerRotation rotation =
        MEulerRotation::decompose(local.asRotateMatrix(), MEulerRotation::kXYZ);
    const double translate[3] = {translation.x, translation.y, translation.z};
    const double rotate[3] = {rotation.x, rotation.y, rotation.z};
    static const char* const translateNames[3] = {"translateX", "translateY", "translateZ"};
    static const char* const rotateNames[3] = {"rotateX", "rotateY", "rotateZ"};
    MFnDependencyNode node(transform.node());
    setPlugs(node, translateNames, translate);
    setPlugs(node, rotateNames, rotate);
}

}  // namespace

int portWidth() {
    return state().width;
}

int portHeight() {
    return state().height;
}

void setPortSize(int width, int height) {
    state().width = width;
    state().height = height;
}

MDagPath viewCamera() {
    // The scene may have been rebuilt since the camera was chosen: fall back on its default.
    if (!state().camera.isValid()) state().camera = defaultCamera();
    return state().camera;
}

void setViewCamera(const MDagPath& cameraShape) {
    state().camera = cameraShape;
    MStatus status;
    MFnCamera fn(cameraShape, &status);
    if (status) state().requestedUp = fn.upDirection(MSpace::kWorld);
}

bool currentViewFrame(ViewFrame& frame) {
    const MDagPath camera = viewCamera();
    MStatus status;
    MFnCamera fn(camera, &status);
    if (!camera.isValid() || !status) return false;
    // The eye and both axes from one world matrix: the camera's eyePoint, viewDirection and
    // upDirection would each work the matrix out again, and this runs at every drag event.
    const MMatrix world = camera.inclusiveMatrix();
    const MPoint eye = MPoint() * world;
    const MVector view = (MVector(0.0, 0.0, -1.0) * world).normal();
    const MVector up = (MVector(0.0, 1.0, 0.0) * world).normal();
    frame = makeViewFrame(eye, view, up, fn.horizontalFieldOfView(), fn.nearClippingPlane(),
                          fn.farClippingPlane(), state().width, state().height);
    return true;
}

namespace {

// Eye and look-at coordinates beyond this far from the origin leave too few digits for the
// view direction and its length, and for the printed settings to place the camera again.
constexpr double kFarthest = 1e15;

bool isWithinReach(const MPoint& point) {
    return std::fabs(point.x) <= kFarthest && std::fabs(point.y) <= kFarthest &&
           std::fabs(point.z) <= kFarthest;
}

}  // namespace

std::string viewSettingsProblem(const ViewSettings& settings) {
    if (settings.width <= 0 || settings.height <= 0 || settings.width > SHRT_MAX ||
        settings.height > SHRT_MAX) {
        return "the port size must be between 1 and 32767 pixels";
    }
    if (!(settings.horizontalFieldOfView > 0.0 && settings.horizontalFieldOfView < 180.0)) {
        return "the field of view must lie between 0 and 180 degrees";
    }
    if (!(settings.nearClip > 0.0 && settings.farClip > settings.nearClip)) {
        return "the clip planes need 0 < near clip < far clip";
    }
    if (!isWithinReach(settings.eye) || !isWithinReach(settings.lookAt)) {
        return "the eye and the look-at point must lie within 1e15 of the origin on each axis";
    }
    const MVector view = settings.lookAt - settings.eye;
    if (!(view.length() > 1e-12)) return "the eye and the look-at point must differ";
    const MVector up = directionOf(settings.up);
    if (up.length() == 0.0) return "the up direction must not be zero";
    if (!((directionOf(view) ^ up).length() > 1e-9)) {
        return "the up direction must not be parallel to the view direction";
    }
    return std::string();
}

namespace {

// The up direction last asked for while it still works for the view direction; the camera's
// own up axis otherwise (a view turned onto that direction).
MVector upFor(const ViewSettings& settings, const MVector& cameraUp) {
    const MVector view = (settings.lookAt - settings.eye).normal();
    const MVector up = state().requestedUp;
    return (view ^ directionOf(up)).length() > 1e-9 ? up : cameraUp;
}

}  // namespace

ViewSettings viewSettings() {
    ViewSettings settings;
    settings.width = state().width;
    settings.height = state().height;
    MStatus status;
    MFnCamera fn(viewCamera(), &status);
    if (!status) return settings;
    settings.eye = fn.eyePoint(MSpace::kWorld);
    settings.lookAt = fn.centerOfInterestPoint(MSpace::kWorld);
    settings.up = upFor(settings, fn.upDirection(MSpace::kWorld));
    settings.horizontalFieldOfView = fn.horizontalFieldOfView() * 180.0 / kPi;
    settings.nearClip = fn.nearClippingPlane();
    settings.farClip = fn.farClippingPlane();
    return settings;
}

MStatus setViewSettings(const ViewSettings& settings) {
    if (!viewSettingsProblem(settings).empty()) return MS::kInvalidParameter;
    const MDagPath camera = viewCamera();
    MStatus status;
    MFnCamera fn(camera, &status);
    if (!status) return MS::kFailure;
    placeCameraTransform(camera, cameraWorldMatrix(settings));
    fn.setHorizontalFieldOfView(settings.horizontalFieldOfView * kPi / 180.0);
    fn.setNearClippingPlane(settings.nearClip);
    fn.setFarClippingPlane(settings.farClip);
    fn.setCenterOfInterest((settings.lookAt - settings.eye).length());
    setPortSize(settings.width, settings.height);
    state().requestedUp = settings.up;
    return MS::kSuccess;
}

void resetView() {
    state() = ViewState();
    state().camera = defaultCamera();
    setViewSettings(ViewSettings());
}

}  // namespace host::ui
