// Undo and redo of the host's scene-changing commands: every command that changes the scene is
// one undo entry that gives back the scene bit for bit and the same node objects; failures,
// queries and commands a plug-in runs without undo enter nothing.
#include <maya/MColorArray.h>
#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MPointArray.h>
#include <maya/MStringArray.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "HostFixture.h"
#include "host/Commands.h"
#include "host/Scene.h"

namespace {

// A double's exact bits as text ("%a"), so that -0 and 0 differ.
std::string bits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

void appendChannels(const MObject& node, std::string& line) {
    static const char* const channels[] = {"tx", "ty", "tz", "rx", "ry", "rz", "sx", "sy", "sz"};
    const MFnDependencyNode fn(node);
    for (const char* channel : channels) line += " " + bits(fn.findPlug(channel, false).asDouble());
}

void appendMesh(const MDagPath& path, std::string& line) {
    MFnMesh mesh(path);
    MPointArray points;
    mesh.getPoints(points, MSpace::kObject);
    for (unsigned int i = 0; i < points.length(); ++i) {
        line += " " + bits(points[i].x) + " " + bits(points[i].y) + " " + bits(points[i].z);
    }
    MStringArray sets;
    mesh.getColorSetNames(sets);
    line += " current:" + std::string(mesh.currentColorSetName().asChar());
    for (unsigned int s = 0; s < sets.length(); ++s) {
        MColorArray colors;
        mesh.getVertexColors(colors, &sets[s]);
        line += " set:" + std::string(sets[s].asChar());
        for (unsigned int i = 0; i < colors.length(); ++i) {
            line += " " + bits(colors[i].r) + bits(colors[i].g) + bits(colors[i].b) + bits(colors[i].a);
        }
    }
}

// Every node by full path: its type, channels, points and colours, to the bit.
std::map<std::string, std::string> sceneState() {
    std::map<std::string, std::string> state;
    for (const MObject& node : host::sceneNodes()) {
        const MDagPath path = MDagPath::getAPathTo(node);
        std::string line = MFnDependencyNode(node).typeName().asChar();
        line += " v" + std::to_string(MFnDependencyNode(node).findPlug("v", false).asInt());
        if (node.hasFn(MFn::kTransform)) appendChannels(node, line);
        if (node.hasFn(MFn::kMesh)) appendMesh(path, line);
        state[path.fullPathName().asChar()] = line;
    }
    return state;
}

// The node object behind every path.
std::map<std::string, MObject> sceneObjects() {
    std::map<std::string, MObject> objects;
    for (const MObject& node : host::sceneNodes()) {
        objects[MDagPath::getAPathTo(node).fullPathName().asChar()] = node;
    }
    return objects;
}

class SceneUndoTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        run("polyPlane -w 4 -h 4 -sx 2 -sy 2 -name flat; polyCube -name box;"
            "rotate 0 30 0 box; polyColorSet -create -colorSet paint flat;"
            "polyColorPerVertex -rgb 0 0 1 flat.vtx[2]; select -clear");
    }

    // Every node found under its path is the node object that was there.
    static void expectSameObjects(const std::map<std::string, MObject>& objects) {
        for (const auto& [path, node] : objects) {
            EXPECT_TRUE(host::findNode(path) == node) << path << " is another object";
            EXPECT_TRUE(MDagPath::getAPathTo(node).isValid()) << path;
        }
    }
};

TEST_F(SceneUndoTest, EachSceneCommandIsOneEntryThatUndoAndRedoReplayExactly) {
    const std::string objFile = ::testing::TempDir() + "undo_tri.obj";
    std::ofstream(objFile) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const std::string commands[] = {
        "move -r 1 2 3 flat",
        "move -r 0 -0.5 0 flat.vtx[0:3]",
        "rotate -r 10 20 30 box",
        "scale 2 3 4 box",
        "xform -ws -t 1 0 0 -ro 0 45 0 -s 1 2 1 box",
        "polyPlane -name extra",
        "polyCube",
        "polySphere -sx 4 -sy 3",
        "nurbsPlane",
        "duplicate -name copy box",
        "delete box",
        "delete flatShape",
        "delete box flat",
        "rename box crate",
        "rename -ignoreShape box crate",
        "polyColorPerVertex -rgb 1 0 0 -a 0.5 flat.vtx[1]",
        "polyColorPerVertex -rgb 0 1 0 flat",
        "polyColorSet -create -colorSet second flat",
        "polyColorSet -delete -colorSet paint flat",
        "file -import \"" + objFile + "\"",
        "setAttr box.translate 1 2 3",
        "setAttr box.rx 45",
        "setAttr boxShape.visibility 0",
        "setAttr flat.pnts[1] 0 1 0",
        "viewFit box",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        SetUp();
        const auto before = sceneState();
        const auto objectsBefore = sceneObjects();
        const std::size_t position = host::undoPosition();

        run(command);
        const auto after = sceneState();
        const auto objectsAfter = sceneObjects();
        EXPECT_NE(after, before) << "the command changes the scene";
        EXPECT_EQ(host::undoPosition(), position + 1);
        EXPECT_EQ(host::undoQueueLength(), position + 1);

        run("undo");
        EXPECT_EQ(sceneState(), before);
        expectSameObjects(objectsBefore);
        EXPECT_EQ(host::undoPosition(), position);

        run("redo");
        EXPECT_EQ(sceneState(), after);
        expectSameObjects(objectsAfter);

        run("undo; undo");  // and back past the set-up's last entry
        EXPECT_NE(sceneState(), before);
        run("redo");
        EXPECT_EQ(sceneState(), before);
    }
    std::remove(objFile.c_str());
}

