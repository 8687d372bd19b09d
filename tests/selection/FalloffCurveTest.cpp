// The soft-selection falloff curve as a pure function: its text and its values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Selection.h"

namespace {

using host::FalloffCurve;

FalloffCurve curve(const std::string& text) {
    FalloffCurve parsed;
    EXPECT_TRUE(FalloffCurve::parse(text, parsed)) << text;
    return parsed;
}

TEST(FalloffCurve, ValuesBetweenAndBeyondThePoints) {
    struct Case {
        const char* what;
        std::string text;
        double x;
        double value;
    };
    const std::vector<Case> cases{
        {"default: smooth from 1 to 0", "1,0,2,0,1,2", 0.25, 1.0 - 0.15625},
        {"default at the middle", "1,0,2,0,1,2", 0.5, 0.5},
        {"none keeps the left value", "1,0,0,0.2,0.5,0", 0.3, 1.0},
        {"at a point, its value", "1,0,0,0.2,0.5,0", 0.5, 0.2},
        {"linear, points given out of order", "0,1,1,1,0,1", 0.25, 0.75},
        {"linear between inner points", "0.8,0.2,1,0.3,0.6,1", 0.4, 0.55},
        {"before the first point", "0.8,0.2,1,0.3,0.6,1", 0.1, 0.8},
        {"after the last point", "0.8,0.2,1,0.3,0.6,1", 0.9, 0.3},
        {"a single point", "0.4,0.5,3", 0.9, 0.4},
        {"spline through the neighbours", "0,0,3,1,0.5,3,0,1,3", 0.25, 0.5625},
        {"spline at a point", "0,0,3,1,0.5,3,0,1,3", 0.5, 1.0},
        {"spline overshoot is clamped", "0,0,3,1,0.4,3,1,0.6,3,0,1,3", 0.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(curve(c.text).value(c.x), c.value, 1e-12);
    }
}

TEST(FalloffCurve, TheBrushCurveFallsLinearlyToZeroAtTheRadius) {
    // (0 at 1, none), (1 at 0, linear), (0 at 1, linear): 1 - d / r.
    const FalloffCurve brush = curve("0,1,0,1,0,1,0,1,1");
    for (int step = 0; step <= 20; ++step) {
        const double x = step / 20.0;
        EXPECT_NEAR(brush.value(x), 1.0 - x, 1e-12) << "at " << x;
    }
}

TEST(FalloffCurve, MalformedTextIsRefusedAndChangesNothing) {
    for (const std::string text : {"", "1,0", "1,0,2,0,1", "a,0,1", "1,,1", "1,0,1,", "1,1.5,1",
                                   "1,-0.1,1", "1,0,4", "1,0,-1", "1,0,1.5"}) {
        SCOPED_TRACE("\"" + text + "\"");
        FalloffCurve kept = curve("0,1,0,1,0,1,0,1,1");
        EXPECT_FALSE(FalloffCurve::parse(text, kept));
        EXPECT_EQ(kept.text(), "0,1,0,1,0,1,0,1,1");
    }
}

TEST(FalloffCurve, TextKeepsTheOrderGivenInPlainNumbers) {
    EXPECT_EQ(FalloffCurve().text(), "1,0,2,0,1,2");
    EXPECT_EQ(curve(" 0.50, 1 ,1,1,0.25,3").text(), "0.5,1,1,1,0.25,3");
}

}  // namespace
