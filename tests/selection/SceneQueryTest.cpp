// The scene queries a session aims with (exactWorldBoundingBox, xform -q -boundingBox,
// polyEvaluate, objExists, listRelatives) and the attributes getAttr reads and setAttr writes,
// with the host's result formats.
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Scene.h"

namespace {

constexpr double kTolerance = 1e-12;

void expectValues(const host::mel::Value& value, const std::vector<double>& expected,
                  double tolerance = kTolerance) {
    const std::vector<double> actual = value.asDoubleArray();
    ASSERT_EQ(actual.size(), expected.size()) << value.text();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i << " of " << value.text();
    }
}

// A 2-unit cube moved to x = 5 and turned 45 degrees about y, and a sphere of radius 1 at the
// origin turned 45 degrees about z.
class SceneQueryTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        run("polyCube -w 2 -h 2 -d 2 -name box; move 5 0 0 box; rotate 0 45 0 box;"
            "polySphere -r 1 -sx 8 -sy 8 -name ball; rotate 0 0 45 ball; select -clear");
    }
};

TEST_F(SceneQueryTest, BoundingBoxesMeasureInTheirSpaces) {
    const double r2 = std::sqrt(2.0);
    const struct {
        const char* query;
        std::vector<double> box;
    } cases[] = {
        {"exactWorldBoundingBox box", {5 - r2, -1, -r2, 5 + r2, 1, r2}},
        {"xform -q -boundingBox box", {-1, -1, -1, 1, 1, 1}},
        {"xform -q -bb boxShape", {-1, -1, -1, 1, 1, 1}},
        {"xform -q -bb -worldSpace box", {5 - r2, -1, -r2, 5 + r2, 1, r2}},
        // polyEvaluate pairs each axis's minimum with its maximum.
        {"polyEvaluate -boundingBox box", {5 - r2, 5 + r2, -1, 1, -r2, r2}},
        // The sphere's points stay within 1 of the origin however it turns; the box around its
        // turned object-space box does not.
        {"exactWorldBoundingBox ball", {-1, -1, -1, 1, 1, 1}},
        {"xform -q -bb -ws ball", {-r2, -r2, -1, r2, r2, 1}},
        {"exactWorldBoundingBox ball box", {-1, -1, -r2, 5 + r2, 1, r2}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.query);
        expectValues(run(each.query), each.box, 1e-9);
    }
    run("select box");
    expectValues(run("exactWorldBoundingBox"), {5 - r2, -1, -r2, 5 + r2, 1, r2}, 1e-9);
    // A component's box is the box of its vertices.
    std::vector<double> corner = run("pointPosition -world box.vtx[6]").asDoubleArray();
    corner.insert(corner.end(), corner.begin(), corner.end());
    expectValues(run("exactWorldBoundingBox box.vtx[6]"), corner);
}

TEST_F(SceneQueryTest, HiddenShapesCountOnlyWhenAskedFor) {
    run("setAttr ballShape.visibility 0");
    expectValues(run("xform -q -bb ball"), {0, 0, 0, 0, 0, 0});
    expectValues(run("xform -q -boundingBoxInvisible ball"), {-1, -1, -1, 1, 1, 1}, 1e-9);
    expectValues(run("exactWorldBoundingBox -ignoreInvisible 1 ball box"),
                 run("exactWorldBoundingBox box").asDoubleArray());
    expectValues(run("exactWorldBoundingBox ball"), {-1, -1, -1, 1, 1, 1}, 1e-9);
}

TEST_F(SceneQueryTest, PolyEvaluateCountsInTheOrderOfItsFlags) {
    EXPECT_EQ(run("polyEvaluate -vertex box"), host::mel::Value(8));
    EXPECT_EQ(run("polyEvaluate -v -e -f box"), host::mel::Value(std::vector<int>{8, 12, 6}));
    EXPECT_EQ(run("polyEvaluate -face -vertex boxShape.vtx[3]"),
              host::mel::Value(std::vector<int>{6, 8}));
    run("select box ball");
    EXPECT_EQ(run("polyEvaluate -f"), host::mel::Value(6 + 64));
    EXPECT_EQ(run("polyEvaluate -v persp"),
              host::mel::Value("Nothing counted : no polygonal object is selected."));
}

