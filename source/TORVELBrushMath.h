// Pure arithmetic of the brush: small functions over plain values that need no scene.
#pragma once

#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MString.h>
#include <maya/MVector.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace torvel {

// The crossings along the view ray that a press uses, as 0-based indices first .. last - 1 of
// `count` crossings sorted nearest first. With `volume` only the nearest; otherwise `depth`
// crossings from `depthStart` (1 = nearest), or the farthest one when depthStart lies beyond
// them. depth and depthStart must be at least 1 and count at least 1.
struct CrossingRange {
    unsigned int first;
    unsigned int last;
};
CrossingRange usedCrossings(unsigned int count, bool volume, int depth, int depthStart);

// Weight of a hit-face vertex at `distance` from the hit point for a brush of radius `size`:
// 1 - clamp(distance / size, 0, 1) in single precision, always a number in [0, 1] (a vertex at
// the hit point weighs 1 even when size is 0).
float faceVertexWeight(float distance, float size);

// The world axis (1 X, 2 Y, 3 Z) that `direction` runs along within `planeAngle` degrees, in
// either sense, trying X before Y before Z; 0 when none.
int planeAxisFor(const MVector& direction, double planeAngle);

}  // namespace torvel

namespace torvel {

// The falloff shape J of a stroke weight w for the `curve` setting: 0 linear, 1 and 2 ease
// out (quadratic, quintic), 3 a soft root, 4 smoothstep, 5 smootherstep; any other curve moves
// nothing (0).
double falloff(double w, int curve);

// True when the colour is the freeze colour: its channels divided by its blue are 0.4, 0.7
// and 1.0 within 0.001 (single precision). A blue of 0 never is.
bool isFreezeColor(float r, float g, float b);

// What the freeze set does to one vertex: excluded from the stroke, or its weight scaled by
// `factor`. `painted` tells whether the mesh has the freeze set; without it nothing changes.
struct FreezeEffect {
    bool excluded;
    float factor;
};
FreezeEffect freezeEffect(bool painted, float r, float g, float b, bool invertFreeze);

// The point mirrored across the symmetry plane of object axis 0 (X), 1 (Y) or 2 (Z); any
// other axis leaves it as it is.
MPoint mirrored(const MPoint& point, int axis);

// Object-space plane lock: `point` with its coordinate on `planeAxis` (1 X, 2 Y, 3 Z) taken
// from `oldPoint`. planeAxis 0 or out of range changes nothing.
MPoint lockedToPlane(const MPoint& point, const MPoint& oldPoint, int planeAxis);

// Object-space seam lock: when `oldPoint` lies within `tolerance` of the symmetry plane of
// `axis` (0 X, 1 Y, 2 Z), the point's coordinate on that axis becomes exactly 0.
MPoint lockedToSeam(const MPoint& point, const MPoint& oldPoint, int axis, double tolerance);

// True when x, y and z are finite numbers.
inline bool isFinitePoint(const MPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// True when x, y and z of the two points hold the same bits (so -0 differs from 0 and a NaN
// equals the same NaN).
inline bool sameCoordinates(const MPoint& a, const MPoint& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 &&
           std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
}

// Whether world points can be carried into the object space of a mesh with this inclusive
// matrix: every entry finite, a determinant that is a finite number other than 0, and an
// inverse with finite entries.
bool isInvertible(const MMatrix& matrix);

// The signed push/pull step of one event: along the normals when the pointer's horizontal
// offset from the press did not decrease since the previous event, against them otherwise;
// `invertPull` swaps the two. Grows with the brush's distance from the camera.
float pullStep(short offsetX, short lastOffsetX, double hitDistance, bool invertPull);

// Counts one event of an undersampled kind: true when this event is to be processed (every
// `every`-th one; 0 and 1 process all), and then the counter starts again.
bool undersampledEventDue(std::uint32_t& counter, int every);

// Which setting a middle-button drag adjusts, from its modifiers.
enum class AdjustedSetting { Size, Smooth, Strength };
AdjustedSetting adjustedSetting(bool shift, bool control);

// The labels of an adjusted setting: "Brush Size" and "Size", and so on.
const char* adjustLabel(AdjustedSetting setting);
const char* adjustShortLabel(AdjustedSetting setting);

// The adjusted value: base + factor * offset, kept within 0 .. upper. Size follows the
// horizontal offset with a factor that grows with the brush's distance from the camera,
// smoothing and strength the vertical offset with 0.01 per pixel up to 1.
double adjustedValue(AdjustedSetting setting, double base, double dx, double dy,
                     double hitDistance);

// The heads-up text of an adjustment, e.g. "Brush Size: 7.25" (at most 31 characters).
MString adjustMessage(AdjustedSetting setting, double value);

}  // namespace torvel
