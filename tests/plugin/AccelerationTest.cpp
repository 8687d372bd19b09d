// What the host keeps between strokes (normals, point grids and face bounds brought up to date
// for moved vertices only) must not change a single bit of what the brush does: the same
// strokes played in one session and played one by one, each in a fresh host on a mesh that
// starts from the previous stroke's positions, end in the same positions. Nor may the
// accelerator of the press-time surface: slide and relax end where the straightforward search
// (every triangle tested) puts them.
#include <random>

#include "BrushFixture.h"
#include "host/Scene.h"

namespace {

using namespace brushtest;

std::vector<Stroke> randomStrokes(unsigned seed, int count) {
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const Modifiers keys[] = {kNone, kShift, kCtrl, kCtrlShift};
    // Each stroke sets every setting that varies, so that a fresh host starts from the same.
    const char* settings[] = {"-type 0 -symmetry 0 -relax 1", "-type 1 -symmetry 1 -relax 1",
                              "-type 2 -symmetry 0 -relax 0", "-type 1 -symmetry 0 -relax 1",
                              "-type 0 -symmetry 1 -relax 0"};
    std::vector<Stroke> strokes;
    for (int i = 0; i < count; ++i) {
        const short x = static_cast<short>(220 + pick(200));
        const short y = static_cast<short>(140 + pick(200));
        strokes.push_back({x, y, static_cast<short>(x + pick(61) - 30),
                           static_cast<short>(y + pick(61) - 30), keys[pick(4)],
                           settings[pick(5)]});
    }
    return strokes;
}

class AccelerationTest : public BrushTest {
protected:
    void startSession() {
        host::resetHost();
        ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
        run("hostView -eye 0 20 0 -lookAt 0 0 0 -up 0 0 -1;"
            "polySphere -r 6 -sx 30 -sy 24 -name ball; select -replace ball;"
            "optionVar -intValue TORVELBrushUndersamplingPull 1;"
            "TORVELBrushContext -size 2.5 -smooth 0.6 -strength 1 TORVELBrushContext1;"
            "setToolTo TORVELBrushContext1;");
    }

    static void setObjectPoints(const MPointArray& world) {
        MPointArray points = world;  // the ball has no transform: world is object space
        MFnMesh(shapePath("ball")).setPoints(points, MSpace::kObject);
    }
};

TEST_F(AccelerationTest, OneSessionAndFreshHostsSculptTheSameBits) {
    const std::vector<Stroke> strokes = randomStrokes(5, 14);
    startSession();
    const MPointArray initial = worldPoints("ball");
    for (const Stroke& stroke : strokes) playStroke(stroke, 4);
    const MPointArray kept = worldPoints("ball");
    ASSERT_FALSE(samePoints(kept, initial)) << "the strokes sculpt";

    MPointArray fresh;
    for (const Stroke& stroke : strokes) {
        const MPointArray start = fresh;
        startSession();
        if (start.length() > 0) setObjectPoints(start);
        playStroke(stroke, 4);
        fresh = worldPoints("ball");
    }
    EXPECT_TRUE(samePoints(kept, fresh));
}

TEST_F(AccelerationTest, SlideAndRelaxProjectExactlyAsTheStraightforwardSearch) {
    std::mt19937 random(23);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<Stroke> strokes;
    for (int i = 0; i < 12; ++i) {
        const short x = static_cast<short>(240 + pick(160));
        const short y = static_cast<short>(160 + pick(160));
        const bool slide = pick(2) == 0;
        strokes.push_back({x, y, static_cast<short>(x + pick(81) - 40),
                           static_cast<short>(y + pick(81) - 40), slide ? kCtrl : kShift,
                           std::string(slide ? "-type 0 -relax 0" : "-type 0 -relax 1") +
                               " -symmetry " + std::to_string(pick(2))});
    }
    MPointArray results[2];
    for (bool plain : {false, true}) {
        startSession();
        host::setPlainRayQueries(plain);
        for (const Stroke& stroke : strokes) playStroke(stroke, 4);
        MFnMesh(shapePath("ball")).getPoints(results[plain ? 1 : 0], MSpace::kObject);
    }
    startSession();
    ASSERT_FALSE(samePoints(results[0], worldPoints("ball"))) << "the strokes sculpt";
    EXPECT_TRUE(samePoints(results[0], results[1]));
}

}  // namespace