TEST_F(SceneQueryTest, ObjExistsKnowsObjectsComponentsAndAttributes) {
    const struct {
        const char* name;
        int exists;
    } cases[] = {
        {"box", 1},          {"|box|boxShape", 1}, {"box.vtx[7]", 1},  {"box.vtx[8]", 0},
        {"box.translateX", 1}, {"box.nothing", 0}, {"nothing", 0},     {"b*", 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(run(std::string("objExists \"") + each.name + "\""),
                  host::mel::Value(each.exists));
    }
}

TEST_F(SceneQueryTest, ListRelativesWalksTheHierarchy) {
    // A hidden copy of the cube's mesh beside it, as an intermediate object.
    MFnMesh copier;
    MObject copy = copier.copy(host::findNode("boxShape"), host::findNode("box"));
    MFnDagNode(copy).setIntermediateObject(true);
    const std::string copyName = MFnDagNode(copy).partialPathName().asChar();
    using Names = std::vector<std::string>;
    const struct {
        const char* command;
        Names names;
    } cases[] = {
        {"listRelatives box", {"boxShape", copyName}},
        {"listRelatives -children -noIntermediate box", {"boxShape"}},
        {"listRelatives -shapes -fullPath box", {"|box|boxShape", "|box|" + copyName}},
        {"listRelatives -allDescendents box", {copyName, "boxShape"}},
        {"listRelatives -parent boxShape", {"box"}},
        {"listRelatives -p box.vtx[2]", {"box"}},
        {"listRelatives -allParents box.f[0] ballShape", {"box", "ball"}},
        {"listRelatives -p box", {}},
        {"listRelatives -c box.vtx[2]", {}},
        {"listRelatives -type mesh box persp", {"boxShape", copyName}},
        {"listRelatives -type camera box persp", {"perspShape"}},
        {"listRelatives -type camera -type transform -p perspShape boxShape", {"persp", "box"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.command);
        EXPECT_EQ(run(each.command), host::mel::Value(each.names));
    }
    run("select ballShape");
    EXPECT_EQ(run("listRelatives -p"), host::mel::Value(Names{"ball"}));
    expectFailures({
        {"listRelatives -p -c box",
         "line 1: listRelatives: The flags -children, -allDescendents, -shapes, -parent and "
         "-allParents cannot be used together."},
        {"listRelatives -type bogus box", "line 1: listRelatives: Unknown object type: bogus"},
        {"listRelatives nothing", "line 1: No object matches name: nothing"},
    });
}

TEST_F(SceneQueryTest, GetAttrReadsWhatSetAttrWrites) {
    const struct {
        const char* set;
        const char* get;
        std::vector<double> value;
    } cases[] = {
        {"setAttr box.translate 1 2 3", "getAttr box.t", {1, 2, 3}},
        {"setAttr box.ty -4.5", "getAttr box.translate", {1, -4.5, 3}},
        // Angles in degrees, as xform reports them.
        {"setAttr box.rotate 10 20 30", "xform -q -ro box", {10, 20, 30}},
        {"setAttr box.rz 90", "getAttr box.rotateZ", {90}},
        {"setAttr -type double3 box.s 1 2 3", "getAttr box.scale", {1, 2, 3}},
        {"setAttr box.visibility off", "getAttr box.v", {0}},
        {"setAttr box.v 1", "getAttr box.v", {1}},
        {"setAttr perspShape.nearClipPlane 0.5", "getAttr persp|perspShape.ncp", {0.5}},
        // A vertex's tweak: its object-space offset from where the mesh was made.
        {"setAttr boxShape.pnts[1] 0 0.5 0", "getAttr box.vtx[1]", {0, 0.5, 0}},
        {"setAttr box.vtx[1] 0 0 0", "getAttr boxShape.pt[0:1]", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.set);
        run(each.set);
        expectValues(run(each.get), each.value, 1e-12);
    }
    EXPECT_EQ(run("getAttr box.v"), host::mel::Value(1)) << "a bool reads as an int";
    EXPECT_EQ(run("getAttr -type box.t"), host::mel::Value("double3"));
    EXPECT_EQ(run("getAttr -type box.rx"), host::mel::Value("doubleAngle"));
    EXPECT_EQ(run("getAttr -type box.v"), host::mel::Value("bool"));
    EXPECT_EQ(run("getAttr -type box.vtx[0]"), host::mel::Value("float3"));
}

TEST_F(SceneQueryTest, VertexTweaksFollowMovesAndSetPositions) {
    // The host's own example: a vertex moved by (10, 20, 30) reads back as that tweak.
    run("polyPlane -sx 10 -sy 10 -h 20 -w 20 -ch 0 -name sheet;"
        "select -r sheet.vtx[8]; move -r 10 20 30");
    expectValues(run("getAttr sheet.vtx[8]"), {10, 20, 30});
    MPoint made = host::creationPoints(host::findPath("sheetShape"))[8];
    run("setAttr sheet.pnts[8] 1 2 3");
    expectValues(run("pointPosition -local sheet.vtx[8]"), {made.x + 1, made.y + 2, made.z + 3});
    expectValues(run("getAttr sheet.vtx[7]"), {0, 0, 0});
}

TEST_F(SceneQueryTest, SetAttrRefusesWhatDoesNotFitAndChangesNothing) {
    const std::vector<double> before = run("getAttr box.t").asDoubleArray();
    expectFailures({
        {"setAttr box.translate 1 2", "line 1: setAttr: box.translate takes 3 values, not 2."},
        {"setAttr box.tx 1 2", "line 1: setAttr: box.tx takes 1 value, not 2."},
        {"setAttr box.tx on", "line 1: setAttr: box.tx takes numbers, not \"on\"."},
        {"setAttr -type float box.t 1 2 3",
         "line 1: setAttr: box.t is of type double3, not float."},
        {"setAttr box.nothing 1", "line 1: No object matches name: box.nothing"},
        {"setAttr nothing.tx 1", "line 1: No object matches name: nothing.tx"},
        {"getAttr box.vtx[8]", "line 1: No object matches name: box.vtx[8]"},
        {"getAttr persp.vtx[0]", "line 1: No object matches name: persp.vtx[0]"},
        {"getAttr box", "line 1: No object matches name: box"},
    });
    expectValues(run("getAttr box.t"), before);
}

}  // namespace
