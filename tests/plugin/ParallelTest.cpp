// The brush spreads its per-vertex work over the host's thread pool: the same strokes give the
// same bits with one thread and with several, and no task calls into the host's function sets.
#include <random>

#include "BrushFixture.h"
#include "host/Threads.h"

namespace {

using namespace brushtest;

// Strokes over every action, with and without symmetry and relax, with a brush large enough
// (a few thousand vertices) for the work to be split.
std::vector<Stroke> randomStrokes(unsigned seed, int count) {
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const Modifiers keys[] = {kNone, kShift, kCtrl, kCtrlShift};
    std::vector<Stroke> strokes;
    for (int i = 0; i < count; ++i) {
        const short x = static_cast<short>(270 + pick(100));
        const short y = static_cast<short>(190 + pick(100));
        const std::string settings = "-type " + std::to_string(pick(5)) + " -symmetry " +
                                     std::to_string(pick(2)) + " -relax " +
                                     std::to_string(pick(2)) + " -usePlane " +
                                     std::to_string(pick(4) == 0 ? 1 : 0);
        strokes.push_back({x, y, static_cast<short>(x + pick(61) - 30),
                           static_cast<short>(y + pick(61) - 30), keys[pick(4)], settings});
    }
    return strokes;
}

class ParallelTest : public BrushTest {
protected:
    // Plays the strokes in a fresh host running `threads` threads; returns the sphere's
    // object-space positions.
    MPointArray play(const std::vector<Stroke>& strokes, int threads) {
        host::resetHost();
        EXPECT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
        run("threadCount -numberOfThreads " + std::to_string(threads) +
            "; hostView -eye 0 20 0 -lookAt 0 0 0 -up 0 0 -1;"
            "polySphere -r 6 -sx 140 -sy 120 -name ball;"
            "polySphere -r 6.5 -sx 140 -sy 120 -name goal; rotate 10 0 0 goal;"
            "select -replace ball;"
            "optionVar -intValue TORVELBrushUndersamplingPull 1;"
            "TORVELBrushContext -size 9 -smooth 0.6 -strength 1 -blendMesh goal "
            "-smoothMesh goal TORVELBrushContext1; setToolTo TORVELBrushContext1;");
        for (const Stroke& stroke : strokes) playStroke(stroke, 3);
        MPointArray points;
        MFnMesh(shapePath("ball")).getPoints(points, MSpace::kObject);
        return points;
    }
};

TEST_F(ParallelTest, OneThreadAndSeveralSculptTheSameBits) {
    const std::vector<Stroke> strokes = randomStrokes(11, 16);
    const MPointArray one = play(strokes, 1);
    EXPECT_EQ(host::threads::tasksCreated(), 0u);
    MPointArray initial;
    {
        run("polySphere -r 6 -sx 140 -sy 120 -name fresh");
        MFnMesh(shapePath("fresh")).getPoints(initial, MSpace::kObject);
    }
    ASSERT_FALSE(samePoints(one, initial)) << "the strokes sculpt";

    const MPointArray several = play(strokes, 4);
    EXPECT_GT(host::threads::tasksCreated(), 0u) << "the work was split";
    EXPECT_EQ(host::threads::refusedTaskCalls(), 0u) << "no task called a function set";
    EXPECT_TRUE(samePoints(several, one));
}

}  // namespace
