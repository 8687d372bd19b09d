// The brush's pure arithmetic, without a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TORVELBrushMath.h"

TEST(BrushMath, UsedCrossings) {
    const struct {
        unsigned int count;
        bool volume;
        int depth, depthStart;
        unsigned int first, last;
    } cases[] = {
        {2, false, 1, 1, 0, 1}, {2, false, 1, 2, 1, 2}, {2, false, 1, 5, 1, 2},
        {2, true, 1, 3, 0, 1},  {1, false, 1, 1, 0, 1}, {5, false, 3, 2, 1, 4},
        {5, false, 9, 4, 3, 5}, {3, true, 4, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " crossings, volume " << c.volume
                                        << ", depth " << c.depth << " from " << c.depthStart);
        const torvel::CrossingRange range =
            torvel::usedCrossings(c.count, c.volume, c.depth, c.depthStart);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
    }
}

TEST(BrushMath, FaceVertexWeightsStayBetweenZeroAndOne) {
    const struct {
        float distance, size, weight;
    } cases[] = {
        {0.5f, 2.0f, 0.75f}, {2.0f, 2.0f, 0.0f}, {3.0f, 2.0f, 0.0f},  {0.0f, 2.0f, 1.0f},
        {0.0f, 0.0f, 1.0f},  {0.1f, 0.0f, 0.0f}, {0.5f, -2.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " / " << c.size);
        EXPECT_EQ(torvel::faceVertexWeight(c.distance, c.size), c.weight);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float weight = torvel::faceVertexWeight(nan, 1.0f);
    EXPECT_TRUE(weight >= 0.0f && weight <= 1.0f);
}

TEST(BrushMath, PlaneAxisWithinTheAngleOfAWorldAxisInEitherSense) {
    const double kRadians = M_PI / 180.0;
    const struct {
        MVector direction;
        double angle;
        int axis;
    } cases[] = {
        {MVector(0, -1, 0), 30.0, 2},
        {MVector(0, 1, 0), 30.0, 2},
        {MVector(1, 0, 1), 30.0, 0},
        {MVector(-1, 0, 0), 30.0, 1},
        {MVector(0, 0, -1), 30.0, 3},
        {MVector(std::cos(29.0 * kRadians), std::sin(29.0 * kRadians), 0), 30.0, 1},
        {MVector(std::cos(31.0 * kRadians), std::sin(31.0 * kRadians), 0), 30.0, 0},
        {MVector(1, 1, 1), 60.0, 1},  // 54.7 degrees from every axis: X is tried first
        {MVector(0, 1, 0), 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " within " << c.angle);
        EXPECT_EQ(torvel::planeAxisFor(c.direction, c.angle), c.axis);
    }
}
