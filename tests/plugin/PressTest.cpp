// A press of the brush in the stand-in's viewport: the target mesh, its snapshot, the
// companion meshes, the erase cache, the reference copy and the brush hit.
#include <maya/MFnDagNode.h>
#include <maya/MItMeshEdge.h>

#include <algorithm>
#include <cmath>

#include "BrushFixture.h"

namespace {

using namespace brushtest;

using PressTest = BrushToolTest;

}  // namespace

TEST_F(PressTest, WithNothingSelectedThePressPicksTheMeshUnderThePointer) {
    run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat; select -clear;");
    press();
    EXPECT_TRUE(brush().pressStatus == MS::kSuccess);
    EXPECT_EQ(brush().meshPath.fullPathName(), MString("|flat|flatShape"));
    EXPECT_EQ(brush().vertexCount, 121);
    EXPECT_EQ(selection(), std::vector<std::string>{"|flat|flatShape"});
    EXPECT_TRUE(brush().meshMatrix == shapePath("flat").inclusiveMatrix());
    EXPECT_EQ(brush().startPoints.length(), 121u);
    EXPECT_EQ(brush().vertexNormals.length(), 121u);
    EXPECT_NEAR(brush().vertexNormals[0].y, 1.0, 1e-6);
}

TEST_F(PressTest, APressOverEmptySpaceFindsNothing) {
    run("polyPlane -w 2 -h 2 -name flat; select -clear;");
    host::clearJournal();
    press(5, 5);
    EXPECT_TRUE(brush().pressStatus == MS::kNotFound);
    EXPECT_FALSE(texts(host::JournalKind::Error).empty()) << "the failure is reported";
    EXPECT_TRUE(texts(host::JournalKind::Warning).empty());
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(texts(host::JournalKind::Command).front(), "TORVELBrushShowInViewMessage");
}

TEST_F(PressTest, TwoSelectedObjectsMakeTheSecondTheBlendMesh) {
    run("polyPlane -w 10 -h 10 -name flat; polyPlane -w 10 -h 10 -name target;"
        "select -replace flat target;");
    press();
    EXPECT_EQ(brush().meshPath.fullPathName(), MString("|flat|flatShape"));
    EXPECT_EQ(run("TORVELBrushContext -query -blendMesh TORVELBrushContext1").text(),
              "|target|targetShape");
    EXPECT_TRUE(brush().blendMeshValid);
    EXPECT_EQ(selection(), std::vector<std::string>{"|flat|flatShape"});
}

TEST_F(PressTest, OnlyMeshesCanBeSculpted) {
    run("nurbsPlane -name sheet; select -replace sheet;");
    host::clearJournal();
    press();
    EXPECT_TRUE(brush().pressStatus == MS::kNotFound);
    EXPECT_EQ(texts(host::JournalKind::Warning),
              std::vector<std::string>{"Only mesh objects are supported."});
    EXPECT_FALSE(texts(host::JournalKind::Error).empty());
}

TEST_F(PressTest, AnIntermediateFirstShapeIsPassedOver) {
    run("polyPlane -w 10 -h 10 -name flat");
    MFnMesh original(shapePath("flatShape"));
    MFnMesh copier;
    MObject parent = shapePath("flat").transform();
    MObject copy = copier.copy(original.object(), parent);
    MFnDagNode(copy).setIntermediateObject(false);
    original.setIntermediateObject(true);
    run("select -replace flat");
    press();
    ASSERT_TRUE(brush().pressStatus == MS::kSuccess) << lastError();
    EXPECT_TRUE(brush().meshPath.node() == copy);
}

TEST_F(PressTest, CompanionMeshesMustBeMeshesWithTheTargetsVertexCount) {
    run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat; polyPlane -sx 2 -sy 2 -name small;"
        "nurbsPlane -name sheet; select -replace flat;"
        "TORVELBrushContext -edit -blendMesh small -smoothMesh sheet TORVELBrushContext1;");
    host::clearJournal();
    press();
    EXPECT_TRUE(brush().pressStatus == MS::kSuccess);
    EXPECT_EQ(texts(host::JournalKind::Warning),
              std::vector<std::string>{"Only mesh objects are supported for .sheet"});
    EXPECT_FALSE(brush().blendMeshValid);
    EXPECT_FALSE(brush().smoothMeshValid);
    EXPECT_EQ(run("TORVELBrushContext -query -blendMesh TORVELBrushContext1").text(), "");
    EXPECT_EQ(run("TORVELBrushContext -query -smoothMesh TORVELBrushContext1").text(), "");
    EXPECT_TRUE(brush().blendMeshMatrix == brush().meshMatrix);
}

