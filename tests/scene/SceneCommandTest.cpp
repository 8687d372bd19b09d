// The scene and selection commands run through the interpreter: primitives, select, ls,
// delete, duplicate, move/rotate/scale/xform, pointPosition, colours, and OBJ import/export.
#include <maya/MColorArray.h>
#include <maya/MFnMesh.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPointArray.h>

#include <cstdio>
#include <fstream>

#include "SceneFixture.h"

namespace scenetest {
namespace {

using host::mel::Value;
using Strings = std::vector<std::string>;

class SceneCommandTest : public SceneTest {
protected:
    static Strings names(const Value& value) { return value.elements(); }

    static std::vector<double> numbers(const Value& value) { return value.asDoubleArray(); }

    static MPoint position(const std::string& vertex, const char* space = "-w") {
        const std::vector<double> xyz =
            host::mel::interpreter()
                .run(std::string("pointPosition ") + space + " " + vertex)
                .result.asDoubleArray();
        return xyz.size() == 3 ? MPoint(xyz[0], xyz[1], xyz[2]) : MPoint(-999, -999, -999);
    }

    // Whether every face's normal points away from the mesh's centre and no edge is open.
    static void expectClosedAndOutward(const std::string& transform) {
        const MDagPath shape = shapePath(transform);
        for (MItMeshVertex vertex(shape); !vertex.isDone(); vertex.next()) {
            EXPECT_FALSE(vertex.onBoundary()) << vertex.index();
        }
        for (MItMeshPolygon face(shape); !face.isDone(); face.next()) {
            MVector normal;
            face.getNormal(normal);
            EXPECT_GT(normal * (face.center() - MPoint()), 0.0) << "face " << face.index();
        }
    }

