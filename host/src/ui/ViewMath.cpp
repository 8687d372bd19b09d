#include "ViewMath.h"

#include <cmath>

namespace host::ui {

ViewFrame makeViewFrame(const MPoint& eye, const MVector& viewDirection, const MVector& up,
                        double horizontalFieldOfView, double nearClip, double farClip, int width,
                        int height) {
    ViewFrame frame;
    frame.eye = eye;
    frame.forward = viewDirection.normal();
    frame.right = (frame.forward ^ up).normal();
    frame.up = frame.right ^ frame.forward;
    frame.tanHalfWidth = std::tan(horizontalFieldOfView / 2.0);
    frame.tanHalfHeight = frame.tanHalfWidth * height / width;
    frame.nearClip = nearClip;
    frame.farClip = farClip;
    frame.width = width;
    frame.height = height;
    return frame;
}

MVector pixelDirection(const ViewFrame& frame, double x, double y) {
    const double ndcX = 2.0 * x / frame.width - 1.0;
    const double ndcY = 2.0 * y / frame.height - 1.0;
    return frame.forward + frame.right * (ndcX * frame.tanHalfWidth) +
           frame.up * (ndcY * frame.tanHalfHeight);
}

MPoint nearClipPoint(const ViewFrame& frame, double x, double y) {
    return frame.eye + pixelDirection(frame, x, y) * frame.nearClip;
}

MPoint farClipPoint(const ViewFrame& frame, double x, double y) {
    return frame.eye + pixelDirection(frame, x, y) * frame.farClip;
}

bool projectToPort(const ViewFrame& frame, const MPoint& world, double& x, double& y) {
    const MVector offset = world - frame.eye;
    const double depth = offset * frame.forward;
    if (!(depth > 0.0)) return false;
    const double ndcX = (offset * frame.right) / (depth * frame.tanHalfWidth);
    const double ndcY = (offset * frame.up) / (depth * frame.tanHalfHeight);
    x = (ndcX + 1.0) * frame.width / 2.0;
    y = (ndcY + 1.0) * frame.height / 2.0;
    return true;
}

MMatrix modelViewMatrix(const ViewFrame& frame) {
    const MVector back = -frame.forward;
    const MVector eye(frame.eye);
    const double rows[4][4] = {
        {frame.right.x, frame.up.x, back.x, 0.0},
        {frame.right.y, frame.up.y, back.y, 0.0},
        {frame.right.z, frame.up.z, back.z, 0.0},
        {-(frame.right * eye), -(frame.up * eye), -(back * eye), 1.0},
    };
    return MMatrix(rows);
}

MMatrix projectionMatrix(const ViewFrame& frame) {
    const double n = frame.nearClip;
    const double f = frame.farClip;
    const double rows[4][4] = {
        {1.0 / frame.tanHalfWidth, 0.0, 0.0, 0.0},
        {0.0, 1.0 / frame.tanHalfHeight, 0.0, 0.0},
        {0.0, 0.0, -(f + n) / (f - n), -1.0},
        {0.0, 0.0, -2.0 * f * n / (f - n), 0.0},
    };
    return MMatrix(rows);
}

}  // namespace host::ui