TEST_F(PressTest, ACompanionKeepsThePointsOfTheFirstPressThatResolvedIt) {
    run("polyPlane -w 10 -h 10 -name flat; polyPlane -w 10 -h 10 -name shape;"
        "select -replace flat; TORVELBrushContext -edit -blendMesh shape TORVELBrushContext1;");
    click();
    const MPoint first = brush().blendMeshPoints[3];
    run("move -relative 0 5 0 shape.vtx[3]; select -replace flat;");
    click();
    EXPECT_TRUE(brush().blendMeshValid);
    EXPECT_TRUE(brush().blendMeshPoints[3] == first);
}

TEST_F(PressTest, ComponentSelectionsGiveDistinctVertexIds) {
    run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat");
    MItMeshEdge edges(shapePath("flat"));
    int previous = 0;
    edges.setIndex(7, previous);
    const int end0 = edges.index(0);
    const int end1 = edges.index(1);
    run("select -replace flat.vtx[" + std::to_string(end0) + "] flat.vtx[3] flat.e[7]");
    const std::vector<std::string> before = selection();
    press();
    std::vector<int> ids(brush().selectedVertices.begin(), brush().selectedVertices.end());
    std::vector<int> expected{3, end0, end1};
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(selection(), before) << "a component selection is left alone";
}

TEST_F(PressTest, TheAutomaticToleranceSamplesEveryFifthEdgeInObjectSpace) {
    run("polySphere -r 3 -sx 9 -sy 7 -name ball; scale 2 2 2 ball; select -replace ball;");
    press();
    MFnMesh mesh(shapePath("ball"));
    MItMeshEdge edges(shapePath("ball"));
    double sum = 0.0;
    int samples = 0;
    for (int edge = 0; edge < mesh.numEdges(); edge += 5, ++samples) {
        int previous = 0;
        edges.setIndex(edge, previous);
        sum += edges.point(0, MSpace::kObject).distanceTo(edges.point(1, MSpace::kObject));
    }
    EXPECT_NEAR(brush().effectiveTolerance, sum / samples / 10.0, 1e-12);

    run("TORVELBrushContext -edit -tolerance 0.5 TORVELBrushContext1");
    click();
    EXPECT_EQ(brush().effectiveTolerance, 0.5);
}

TEST_F(PressTest, TheEraseCacheOutlivesStrokesUntilTheMeshChangesOrIsFlushed) {
    run("polyPlane -w 10 -h 10 -name flat; polyPlane -w 10 -h 10 -name other;"
        "select -replace flat;");
    EXPECT_EQ(run("TORVELBrushContext -query -flushCache TORVELBrushContext1").asInt(), 1);
    click();
    EXPECT_EQ(run("TORVELBrushContext -query -flushCache TORVELBrushContext1").asInt(), 0);
    const MPoint cached = brush().cachedPoints[5];

    run("move -relative 0 1 0 flat.vtx[5]; select -replace flat;");
    click();
    EXPECT_TRUE(brush().cachedPoints[5] == cached) << "kept across presses on the same mesh";

    run("TORVELBrushContext -edit -flushCache 2 TORVELBrushContext1");
    EXPECT_TRUE(worldPoint("flat", 5) == cached) << "flush 2 gives the mesh its cached shape";
    EXPECT_EQ(run("TORVELBrushContext -query -flushCache TORVELBrushContext1").asInt(), 0);

    run("move -relative 0 1 0 flat.vtx[5]; TORVELBrushContext -edit -flushCache 1 "
        "TORVELBrushContext1; select -replace flat;");
    click();
    EXPECT_TRUE(brush().cachedPoints[5] == worldPoint("flat", 5)) << "a new snapshot";

    run("select -replace other");
    click();
    EXPECT_TRUE(brush().cacheMeshPath == shapePath("other"));
}

TEST_F(PressTest, AFlushRestoreOnANewContextChangesNoGeometry) {
    run("polyPlane -w 10 -h 10 -name flat");
    const MPoint before = worldPoint("flat", 5);
    run("TORVELBrushContext -edit -flushCache 2 TORVELBrushContext1");
    EXPECT_TRUE(worldPoint("flat", 5) == before);
}

