// The blend and smooth meshes keep their points, in their own object space, from the press that
// first resolved them: where a companion stands, and moving it between presses, changes no
// stroke.
#include <string>

#include "BrushFixture.h"

namespace {

using namespace brushtest;

struct Companion {
    const char* flags;  // `%` names the companion
    Modifiers modifiers;
};

const Companion kBlend{"-blendMesh % -type 3 -strength 2.5", kCtrl};
const Companion kSmooth{"-smoothMesh % -smooth 1 -relax 0", kCtrlShift};

class CompanionMeshTest : public BrushToolTest {
protected:
    // A flat plane and its companion, a copy with a bump where the press lands, and two
    // strokes; `before` runs on the companion before the first, `between` between the two.
    // Returns the plane's points after them.
    MPointArray twoStrokes(const Companion& companion, const std::string& before,
                           const std::string& between) {
        const std::string plane = "flat" + std::to_string(scenes);
        const std::string goal = "goal" + std::to_string(scenes++);
        run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name " + plane);
        const int pivot = vertexNear(plane, MPoint());
        run("duplicate -name " + goal + " " + plane + "; move -relative 0 2 0 " + goal + ".vtx[" +
            std::to_string(pivot) + "]; " + named(before, goal) + "; select -replace " + plane);
        settings("-size 3 -curve 0 " + named(companion.flags, goal));
        const std::vector<std::pair<short, short>> drags = {{kCentreX + 2, kCentreY},
                                                            {kCentreX + 4, kCentreY}};
        strokeThrough(drags, companion.modifiers);
        run(named(between, goal) + "; select -replace " + plane);
        strokeThrough(drags, companion.modifiers);
        const MPointArray points = worldPoints(plane);
        EXPECT_GT(points[pivot].y, 0.1) << "the strokes drew the plane towards the bump";
        run("delete " + plane + " " + goal);
        return points;
    }

    static std::string named(std::string text, const std::string& name) {
        for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
            text.replace(at, 1, name);
        }
        return text;
    }

    int scenes = 0;
};

TEST_F(CompanionMeshTest, WhereACompanionStandsChangesNoStroke) {
    const char* const moves[] = {
        "move -relative 3 0 0 %",
        "rotate 30 45 10 %; scale 2 0.5 3 %",
    };
    for (const Companion& companion : {kBlend, kSmooth}) {
        const MPointArray inPlace = twoStrokes(companion, "select -clear", "select -clear");
        for (const char* move : moves) {
            SCOPED_TRACE(std::string(companion.flags) + " / " + move);
            EXPECT_TRUE(samePoints(twoStrokes(companion, "select -clear", move), inPlace))
                << "moved between the presses";
            EXPECT_TRUE(samePoints(twoStrokes(companion, move, "select -clear"), inPlace))
                << "standing elsewhere from the start";
        }
    }
}

}  // namespace