TEST_F(SceneUndoTest, FailuresAndQueriesEnterNothingAndLeaveTheSceneAsItWas) {
    const char* const scripts[] = {
        // failures, some after changing part of what they name
        "rotate 0 0 10 nothing",
        "rotate -pivot 0 0 0 0 0 10 flat.vtx[0] box",
        "scale -pivot 1 1 1 2 2 2 box.vtx[1] flat",
        "xform -t 1 1 1 box flat.vtx[0]",
        "polyPlane -w 0",
        "polyCube -name 9box",
        "rename box 9crate",
        "rename nothing crate",
        "delete flat.vtx[0]",
        "duplicate box box.translateX",
        "polyColorSet -create -colorSet paint box flat",
        "polyColorPerVertex flat",
        "file -import \"/no/such/file.obj\"",
        // queries and commands that change nothing
        "xform -q -ws -t box",
        "xform box",
        "polyColorSet -q -allColorSets flat",
        "polyColorSet flat",
        "pointPosition flat.vtx[0]",
        "ls -type mesh",
        "getAttr box.t",
        "xform -q -bb -ws box",
        "exactWorldBoundingBox box",
        "polyEvaluate -v -b flat",
        "objExists box",
        "listRelatives -ad box",
        "setAttr box.translate 1 2",
        "setAttr box.nothing 1",
        "viewFit nothing",
    };
    run("rotate -r 0 0 5 box; undo");  // something to redo
    const auto before = sceneState();
    const std::size_t position = host::undoPosition();
    const std::size_t length = host::undoQueueLength();
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        host::run(script);
        EXPECT_EQ(sceneState(), before);
        EXPECT_EQ(host::undoPosition(), position);
        EXPECT_EQ(host::undoQueueLength(), length);
    }
    run("select box; select -clear");
    EXPECT_EQ(host::undoQueueLength(), length) << "selection changes are not undone";
    run("redo");
    EXPECT_NE(sceneState(), before) << "the rotate can still be redone";
}

TEST_F(SceneUndoTest, CommandsRunByAPlugInEnterTheQueueOnlyWhenAskedTo) {
    const std::size_t position = host::undoPosition();
    ASSERT_TRUE(MGlobal::executeCommand("rotate -r 0 10 0 box; polyPlane -name quiet"));
    EXPECT_EQ(host::undoQueueLength(), position);
    ASSERT_TRUE(MGlobal::executeCommand("rotate -r 0 10 0 box", false, true));
    EXPECT_EQ(host::undoQueueLength(), position + 1);

    // A command run without undo after an undo leaves the redo side as it was.
    const auto turned = sceneState();
    run("undo");
    ASSERT_TRUE(MGlobal::executeCommand("rotate -r 0 0 0 box"));
    run("redo");
    EXPECT_EQ(sceneState(), turned);
}

// Deleting a node again while an undo entry keeps it (as the brush deletes its reference copy
// below a mesh the user deleted mid-gesture) keeps it out when the entry puts its parent back.
TEST_F(SceneUndoTest, ANodeDeletedWhileOutOfTheSceneStaysOutWhenItsParentComesBack) {
    MObject shape = host::findNode("boxShape");
    run("delete box");
    EXPECT_FALSE(MGlobal::deleteNode(shape)) << "it is no longer in the scene";
    run("undo");
    ASSERT_TRUE(host::findPath("box").isValid());
    EXPECT_TRUE(host::findNode("boxShape").isNull());
    EXPECT_EQ(host::findPath("box").childCount(), 0u);
    run("redo; undo");
    EXPECT_TRUE(host::findPath("box").isValid());
}

}  // namespace