TEST_F(PressTest, TheReferenceCopyLivesForOneCtrlOrShiftGesture) {
    run("polyPlane -w 10 -h 10 -name flat; select -replace flat;");
    const std::size_t alone = meshes().size();
    for (host::ui::Modifiers modifiers :
         {host::ui::Modifiers{false, true}, host::ui::Modifiers{true, false}}) {
        press(kCentreX, kCentreY, MouseButton::Left, modifiers);
        EXPECT_TRUE(brush().referenceMeshCreated);
        EXPECT_EQ(meshes().size(), alone + 1);
        MFnDagNode copy(brush().referenceMesh);
        EXPECT_TRUE(copy.isIntermediateObject());
        release(kCentreX, kCentreY, MouseButton::Left, modifiers);
        EXPECT_EQ(meshes().size(), alone);
    }
    press();
    EXPECT_FALSE(brush().referenceMeshCreated) << "plain grab strokes need no copy";
    EXPECT_EQ(meshes().size(), alone);
    release();

    press(5, 5, MouseButton::Left, host::ui::Modifiers{false, true});
    EXPECT_TRUE(brush().pressStatus == MS::kNotFound);
    EXPECT_EQ(meshes().size(), alone) << "a press that misses leaves no copy behind";
    release(5, 5, MouseButton::Left, host::ui::Modifiers{false, true});
    EXPECT_EQ(meshes().size(), alone);
}

class CrossingTest : public PressTest {
protected:
    void SetUp() override {
        PressTest::SetUp();
        // A closed ball under the pointer: the view ray enters at y = 2 and leaves at y = -2.
        run("polySphere -r 2 -sx 24 -sy 24 -name ball; select -replace ball;");
    }
    double hitHeight() { return brush().hitPoints[0].y; }
};

TEST_F(CrossingTest, DepthStartAndVolumeChooseTheCrossing) {
    const struct {
        const char* settings;
        double height;
    } cases[] = {
        {"-depthStart 1 -volume 0", 2.0},
        {"-depthStart 2 -volume 0", -2.0},
        {"-depthStart 5 -volume 0", -2.0},
        {"-depthStart 3 -volume 1", 2.0},
    };
    for (const auto& choice : cases) {
        SCOPED_TRACE(choice.settings);
        run(std::string("TORVELBrushContext -edit ") + choice.settings + " TORVELBrushContext1");
        click();
        ASSERT_TRUE(brush().pressStatus == MS::kSuccess);
        ASSERT_EQ(brush().hitPoints.length(), 1u);
        EXPECT_NEAR(hitHeight(), choice.height, 0.05);
        EXPECT_EQ(brush().hitVertices.length(), 1u);
        EXPECT_EQ(brush().hitFaceVertexCounts.length(), 1u);
        EXPECT_EQ(brush().hitFaceVertices.length(), brush().hitFaceVertexWeights.length());
    }
}

TEST_F(CrossingTest, AHitRaisesDepthStartToOneAndAMissLeavesIt) {
    run("TORVELBrushContext -edit -depthStart 0 TORVELBrushContext1");
    press(5, 5);
    release(5, 5);
    EXPECT_EQ(run("TORVELBrushContext -query -depthStart TORVELBrushContext1").asInt(), 0);
    run("select -replace ball");
    click();
    EXPECT_EQ(run("TORVELBrushContext -query -depthStart TORVELBrushContext1").asInt(), 1);
    EXPECT_NEAR(hitHeight(), 2.0, 0.05);
}

TEST_F(PressTest, HitDistanceAndGrabScaleComeFromTheRayParameterAndTheNearClip) {
    run("polyPlane -w 10 -h 10 -name flat; select -replace flat; hostView -nearClip 0.5;");
    press();
    EXPECT_NEAR(brush().nearClip, 0.5, 1e-12);
    EXPECT_NEAR(brush().hitDistance, 20.0, 1e-5);  // ray parameter 19.5 from the near plane
    EXPECT_NEAR(brush().grabScale, 1.0, 1e-6);
    EXPECT_TRUE(brush().raySource.isEquivalent(MPoint(0.0, 19.5, 0.0), 1e-9));
    EXPECT_TRUE(brush().adjustCenter == brush().hitPoints[0]);
    EXPECT_TRUE(brush().adjustNormal == brush().rayDirection);
}

TEST_F(PressTest, HitFaceVerticesAreWeightedByDistanceFromTheHit) {
    // Quads of 0.5 units; the pointer hits the vertex at the origin.
    run("polyPlane -w 4 -h 4 -sx 8 -sy 8 -name flat; select -replace flat;"
        "TORVELBrushContext -edit -size 2 TORVELBrushContext1;");
    press();
    const int centre = vertexNear("flat", MPoint(0.0, 0.0, 0.0));
    EXPECT_EQ(brush().hitVertices[0], centre);
    ASSERT_EQ(brush().hitFaceVertexCounts[0], 4);
    for (unsigned int k = 0; k < 4; ++k) {
        const double distance = worldPoint("flat", brush().hitFaceVertices[k]).distanceTo(MPoint());
        SCOPED_TRACE(distance);
        EXPECT_NEAR(brush().hitFaceVertexWeights[k], 1.0 - distance / 2.0, 1e-6);
    }
}

