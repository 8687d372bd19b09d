// The perspective camera of a view as plain math: rays through port pixels, the projection of
// world points onto the port and the OpenGL-style matrices. Nothing here touches the scene.
#pragma once

#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

namespace host::ui {

// A camera frame and its port. forward, up and right are orthonormal (right = forward ^ up);
// the half extents of the image plane at distance 1 come from the horizontal field of view
// and the port's aspect.
struct ViewFrame {
    MPoint eye;
    MVector forward{0.0, 0.0, -1.0};
    MVector up{0.0, 1.0, 0.0};
    MVector right{1.0, 0.0, 0.0};
    double tanHalfWidth = 1.0;
    double tanHalfHeight = 1.0;
    double nearClip = 0.1;
    double farClip = 10000.0;
    int width = 1;
    int height = 1;
};

// A frame from world eye, view direction and up (made orthogonal to the direction), the
// horizontal field of view in radians and the port size in pixels (both positive).
ViewFrame makeViewFrame(const MPoint& eye, const MVector& viewDirection, const MVector& up,
                        double horizontalFieldOfView, double nearClip, double farClip, int width,
                        int height);

// The direction through port position (x, y), scaled so that its forward component is 1:
// pixel (x, y) sits at normalised device coordinates (2x/w - 1, 2y/h - 1).
MVector pixelDirection(const ViewFrame& frame, double x, double y);
// Where the ray through (x, y) meets the near / far clip plane (world space).
MPoint nearClipPoint(const ViewFrame& frame, double x, double y);
MPoint farClipPoint(const ViewFrame& frame, double x, double y);

// The port position of a world point (fractional pixels). False when the point is not in
// front of the camera (x and y are then left alone).
bool projectToPort(const ViewFrame& frame, const MPoint& world, double& x, double& y);

// World to eye space with OpenGL conventions (camera at the origin looking down -z, y up),
// for row vectors: eye = world * matrix.
MMatrix modelViewMatrix(const ViewFrame& frame);
// Eye to clip space of an OpenGL perspective projection, for row vectors: clip = eye * matrix.
MMatrix projectionMatrix(const ViewFrame& frame);

}  // namespace host::ui
