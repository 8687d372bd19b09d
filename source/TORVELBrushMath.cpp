#include "TORVELBrushMath.h"

#include <algorithm>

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
