// Pure arithmetic of the brush: small functions over plain values that need no scene.
#pragma once

#include <maya/MVector.h>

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
