// Presses, drags and releases with every button and modifier over scenes of every kind, with
// settings the context command stores unchecked: the host never crashes and a successful
// press always leaves a consistent hit.
#include <random>

#include "HostFixture.h"
#include "TORVELBrushContext.h"
#include "host/Ui.h"

namespace {

using host::ui::MouseButton;

TORVELBrushContext& brush() {
    return *static_cast<TORVELBrushContext*>(host::ui::findContext("TORVELBrushContext1"));
}

void expectConsistentHit(const TORVELBrushContext& context) {
    const unsigned int hits = context.hitPoints.length();
    ASSERT_GE(hits, 1u);
    EXPECT_EQ(context.hitVertices.length(), hits);
    EXPECT_EQ(context.hitFaceVertexCounts.length(), hits);
    int faceVertices = 0;
    for (unsigned int i = 0; i < hits; ++i) faceVertices += context.hitFaceVertexCounts[i];
    EXPECT_EQ(context.hitFaceVertices.length(), static_cast<unsigned int>(faceVertices));
    EXPECT_EQ(context.hitFaceVertexWeights.length(), static_cast<unsigned int>(faceVertices));
    for (unsigned int i = 0; i < context.hitFaceVertexWeights.length(); ++i) {
        const float weight = context.hitFaceVertexWeights[i];
        EXPECT_TRUE(weight >= 0.0f && weight <= 1.0f) << weight;
    }
    EXPECT_EQ(context.startPoints.length(), static_cast<unsigned int>(context.vertexCount));
    EXPECT_EQ(context.cachedPoints.length(), context.startPoints.length());
    EXPECT_GE(context.depthStart, 1);
    EXPECT_EQ(context.grabScale, 0.05 * context.hitDistance);
}

}  // namespace

TEST_F(BrushTest, RandomGesturesNeverBreakTheHostOrTheHit) {
    const char* const scenes[] = {
        "polyPlane -w 8 -h 8 -sx 6 -sy 6 -n a; polySphere -r 2 -n b; move 0 1 0 b;",
        "polyCube -w 3 -h 3 -d 3 -n a; nurbsPlane -w 4 -n c; polyPlane -sx 1 -sy 1 -n b;",
        "polySphere -r 3 -sx 5 -sy 3 -n a; rotate 40 10 0 a; scale 1 0.2 3 a;",
    };
    const char* const settings[] = {
        "-size 0",
        "-size -2",
        "-size 1e6",
        "-depthStart -3",
        "-depthStart 2147483647",
        "-depth 5",
        "-volume 1",
        "-volume 0",
        "-symmetry 1",
        "-symmetryAxis 7",
        "-symmetryAxis 2",
        "-tolerance -1",
        "-tolerance 0",
        "-usePlane 1",
        "-planeAngle 90",
        "-planeAngle -10",
        "-blendMesh b",
        "-smoothMesh c",
        "-blendMesh |a|aShape",
        "-type 9",
        "-type 2",
        "-flushCache 2",
        "-flushCache 1",
    };
    const char* const selections[] = {
        "select -clear", "select -r a",          "select -r b",        "select -r a b",
        "select -r c",   "select -r a.vtx[0:3]", "select -r a.f[1] b", "select -r a b c"};
    std::mt19937 random(20261215);
    int hits = 0;
    auto pick = [&](auto& list) { return list[random() % std::size(list)]; };

    for (int round = 0; round < 12; ++round) {
        host::resetHost();
        ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
        run(std::string(scenes[round % 3]) +
            "hostView -eye 6 9 12 -lookAt 0 0 0; TORVELBrushContext; "
            "setToolTo TORVELBrushContext1;");
        for (int gesture = 0; gesture < 25; ++gesture) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", gesture " << gesture);
            host::run(std::string("TORVELBrushContext -edit ") + pick(settings) +
                      " TORVELBrushContext1");
            host::run(pick(selections));
            const MouseButton button = static_cast<MouseButton>(random() % 3);
            const host::ui::Modifiers modifiers{random() % 2 == 0, random() % 3 == 0};
            // Mostly over the middle of the port, where the objects are; now and then anywhere,
            // off the port included.
            const bool anywhere = gesture % 5 == 0;
            const short x =
                static_cast<short>(anywhere ? random() % 700 - 30 : 220 + random() % 200);
            const short y =
                static_cast<short>(anywhere ? random() % 540 - 30 : 140 + random() % 200);
            host::ui::press(x, y, button, modifiers);
            if (brush().pressStatus == MS::kSuccess) {
                expectConsistentHit(brush());
                ++hits;
            }
            host::ui::drag(static_cast<short>(x + 7), y, button, modifiers);
            host::ui::release(static_cast<short>(x + 7), y, button, modifiers);
            EXPECT_TRUE(run("ls -type mesh -intermediateObjects").elements().empty())
                << "no reference copy outlives its gesture";
        }
    }
    EXPECT_GT(hits, 100) << "the gestures must reach the hit often enough to mean something";
}