TEST_F(PressTest, OnATieTheFirstVertexInFaceOrderIsThePivot) {
    // The pointer hits the centre of a quad, at the same distance from its four corners.
    run("polyPlane -w 2 -h 2 -sx 2 -sy 2 -name flat; move 0.5 0 0.5 flat; select -replace flat;");
    press();
    ASSERT_TRUE(brush().pressStatus == MS::kSuccess);
    EXPECT_EQ(brush().hitVertices[0], brush().hitFaceVertices[0]);
}

TEST_F(PressTest, TheSeamSnapPutsANearVertexOntoTheSymmetryPlane) {
    const struct {
        double x;
        bool snapped;
    } cases[] = {{0.004, true}, {-0.009, true}, {0.01, false}, {0.02, false}};
    for (const auto& vertex : cases) {
        SCOPED_TRACE(vertex.x);
        host::resetHost();
        ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
        run("hostView -eye 0 20 0 -lookAt 0 0 0 -up 0 0 -1; TORVELBrushContext;"
            "setToolTo TORVELBrushContext1;"
            "TORVELBrushContext -edit -symmetry 1 -symmetryAxis 0 -tolerance 0.01 "
            "TORVELBrushContext1;"
            "polyPlane -w 4 -h 4 -sx 4 -sy 4 -name flat; move 0 0 0.2 flat;");
        const int middle = vertexNear("flat", MPoint(0.0, 0.0, 0.2));
        run("move -relative " + std::to_string(vertex.x) + " 0 0 flat.vtx[" +
            std::to_string(middle) + "]; select -replace flat;");
        press();
        ASSERT_EQ(brush().hitVertices[0], middle);
        const double x = worldPoint("flat", middle).x;
        EXPECT_EQ(x == 0.0, vertex.snapped) << x;
        EXPECT_NEAR(brush().startPoints[middle].x, vertex.x, 1e-12) << "the press position stays";
    }
}

TEST_F(PressTest, ThePlaneAxisFollowsTheViewDirection) {
    run("polySphere -r 2 -name ball; select -replace ball;"
        "TORVELBrushContext -edit -usePlane 1 -planeAngle 30 TORVELBrushContext1;");
    const struct {
        const char* view;
        int axis;
    } cases[] = {
        {"-eye 0 20 0 -up 0 0 -1", 2}, {"-eye 20 0 0 -up 0 1 0", 1},  {"-eye 0 0 20 -up 0 1 0", 3},
        {"-eye 14 0 14 -up 0 1 0", 0}, {"-eye 20 11 0 -up 0 1 0", 1},  // 29 degrees off the X axis
    };
    for (const auto& view : cases) {
        SCOPED_TRACE(view.view);
        run(std::string("hostView -lookAt 0 0 0 ") + view.view + "; select -replace ball;");
        click();
        EXPECT_EQ(brush().planeAxis, view.axis);
    }
    run("TORVELBrushContext -edit -usePlane 0 TORVELBrushContext1; hostView -eye 0 20 0 "
        "-up 0 0 -1; select -replace ball;");
    click();
    EXPECT_EQ(brush().planeAxis, 0);
}

TEST_F(PressTest, AMiddleButtonPressHitsButPreparesNoStroke) {
    run("polyPlane -w 10 -h 10 -name flat; select -replace flat;");
    host::clearJournal();
    press(kCentreX, kCentreY, MouseButton::Middle);
    EXPECT_TRUE(brush().pressStatus == MS::kSuccess);
    EXPECT_TRUE(brush().adjustCenter == brush().hitPoints[0]);
    for (const std::string& command : texts(host::JournalKind::Command)) {
        EXPECT_EQ(command.find("TORVELBrushCreatePlaneHUD"), std::string::npos);
    }
}

TEST_F(PressTest, ALeftPressRunsThePlaneHeadsUpProcedure) {
    run("polyPlane -w 10 -h 10 -name flat; select -replace flat;"
        "TORVELBrushContext -edit -usePlane 1 TORVELBrushContext1;");
    host::clearJournal();
    click();
    const std::vector<std::string> commands = texts(host::JournalKind::Command);
    EXPECT_NE(std::find(commands.begin(), commands.end(), "TORVELBrushCreatePlaneHUD 2"),
              commands.end());
    EXPECT_EQ(commands.back(), "TORVELBrushCreatePlaneHUD 0");
}
