// The brush's pure arithmetic, without a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TORVELBrushCandidates.h"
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

TEST(BrushMath, FalloffCurvesAtTheEndsAndTheMiddle) {
    const struct {
        int curve;
        double atHalf;
    } cases[] = {
        {0, 0.5}, {1, 0.75}, {2, 1.0 - 1.0 / 32.0}, {3, 1.0 - std::pow(0.5, 0.4)}, {4, 0.5},
        {5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "curve " << c.curve);
        EXPECT_DOUBLE_EQ(torvel::falloff(0.0, c.curve), 0.0);
        EXPECT_DOUBLE_EQ(torvel::falloff(0.5, c.curve), c.atHalf);
        EXPECT_DOUBLE_EQ(torvel::falloff(1.0, c.curve), 1.0);
    }
    for (int curve : {-1, 6, 100}) {
        SCOPED_TRACE(testing::Message() << "curve " << curve);
        EXPECT_EQ(torvel::falloff(1.0, curve), 0.0);
        EXPECT_EQ(torvel::falloff(0.5, curve), 0.0);
    }
}

TEST(BrushMath, FreezeSetExcludesOrScalesPaintedVertices) {
    const struct {
        bool painted;
        float r, g, b;
        bool invert;
        bool excluded;
        float factor;
    } cases[] = {
        {true, 0.4f, 0.7f, 1.0f, false, true, 0.0f},    // fully painted: stays
        {true, 0.4f, 0.7f, 1.0f, true, false, 1.0f},    // inverted: moves by its paint
        {true, 0.2f, 0.35f, 0.5f, false, false, 0.5f},  // half painted
        {true, 0.2f, 0.35f, 0.5f, true, false, 0.5f},
        {true, 0.3f, 0.3f, 0.3f, false, false, 1.0f},  // another colour
        {true, 0.3f, 0.3f, 0.3f, true, false, 1.0f},
        {true, 0.0f, 0.0f, 0.0f, false, false, 1.0f},  // unpainted black
        {true, 0.0f, 0.0f, 0.0f, true, true, 0.0f},
        {true, 0.5f, 0.0f, 0.0f, true, true, 0.0f},  // any colour with blue 0
        {false, 0.4f, 0.7f, 1.0f, false, false, 1.0f},  // no freeze set on the mesh
        {false, 0.0f, 0.0f, 0.0f, true, false, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.r << ", " << c.g << ", " << c.b
                                        << ") painted " << c.painted << " inverted " << c.invert);
        const torvel::FreezeEffect effect = torvel::freezeEffect(c.painted, c.r, c.g, c.b, c.invert);
        EXPECT_EQ(effect.excluded, c.excluded);
        if (!c.excluded) {
            EXPECT_FLOAT_EQ(effect.factor, c.factor);
        }
    }
    EXPECT_TRUE(torvel::isFreezeColor(0.04f, 0.07f, 0.1f));
    EXPECT_FALSE(torvel::isFreezeColor(0.41f, 0.7f, 1.0f));
}

TEST(BrushMath, PullFollowsTheLatestHorizontalMotion) {
    const struct {
        short offset, last;
        bool invert;
        float step;
    } cases[] = {
        {5, 0, false, 0.0505f},  {0, 0, false, 0.0505f}, {-3, 0, false, -0.0505f},
        {2, 4, false, -0.0505f}, {5, 0, true, -0.0505f}, {-3, 0, true, 0.0505f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " after " << c.last);
        EXPECT_FLOAT_EQ(torvel::pullStep(c.offset, c.last, 10.1, c.invert), c.step);
    }
    // With strength 0.25 the step along the normal is 0.012625 per unit of falloff.
    EXPECT_FLOAT_EQ(0.25f * torvel::pullStep(1, 0, 10.1, false), 0.012625f);
}

TEST(BrushMath, UndersamplingProcessesEveryNthEvent) {
    for (int every : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "every " << every);
        std::uint32_t counter = 0;
        std::string due;
        for (int event = 0; event < 7; ++event) {
            due += torvel::undersampledEventDue(counter, every) ? 'x' : '.';
        }
        const char* expected = every == 2 ? ".x.x.x." : every == 3 ? "..x..x." : "xxxxxxx";
        EXPECT_EQ(due, expected);
    }
}

