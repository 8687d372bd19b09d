// Function set for cameras. A camera looks down its local -Z axis with +Y up; attach it
// through the camera's MDagPath for world-space answers. Angles in radians, focal length in
// millimetres, film aperture in inches, distances in centimetres.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFnCamera : public MFnDagNode {
public:
    MFnCamera();
    MFnCamera(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnCamera(const MObject& object, MStatus* ReturnStatus = nullptr);
    MFnCamera(const MDagPath& object, MStatus* ReturnStatus = nullptr);
    ~MFnCamera() override;

    MFn::Type type() const override;
    static const char* className();

    // The eye, and the unit view, up and right directions; kWorld needs a path.
    MPoint eyePoint(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr) const;
    MVector viewDirection(MSpace::Space space = MSpace::kObject,
                          MStatus* ReturnStatus = nullptr) const;
    MVector upDirection(MSpace::Space space = MSpace::kObject,
                        MStatus* ReturnStatus = nullptr) const;
    MVector rightDirection(MSpace::Space space = MSpace::kObject,
                           MStatus* ReturnStatus = nullptr) const;
    // The eye moved centerOfInterest() along the view direction.
    MPoint centerOfInterestPoint(MSpace::Space space = MSpace::kObject,
                                 MStatus* ReturnStatus = nullptr) const;
    double centerOfInterest(MStatus* ReturnStatus = nullptr) const;
    MStatus setCenterOfInterest(double dist);

    bool isOrtho(MStatus* ReturnStatus = nullptr) const;
    double orthoWidth(MStatus* ReturnStatus = nullptr) const;

    // Fields of view from the focal length and the film aperture.
    double horizontalFieldOfView(MStatus* ReturnStatus = nullptr) const;
    double verticalFieldOfView(MStatus* ReturnStatus = nullptr) const;
    // Sets the focal length that gives this horizontal field of view.
    MStatus setHorizontalFieldOfView(double fov);
    double focalLength(MStatus* ReturnStatus = nullptr) const;
    MStatus setFocalLength(double focalLength);
    double horizontalFilmAperture(MStatus* ReturnStatus = nullptr) const;
    double verticalFilmAperture(MStatus* ReturnStatus = nullptr) const;
    // Film aspect ratio: horizontal over vertical aperture.
    double aspectRatio(MStatus* ReturnStatus = nullptr) const;

    double nearClippingPlane(MStatus* ReturnStatus = nullptr) const;
    MStatus setNearClippingPlane(double dNear);
    double farClippingPlane(MStatus* ReturnStatus = nullptr) const;
    MStatus setFarClippingPlane(double dFar);

    // The fields of view of a port of this size: the horizontal one is the camera's, the
    // vertical one follows from the port's aspect.
    MStatus getPortFieldOfView(int width, int height, double& horizontalFOV,
                               double& verticalFOV) const;

private:
    MFnCamera(const MFnCamera&);
    MFnCamera& operator=(const MFnCamera&);
    MFnCamera* operator&() const;
};

OPENMAYA_NAMESPACE_CLOSE
