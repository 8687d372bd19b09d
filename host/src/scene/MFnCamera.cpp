#include <maya/MFnCamera.h>

#include <cmath>

#include "Access.h"
#include "SceneGraph.h"
#include "Status.h"

using host::FnAccess;
using host::scene::CameraNode;
using host::scene::report;

namespace {

CameraNode* cameraOf(const MFnCamera& fn, MStatus* status) {
    auto* camera = dynamic_cast<CameraNode*>(host::scene::liveNodeOf(FnAccess::object(fn)));
    report(status, camera ? MS::kSuccess : MS::kInvalidParameter);
    return camera;
}

// The camera-to-world matrix for world space, the identity otherwise; false when world space
// is asked without a path.
bool spaceMatrix(const MFnCamera& fn, MSpace::Space space, MMatrix& matrix) {
    matrix = MMatrix();
    if (space != MSpace::kWorld) return true;
    const MDagPath& path = FnAccess::path(fn);
    if (!path.isValid()) return false;
    matrix = path.inclusiveMatrix();
    return true;
}

// A local direction of the camera in the space asked for, unit length.
MVector direction(const MFnCamera& fn, const MVector& local, MSpace::Space space, MStatus* status) {
    MMatrix matrix;
    if (!cameraOf(fn, status)) return MVector();
    if (!spaceMatrix(fn, space, matrix)) {
        report(status, MS::kInvalidParameter);
        return MVector();
    }
    return (local * matrix).normal();
}

}  // namespace

MFnCamera::MFnCamera() = default;

MFnCamera::MFnCamera(MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnCamera::MFnCamera(const MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnCamera::MFnCamera(const MDagPath& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnCamera::~MFnCamera() = default;

MFn::Type MFnCamera::type() const {
    return MFn::kCamera;
}

const char* MFnCamera::className() {
    return "MFnCamera";
}

MPoint MFnCamera::eyePoint(MSpace::Space space, MStatus* ReturnStatus) const {
    MMatrix matrix;
    if (!cameraOf(*this, ReturnStatus)) return MPoint();
    if (!spaceMatrix(*this, space, matrix)) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MPoint();
    }
    return MPoint() * matrix;
}

MVector MFnCamera::viewDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    return direction(*this, MVector(0.0, 0.0, -1.0), space, ReturnStatus);
}

MVector MFnCamera::upDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    return direction(*this, MVector(0.0, 1.0, 0.0), space, ReturnStatus);
}

MVector MFnCamera::rightDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    return direction(*this, MVector(1.0, 0.0, 0.0), space, ReturnStatus);
}

MPoint MFnCamera::centerOfInterestPoint(MSpace::Space space, MStatus* ReturnStatus) const {
    MStatus status;
    const MPoint eye = eyePoint(space, &status);
    const MVector view = viewDirection(space, &status);
    report(ReturnStatus, status);
    if (!status) return MPoint();
    return eye + view * centerOfInterest();
}

double MFnCamera::centerOfInterest(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->centerOfInterest : 0.0;
}

MStatus MFnCamera::setCenterOfInterest(double dist) {
    CameraNode* camera = cameraOf(*this, nullptr);
    if (!camera || !(dist > 0.0)) return MS::kInvalidParameter;
    camera->centerOfInterest = dist;
    return MS::kSuccess;
}

bool MFnCamera::isOrtho(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera && camera->orthographic;
}

double MFnCamera::orthoWidth(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->orthographicWidth : 0.0;
}

double MFnCamera::horizontalFieldOfView(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->horizontalFieldOfView() : 0.0;
}

double MFnCamera::verticalFieldOfView(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->verticalFieldOfView() : 0.0;
}

MStatus MFnCamera::setHorizontalFieldOfView(double fov) {
    CameraNode* camera = cameraOf(*this, nullptr);
    if (!camera || !(fov > 0.0 && fov < M_PI)) return MS::kInvalidParameter;
    camera->setHorizontalFieldOfView(fov);
    return MS::kSuccess;
}

double MFnCamera::focalLength(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->focalLength : 0.0;
}

MStatus MFnCamera::setFocalLength(double focalLength) {
    CameraNode* camera = cameraOf(*this, nullptr);
    if (!camera || !(focalLength > 0.0)) return MS::kInvalidParameter;
    camera->focalLength = focalLength;
    return MS::kSuccess;
}

double MFnCamera::horizontalFilmAperture(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->horizontalFilmAperture : 0.0;
}

double MFnCamera::verticalFilmAperture(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->verticalFilmAperture : 0.0;
}

double MFnCamera::aspectRatio(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->horizontalFilmAperture / camera->verticalFilmAperture : 0.0;
}

double MFnCamera::nearClippingPlane(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->nearClip : 0.0;
}

MStatus MFnCamera::setNearClippingPlane(double dNear) {
    CameraNode* camera = cameraOf(*this, nullptr);
    if (!camera || !(dNear > 0.0)) return MS::kInvalidParameter;
    camera->nearClip = dNear;
    return MS::kSuccess;
}

double MFnCamera::farClippingPlane(MStatus* ReturnStatus) const {
    const CameraNode* camera = cameraOf(*this, ReturnStatus);
    return camera ? camera->farClip : 0.0;
}

MStatus MFnCamera::setFarClippingPlane(double dFar) {
    CameraNode* camera = cameraOf(*this, nullptr);
    if (!camera || !(dFar > 0.0)) return MS::kInvalidParameter;
    camera->farClip = dFar;
    return MS::kSuccess;
}

MStatus MFnCamera::getPortFieldOfView(int width, int height, double& horizontalFOV,
                                      double& verticalFOV) const {
    const CameraNode* camera = cameraOf(*this, nullptr);
    if (!camera || width <= 0 || height <= 0) return MS::kInvalidParameter;
    horizontalFOV = camera->horizontalFieldOfView();
    verticalFOV = 2.0 * std::atan(std::tan(0.5 * horizontalFOV) * height / width);
    return MS::kSuccess;
}
