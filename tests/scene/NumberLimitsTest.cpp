// Numbers a command cannot use: too large for a double, making positions that are not finite,
// or asking for more vertices than the stand-in builds. Each is refused with an error and
// leaves the scene as it was.
#include <maya/MGlobal.h>

#include <string>
#include <vector>

#include "Primitives.h"
#include "SceneFixture.h"

namespace {

using scenetest::SceneTest;

class NumberLimitsTest : public SceneTest {
protected:
    // Two unit quads: "base" at the origin and "far" at x = 1e308, where one more step of
    // 1e308 leaves the numbers.
    void SetUp() override {
        SceneTest::SetUp();
        run("polyPlane -w 2 -h 2 -sx 1 -sy 1 -n base; polyPlane -w 2 -h 2 -sx 1 -sy 1 -n far; "
            "move 1e308 0 0 far");
    }

    // Everything the refused commands could have touched.
    std::vector<std::string> sceneState() {
        std::vector<std::string> state = run("ls").elements();
        for (const char* query : {"xform -q -ws -t base.vtx[0:3]", "xform -q -ws -t far.vtx[0:3]",
                                  "xform -q -t base", "xform -q -t far", "xform -q -s base",
                                  "xform -q -ro far", "optionVar -list"}) {
            state.push_back(query + std::string(": ") + run(query).text());
        }
        return state;
    }
};

TEST_F(NumberLimitsTest, RefusedWithAnErrorAndNothingChanged) {
    const struct {
        const char* command;
        const char* error;
    } cases[] = {
        {"polyPlane -w 1e309", "Invalid argument 1 for flag 'width', '1e309'. The number is out "
                               "of range"},
        {"polyCube -d -1e400", "Invalid argument 1 for flag 'depth', '-1e400'. The number is out "
                               "of range"},
        {"move 1e309 0 0 base", "Invalid argument 1, '1e309'. The number is out of range"},
        {"optionVar -fv b 1e309", "Invalid argument 2 for flag 'floatValue', '1e309'. The number "
                                  "is out of range"},
        {"polyPlane -w 1e308 -sx 4", "polyPlane: The size is too large: vertex positions would "
                                     "not be finite numbers."},
        // base moves first, then far fails: base goes back.
        {"move -r 1e308 0 0 base far", "move: The new translate of far would not be a finite "
                                       "number."},
        {"move -r 1e308 0 0 base.vtx[0:3] far.vtx[2]", "move: The new position of farShape.vtx[2] "
                                                       "would not be a finite number."},
        {"xform -r -s 2 2 2 -t 1e308 0 0 base far", "xform: The new translate of far would not "
                                                    "be a finite number."},
        {"scale -r 1e200 1 1 base; scale -r 1e200 1 1 base",
         "scale: The new scale of base would not be a finite number."},
        {"polyPlane -sx 2147483647", "polyPlane: The subdivisions ask for 23622320128 vertices; "
                                     "the limit is 10000000."},
        {"polyPlane -sx 1000000 -sy 1000000", "polyPlane: The subdivisions ask for 1000002000001 "
                                              "vertices; the limit is 10000000."},
        {"polySphere -subdivisionsX 2147483647", "polySphere: The subdivisions ask for "
                                                 "40802189295 vertices; the limit is 10000000."},
        {"polyCube -sx 3000 -sy 3000 -sz 3000", "polyCube: The subdivisions ask for 54000002 "
                                                "vertices; the limit is 10000000."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.command);
        const std::vector<std::string> before = sceneState();
        const bool twoSteps = std::string(each.command).find(';') != std::string::npos;
        EXPECT_EQ(runFailing(each.command), std::string("line 1: ") + each.error);
        if (twoSteps) run("scale 1 1 1 base");  // the first step was allowed
        EXPECT_EQ(sceneState(), before);
    }
    EXPECT_FALSE(MGlobal::optionVarExists("b"));
}

// The counts checked against the limit are those of the meshes the primitives build.
TEST(PrimitiveVertexCount, MatchesTheBuiltMesh) {
    using namespace host::scene;
    const struct {
        int x, y, z;
    } counts[] = {{1, 1, 1}, {3, 2, 4}, {5, 7, 2}};
    for (const auto& each : counts) {
        SCOPED_TRACE(std::to_string(each.x) + " " + std::to_string(each.y) + " " +
                     std::to_string(each.z));
        EXPECT_EQ(planeVertexCount(each.x, each.y),
                  planeArrays(1, 1, each.x, each.y).points.size());
        EXPECT_EQ(cubeVertexCount(each.x, each.y, each.z),
                  cubeArrays(1, 1, 1, each.x, each.y, each.z).points.size());
        EXPECT_EQ(sphereVertexCount(each.x + 2, each.y + 1),
                  sphereArrays(1, each.x + 2, each.y + 1).points.size());
    }
}

}  // namespace