TEST(BrushMath, MirrorAndLocksInObjectSpace) {
    const MPoint p(1.0, 2.0, 3.0);
    EXPECT_EQ(torvel::mirrored(p, 0), MPoint(-1.0, 2.0, 3.0));
    EXPECT_EQ(torvel::mirrored(p, 2), MPoint(1.0, 2.0, -3.0));
    EXPECT_EQ(torvel::mirrored(p, 3), p);

    const MPoint old(5.0, 6.0, 7.0);
    EXPECT_EQ(torvel::lockedToPlane(p, old, 1), MPoint(5.0, 2.0, 3.0));
    EXPECT_EQ(torvel::lockedToPlane(p, old, 3), MPoint(1.0, 2.0, 7.0));
    EXPECT_EQ(torvel::lockedToPlane(p, old, 0), p);

    // Only a vertex that lay within the tolerance of the plane is pinned to it.
    EXPECT_EQ(torvel::lockedToSeam(p, MPoint(0.0005, 1.0, 1.0), 0, 0.001), MPoint(0.0, 2.0, 3.0));
    EXPECT_EQ(torvel::lockedToSeam(p, MPoint(0.0015, 1.0, 1.0), 0, 0.001), p);
    EXPECT_EQ(torvel::lockedToSeam(p, MPoint(1.0, 0.0, 1.0), 1, 0.001), MPoint(1.0, 0.0, 3.0));
    EXPECT_EQ(torvel::lockedToSeam(p, MPoint(0.0, 0.0, 0.0), 5, 0.001), p);
}

TEST(BrushMath, AdjustmentFollowsTheOffsetWithinItsLimits) {
    using torvel::AdjustedSetting;
    const double sizeFactor = std::pow(10.0 * 0.001, 0.9);
    const struct {
        AdjustedSetting setting;
        double base, dx, dy, value;
    } cases[] = {
        {AdjustedSetting::Size, 5.0, 20.0, 99.0, 5.0 + 20.0 * sizeFactor},
        {AdjustedSetting::Size, 5.0, -1000.0, 0.0, 0.0},
        {AdjustedSetting::Size, 999.0, 30000.0, 0.0, 1000.0},
        {AdjustedSetting::Smooth, 0.25, 99.0, 30.0, 0.55},
        {AdjustedSetting::Smooth, 0.25, 0.0, 90.0, 1.0},
        {AdjustedSetting::Strength, 0.25, 0.0, -40.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << torvel::adjustLabel(c.setting) << " " << c.dx << ", "
                                        << c.dy);
        EXPECT_NEAR(torvel::adjustedValue(c.setting, c.base, c.dx, c.dy, 10.0), c.value, 1e-12);
    }
    EXPECT_EQ(torvel::adjustedSetting(false, false), AdjustedSetting::Size);
    EXPECT_EQ(torvel::adjustedSetting(true, false), AdjustedSetting::Smooth);
    EXPECT_EQ(torvel::adjustedSetting(true, true), AdjustedSetting::Strength);
    EXPECT_EQ(torvel::adjustMessage(AdjustedSetting::Size, 7.25), MString("Brush Size: 7.25"));
    EXPECT_EQ(torvel::adjustMessage(AdjustedSetting::Smooth, 0.55),
              MString("Smooth Strength: 0.55"));
    EXPECT_EQ(torvel::adjustMessage(AdjustedSetting::Strength, 1.0),
              MString("Brush Strength: 1.00"));
}

namespace {

// The plain walk over the list that the hashed candidates must agree with.
int firstWithinByWalk(std::vector<int>& ids, std::vector<MPoint>& points, const MPoint& point,
                      double tolerance) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!points[i].isEquivalent(point, tolerance)) continue;
        const int id = ids[i];
        ids.erase(ids.begin() + static_cast<long>(i));
        points.erase(points.begin() + static_cast<long>(i));
        return id;
    }
    return -1;
}

}  // namespace

TEST(BrushMath, HashedCandidatesTakeWhatAWalkOverTheListTakes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    std::uniform_real_distribution<double> tolerance(0.0, 0.3);
    for (double cellSize : {0.05, 0.2, 0.0}) {
        SCOPED_TRACE(testing::Message() << "cell " << cellSize);
        MIntArray ids;
        std::vector<int> walkIds;
        std::vector<MPoint> walkPoints;
        for (int i = 0; i < 400; ++i) {
            // Clusters of near-equal points make the list order matter.
            const MPoint p(std::round(coordinate(random) * 8.0) / 8.0,
                           std::round(coordinate(random) * 8.0) / 8.0, coordinate(random) * 0.01);
            ids.append(1000 - i);
            walkIds.push_back(1000 - i);
            walkPoints.push_back(p);
        }
        torvel::SymmetryCandidates candidates;
        candidates.reset(ids, walkPoints, cellSize);
        for (int query = 0; query < 600; ++query) {
            const MPoint p(coordinate(random), coordinate(random), coordinate(random) * 0.01);
            const double reach = query % 50 == 0 ? 5.0 : tolerance(random);
            if (query % 7 == 0 && !walkIds.empty()) {
                const int id = walkIds[walkIds.size() / 2];
                candidates.remove(id);
                walkPoints.erase(walkPoints.begin() + static_cast<long>(walkIds.size() / 2));
                walkIds.erase(walkIds.begin() + static_cast<long>(walkIds.size() / 2));
            }
            ASSERT_EQ(candidates.take(p, reach), firstWithinByWalk(walkIds, walkPoints, p, reach))
                << "query " << query;
        }
        const MIntArray remaining = candidates.remaining();
        EXPECT_EQ(std::vector<int>(remaining.begin(), remaining.end()), walkIds);
    }
}