    static std::string tempFile(const std::string& name) { return ::testing::TempDir() + name; }
};

TEST_F(SceneCommandTest, PrimitivesHaveTheirShapeSizeAndOrientation) {
    EXPECT_EQ(names(run("polyPlane -w 4 -h 2 -sx 4 -sy 2")), Strings{"pPlane1"});
    MFnMesh plane(shapePath("pPlane1"));
    EXPECT_EQ(plane.numVertices(), 15);
    EXPECT_EQ(plane.numPolygons(), 8);
    MPoint first;
    plane.getPoint(0, first);
    expectNear(first, MPoint(-2, 0, 1));
    for (int face = 0; face < plane.numPolygons(); ++face) {
        MVector normal;
        plane.getPolygonNormal(face, normal);
        expectNear(normal, MVector(0, 1, 0));
    }

    struct Solid {
        std::string command;
        std::string transform;
        int vertices;
        int faces;
    };
    for (const Solid& each :
         std::vector<Solid>{{"polyCube", "pCube1", 8, 6},
                            {"polyCube -sx 2 -sy 3 -sz 4", "pCube2", 54, 52},
                            {"polySphere -r 2 -sx 8 -sy 6", "pSphere1", 42, 48},
                            {"polyCylinder -sx 8 -sy 3", "pCylinder1", 34, 40},
                            {"polyCylinder -sx 6 -sy 2 -sz 3", "pCylinder2", 44, 48},
                            {"polyCylinder -sx 5 -sz 0", "pCylinder3", 10, 7}}) {
        SCOPED_TRACE(each.command);
        EXPECT_EQ(names(run(each.command)), Strings{each.transform});
        MFnMesh mesh(shapePath(each.transform));
        EXPECT_EQ(mesh.numVertices(), each.vertices);
        EXPECT_EQ(mesh.numPolygons(), each.faces);
        expectClosedAndOutward(each.transform);
    }
    MPointArray sphere;
    MFnMesh(shapePath("pSphere1")).getPoints(sphere);
    for (const MPoint& point : sphere) EXPECT_NEAR(point.distanceTo(MPoint()), 2.0, 1e-12);

    // Ring r of a cylinder holds vertices r * subdivisionsX onwards, from the bottom up, each
    // starting on +X.
    run("polyCylinder -r 3 -h 4 -sx 10 -sy 4 -name tube");
    for (int ring = 0; ring <= 4; ++ring) {
        SCOPED_TRACE(ring);
        expectNear(position("tube.vtx[" + std::to_string(ring * 10) + "]"),
                   MPoint(3, -2 + ring, 0));
        const MPoint next = position("tube.vtx[" + std::to_string(ring * 10 + 1) + "]");
        EXPECT_NEAR(MVector(next.x, 0, next.z).length(), 3.0, 1e-12);
        EXPECT_LT(next.z, 0.0) << "anticlockwise seen from +Y";
    }
    expectNear(position("tube.vtx[50]"), MPoint(0, -2, 0));
    expectNear(position("tube.vtx[51]"), MPoint(0, 2, 0));

    EXPECT_EQ(names(run("nurbsPlane -w 3")), Strings{"nurbsPlane1"});
    EXPECT_TRUE(shapePath("nurbsPlane1").hasFn(MFn::kNurbsSurface));
    EXPECT_FALSE(shapePath("nurbsPlane1").hasFn(MFn::kMesh));

    EXPECT_NE(runFailing("polyPlane -w 0").find("width"), std::string::npos);
    EXPECT_NE(runFailing("polyCube -bogus 1").find("bogus"), std::string::npos);
}

TEST_F(SceneCommandTest, SelectChangesTheActiveSelectionAndRecordsIt) {
    run("polyPlane; polyCube");
    EXPECT_EQ(selection(), Strings{"pCube1"});  // a new object is selected
    host::clearJournal();
    run("select -r pPlane1.vtx[0:3]; select -add pPlane1.vtx[5]; select -d pPlane1.vtx[1]; "
        "select -tgl pCube1; select -tgl pPlane1.vtx[5]");
    EXPECT_EQ(host::journalTexts(host::JournalKind::Selection),
              (Strings{"pPlane1.vtx[0:3]", "pPlane1.vtx[0:3] pPlane1.vtx[5]",
                       "pPlane1.vtx[0] pPlane1.vtx[2:3] pPlane1.vtx[5]",
                       "pPlane1.vtx[0] pPlane1.vtx[2:3] pPlane1.vtx[5] pCube1",
                       "pPlane1.vtx[0] pPlane1.vtx[2:3] pCube1"}));
    EXPECT_EQ(host::activeSelectionText(), "pPlane1.vtx[0] pPlane1.vtx[2:3] pCube1");

    EXPECT_EQ(runFailing("select -r foo"), "line 1: No object matches name: foo");
    EXPECT_EQ(runFailing("select pPlane1.vtx[500]"),
              "line 1: No object matches name: pPlane1.vtx[500]");
    EXPECT_EQ(selection(), (Strings{"pPlane1.vtx[0]", "pPlane1.vtx[2:3]", "pCube1"}));
    run("select -cl");
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(host::journalTexts(host::JournalKind::Selection).back(), "");
}

TEST_F(SceneCommandTest, LsListsByTypeNameAndSelection) {
    run("polyPlane; polyCube; nurbsPlane; select -r pCube1 pPlane1.vtx[2]");
    MFnDagNode(shapePath("pCube1")).setIntermediateObject(true);
    struct Case {
        std::string command;
        Strings listed;
    };
    const std::vector<Case> cases = {
        {"ls -type mesh", {"pPlaneShape1", "pCubeShape1"}},
        {"ls -type transform", {"persp", "pPlane1", "pCube1", "nurbsPlane1"}},
        {"ls -type camera -type nurbsSurface", {"perspShape", "nurbsPlaneShape1"}},
        {"ls -l -type mesh", {"|pPlane1|pPlaneShape1", "|pCube1|pCubeShape1"}},
        {"ls -io", {"pCubeShape1"}},
        {"ls -s \"p*\"", {"perspShape", "pPlaneShape1", "pCubeShape1"}},
        {"ls -tr \"p*\"", {"persp", "pPlane1", "pCube1"}},
        {"ls -sl", {"pCube1", "pPlane1.vtx[2]"}},
        {"ls -sl -l", {"|pCube1", "|pPlane1|pPlaneShape1.vtx[2]"}},
        {"ls pPlane1 noSuchThing", {"pPlane1"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.command);
        EXPECT_EQ(names(run(each.command)), each.listed);
    }
}

TEST_F(SceneCommandTest, DuplicateAndDeleteNamedOrSelectedObjects) {
    run("polyPlane; move 1 0 0");
    EXPECT_EQ(names(run("duplicate")), Strings{"pPlane2"});
    EXPECT_EQ(selection(), Strings{"pPlane2"});
    EXPECT_FALSE(host::findNode("|pPlane2|pPlaneShape2").isNull());
    run("move -r 0 5 0");  // moves the selected copy only
    EXPECT_EQ(numbers(run("xform -q -t pPlane1")), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(numbers(run("xform -q -t pPlane2")), (std::vector<double>{1, 5, 0}));

    const MDagPath copyShape = shapePath("pPlane2");
    run("delete");  // the selected copy
    EXPECT_FALSE(copyShape.isValid());
    EXPECT_TRUE(path("pPlane1").isValid());
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(names(run("duplicate -n copy pPlane1")), Strings{"copy"});
    run("delete copy pPlane1");
    EXPECT_EQ(names(run("ls -type mesh")), Strings{});
    EXPECT_NE(runFailing("delete").find("Not enough objects"), std::string::npos);
    EXPECT_EQ(runFailing("delete ghost"), "line 1: No object matches name: ghost");
}

TEST_F(SceneCommandTest, MoveRotateScaleAndXformSetTheTransform) {
    run("polyPlane -w 2 -h 2 -sx 1 -sy 1");  // vertex 0 at (-1, 0, 1)
    run("move 1 2 3 pPlane1; move -r 1 0 0 pPlane1; rotate 0 90 0 pPlane1; scale 2 2 2 pPlane1");
    EXPECT_EQ(numbers(run("xform -q -t pPlane1")), (std::vector<double>{2, 2, 3}));
    const std::vector<double> rotation = numbers(run("xform -q -ro pPlane1"));
    EXPECT_NEAR(rotation[1], 90.0, 1e-9);
    EXPECT_EQ(numbers(run("xform -q -s pPlane1")), (std::vector<double>{2, 2, 2}));
    // (-1, 0, 1) scaled to (-2, 0, 2), turned a quarter about y to (2, 0, 2), moved.
    expectNear(position("pPlane1.vtx[0]"), MPoint(4, 2, 5));
    expectNear(position("pPlane1.vtx[0]", "-l"), MPoint(-1, 0, 1));

    run("rotate -r 0 0 90 pPlane1");  // a further turn in the parent's frame
    expectNear(MPoint(-1, 0, 1) * path("pPlane1").inclusiveMatrix(),
               MPoint(-1, 0, 1) * handTrs({2, 2, 3}, {0, 90, 0}, {2, 2, 2}) *
                   handTrs({-2, -2, -3}, {0, 0, 0}, {1, 1, 1}) *
                   handTrs({0, 0, 0}, {0, 0, 90}, {1, 1, 1}) *
                   handTrs({2, 2, 3}, {0, 0, 0}, {1, 1, 1}));

    // Vertices move in world space: by an offset, or to a point.
    const MPoint before = position("pPlane1.vtx[1]");
    run("move -r 0 1 0 pPlane1.vtx[1]");
    expectNear(position("pPlane1.vtx[1]"), before + MVector(0, 1, 0));
    run("move 7 8 9 pPlane1.vtx[2:3]");
    expectNear(position("pPlane1.vtx[3]"), MPoint(7, 8, 9));

    run("xform -t 0 0 0 -ro 0 0 0 -s 1 1 1 pPlane1; xform -r -t 0 0 4 pPlane1");
    EXPECT_EQ(numbers(run("xform -q -ws -t pPlane1")), (std::vector<double>{0, 0, 4}));
    EXPECT_EQ(numbers(run("xform -q -ws -t pPlane1.vtx[0]")), (std::vector<double>{-1, 0, 5}));
    EXPECT_NE(runFailing("pointPosition pPlane1").find("single vertex"), std::string::npos);

    // Vertices turn and scale in world space about -pivot, else about the centre of their
    // bounding box.
    run("xform -t 0 0 0 pPlane1; move -1 0 1 pPlane1.vtx[0]; move 1 0 1 pPlane1.vtx[1]");
    run("rotate -p 0 0 1 0 90 0 pPlane1.vtx[0]");
    expectNear(position("pPlane1.vtx[0]"), MPoint(0, 0, 2));
    run("scale -p 0 0 1 2 1 3 pPlane1.vtx[0:1]");
    expectNear(position("pPlane1.vtx[0]"), MPoint(0, 0, 4));
    expectNear(position("pPlane1.vtx[1]"), MPoint(2, 0, 1));
    run("rotate 0 180 0 pPlane1.vtx[0:1]");  // about (1, 0, 2.5): the two swap places
    expectNear(position("pPlane1.vtx[0]"), MPoint(2, 0, 1));
    expectNear(position("pPlane1.vtx[1]"), MPoint(0, 0, 4));
    run("undo");
    expectNear(position("pPlane1.vtx[0]"), MPoint(0, 0, 4));
    EXPECT_EQ(runFailing("rotate -p 0 0 0 0 10 0 pPlane1"),
              "line 1: rotate: -pivot is supported for vertices only.");
    EXPECT_NE(runFailing("move -p 0 0 0 1 0 0 pPlane1.vtx[0]").find("-p"), std::string::npos);
}

TEST_F(SceneCommandTest, ColourCommandsWriteTheCurrentSet) {
    run("polyPlane -sx 2 -sy 2");
    EXPECT_EQ(names(run("polyColorSet -create -colorSet \"freeze\" pPlane1")), Strings{"freeze"});
    run("polyColorSet -create pPlane1");
    EXPECT_EQ(names(run("polyColorSet -q -allColorSets pPlane1")),
              (Strings{"freeze", "colorSet1"}));
    EXPECT_EQ(names(run("polyColorSet -q -currentColorSet pPlane1")), Strings{"colorSet1"});
    run("polyColorSet -currentColorSet -colorSet freeze pPlane1");
    run("polyColorPerVertex -rgb 1 0 0 pPlane1.vtx[3]; select -r pPlane1.f[3]; "
        "polyColorPerVertex -rgb 0 0 1");

    MFnMesh mesh(shapePath("pPlane1"));
    EXPECT_EQ(std::string(mesh.currentColorSetName().asChar()), "freeze");
    MColorArray colors;
    mesh.getVertexColors(colors);
    const MColor red(1, 0, 0, 1);
    const MColor blue(0, 0, 1, 1);
    const MColor unset(-1, -1, -1, -1);
    const std::vector<MColor> expected = {unset, unset, unset, red, blue, blue, unset, blue, blue};
    for (unsigned int i = 0; i < 9; ++i) EXPECT_EQ(colors[i], expected[i]) << "vertex " << i;
    EXPECT_NE(runFailing("polyColorPerVertex pPlane1").find("No color"), std::string::npos);
}

TEST_F(SceneCommandTest, ExportedObjImportsBackAtWorldPositions) {
    const std::string file = tempFile("scene_roundtrip.obj");
    std::remove(file.c_str());
    run("polyCube -w 2; rotate 0 30 0; move 1 2 3; polyPlane -sx 1 -sy 1; select -cl");
    MPointArray worldCube;
    MFnMesh(shapePath("pCube1")).getPoints(worldCube, MSpace::kWorld);
    run("select -r pCube1.vtx[0]");  // a component exports its whole mesh
    EXPECT_EQ(run("file -force -exportSelected -type \"OBJexport\" \"" + file + "\""), Value(file));
    EXPECT_NE(runFailing("file -exportSelected -type \"OBJexport\" \"" + file + "\"")
                  .find("already exists"),
              std::string::npos);

    run("file -import \"" + file + "\"");
    EXPECT_EQ(selection(), Strings{"pCube1.vtx[0]"});  // importing selects nothing new
    // Named after the object the file names, made unique.
    MFnMesh imported(shapePath("pCube2"));
    ASSERT_EQ(imported.numVertices(), 8);
    EXPECT_EQ(imported.numPolygons(), 6);
    MPointArray points;
    imported.getPoints(points, MSpace::kWorld);
    for (unsigned int i = 0; i < 8; ++i) expectNear(points[i], worldCube[i], 1e-12);
    std::remove(file.c_str());
}

TEST_F(SceneCommandTest, FailedImportNamesTheFileAndLineAndMakesNothing) {
    const std::string bad = tempFile("scene_bad.obj");
    std::ofstream(bad) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 7\n";
    const size_t nodes = host::sceneNodes().size();
    const std::string error = runFailing("file -i \"" + bad + "\"");
    EXPECT_NE(error.find(bad), std::string::npos);
    EXPECT_NE(error.find("line 4"), std::string::npos);
    EXPECT_EQ(host::sceneNodes().size(), nodes);
    std::remove(bad.c_str());

    const std::string missing = tempFile("scene_missing.obj");
    EXPECT_NE(runFailing("file -import \"" + missing + "\"").find(missing), std::string::npos);
}

TEST_F(SceneCommandTest, APrimitiveWithBadSizesMakesNothing) {
    const size_t nodes = host::sceneNodes().size();
    for (const char* command : {"polyPlane -w 0", "polyCube -d -1", "polySphere -r 0",
                                "nurbsPlane -w 0", "nurbsPlane -lr -2"}) {
        SCOPED_TRACE(command);
        EXPECT_NE(runFailing(command).find("must be greater than 0"), std::string::npos);
        EXPECT_EQ(host::sceneNodes().size(), nodes);
    }
}

}  // namespace
}  // namespace scenetest
