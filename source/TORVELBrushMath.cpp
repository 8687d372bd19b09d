#include "TORVELBrushMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace torvel {

CrossingRange usedCrossings(unsigned int count, bool volume, int depth, int depthStart) {
    const long wanted = static_cast<long>(depth) + depthStart - 1;
    const unsigned int last =
        volume ? 1u : static_cast<unsigned int>(std::min<long>(count, wanted));
    const unsigned int start = static_cast<unsigned int>(depthStart - 1);
    return CrossingRange{start < last ? start : last - 1, last};
}

float faceVertexWeight(float distance, float size) {
    float ratio = distance / size;
    if (!(ratio > 0.0f)) ratio = 0.0f;  // also a vertex at the hit point of a size-0 brush
    return 1.0f - std::min(ratio, 1.0f);
}

int planeAxisFor(const MVector& direction, double planeAngle) {
    // Degrees per radian as the brush has always used it, slightly off the exact 180 / pi.
    const double kDegreesPerRadian = 57.2957763671875;
    const MVector axes[3] = {MVector(1.0, 0.0, 0.0), MVector(0.0, 1.0, 0.0),
                             MVector(0.0, 0.0, 1.0)};
    for (int axis = 0; axis < 3; ++axis) {
        const double angle = direction.angle(axes[axis]) * kDegreesPerRadian;
        if (planeAngle > angle || angle > 180.0 - planeAngle) return axis + 1;
    }
    return 0;
}

}  // namespace torvel

namespace torvel {

double falloff(double w, int curve) {
    switch (curve) {
        case 0:
            return w;
        case 1:
            return 1.0 - std::pow(1.0 - w, 2.0);
        case 2:
            return 1.0 - std::pow(1.0 - w, 5.0);
        case 3:
            return 1.0 - std::pow(1.0 - w, 0.4);
        case 4:
            return w * w * (3.0 - 2.0 * w);
        case 5:
            return w * w * w * (10.0 + w * (6.0 * w - 15.0));
        default:
            return 0.0;
    }
}

bool isFreezeColor(float r, float g, float b) {
    return std::fabs(r / b - 0.4f) < 0.001f && std::fabs(g / b - 0.7f) < 0.001f &&
           std::fabs(b / b - 1.0f) < 0.001f;
}

FreezeEffect freezeEffect(bool painted, float r, float g, float b, bool invertFreeze) {
    if (!painted) return {false, 1.0f};
    const bool freezeColor = isFreezeColor(r, g, b);
    // Fully painted vertices stay (unpainted ones of blue 0 with the inverted rule).
    const float stillBlue = invertFreeze ? 0.0f : 1.0f;
    if (freezeColor != invertFreeze && b == stillBlue) return {true, 0.0f};
    if (!freezeColor) return {false, 1.0f};
    return {false, invertFreeze ? b : 1.0f - b};
}

MPoint mirrored(const MPoint& point, int axis) {
    MPoint result = point;
    if (axis >= 0 && axis <= 2) result[static_cast<unsigned int>(axis)] *= -1.0;
    return result;
}

MPoint lockedToPlane(const MPoint& point, const MPoint& oldPoint, int planeAxis) {
    if (planeAxis < 1 || planeAxis > 3) return point;
    MPoint result = point;
    const unsigned int axis = static_cast<unsigned int>(planeAxis - 1);
    result[axis] = oldPoint[axis];
    return result;
}

MPoint lockedToSeam(const MPoint& point, const MPoint& oldPoint, int axis, double tolerance) {
    if (axis < 0 || axis > 2) return point;
    const unsigned int a = static_cast<unsigned int>(axis);
    MPoint onPlane = oldPoint;
    onPlane[a] = 0.0;
    MPoint result = point;
    if (oldPoint.isEquivalent(onPlane, tolerance)) result[a] = 0.0;
    return result;
}

bool isInvertible(const MMatrix& matrix) {
    for (unsigned int row = 0; row < 4; ++row) {
        for (unsigned int column = 0; column < 4; ++column) {
            if (!std::isfinite(matrix(row, column))) return false;
        }
    }
    const double determinant = matrix.det4x4();
    if (!std::isfinite(determinant) || determinant == 0.0) return false;
    const MMatrix inverse = matrix.inverse();
    for (unsigned int row = 0; row < 4; ++row) {
        for (unsigned int column = 0; column < 4; ++column) {
            if (!std::isfinite(inverse(row, column))) return false;
        }
    }
    return true;
}

float pullStep(short offsetX, short lastOffsetX, double hitDistance, bool invertPull) {
    const double sign = offsetX >= lastOffsetX ? 1.0 : -1.0;
    const float step = static_cast<float>(sign * hitDistance * 0.005);
    return invertPull ? -step : step;
}

bool undersampledEventDue(std::uint32_t& counter, int every) {
    ++counter;
    if (counter < static_cast<std::uint32_t>(every)) return false;
    counter = 0;
    return true;
}

AdjustedSetting adjustedSetting(bool shift, bool control) {
    if (control) return AdjustedSetting::Strength;
    return shift ? AdjustedSetting::Smooth : AdjustedSetting::Size;
}

namespace {

struct AdjustLabels {
    const char* label;
    const char* shortLabel;
};

// Indexed by AdjustedSetting.
constexpr AdjustLabels kAdjustLabels[] = {
    {"Brush Size", "Size"}, {"Smooth Strength", "Smooth"}, {"Brush Strength", "Strength"}};

}  // namespace

const char* adjustLabel(AdjustedSetting setting) {
    return kAdjustLabels[static_cast<int>(setting)].label;
}

const char* adjustShortLabel(AdjustedSetting setting) {
    return kAdjustLabels[static_cast<int>(setting)].shortLabel;
}

double adjustedValue(AdjustedSetting setting, double base, double dx, double dy,
                     double hitDistance) {
    const bool size = setting == AdjustedSetting::Size;
    const double factor = size ? std::pow(hitDistance * 0.001, 0.9) : 0.01;
    const double upper = size ? 1000.0 : 1.0;
    const double value = factor * (size ? dx : dy) + base;
    if (value < 0.0) return 0.0;
    return std::min(upper, value);
}

MString adjustMessage(AdjustedSetting setting, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%s: %.2f", adjustLabel(setting), value);
    return MString(text);
}

}  // namespace torvel
