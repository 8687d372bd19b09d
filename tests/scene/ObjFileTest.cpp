// OBJ files through the file command: the imported object's name, colours and warning; what a
// file holds beyond positions staying with the mesh through point edits, duplicate and undo of
// delete; exports that replace a file only by a complete one; and file -new.
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "FileSizeLimit.h"
#include "SceneFixture.h"
#include "geometry/Obj.h"

namespace scenetest {
namespace {

using Strings = std::vector<std::string>;

// A textured quad pair as another program writes it: object, library, groups, materials,
// smoothing and texture coordinates.
const char* const kTextured =
    "mtllib head.mtl\no head\n"
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0.5 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 0.5 0.25\nvn 0 0 1\n"
    "g skin\nusemtl skinMat\ns 1\nf 1/1/1 2/2/1 3/3/1 4/4/1\n"
    "g ear\nusemtl earMat\nf 2/2/1 5/5/1 3/3/1\n";

class ObjFileTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("torvel_obj_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        SceneTest::TearDown();
    }

    std::string file(const std::string& name, const std::string& text = {}) const {
        const std::string path = (folder_ / name).string();
        if (!text.empty()) std::ofstream(path) << text;
        return path;
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    static std::string exportCommand(const std::string& path) {
        return "file -force -exportSelected -type \"OBJexport\" \"" + path + "\"";
    }
    // Exports one object and reads the file back.
    host::geometry::ObjMesh exported(const std::string& object, const std::string& name) {
        const std::string path = file(name);
        run("select -r " + object + "; " + exportCommand(path));
        host::geometry::ObjReadResult read = host::geometry::readObj(path);
        EXPECT_TRUE(read.ok()) << read.error;
        return read.mesh;
    }

    std::filesystem::path folder_;
};

bool sameBits(const MPoint& a, const MPoint& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 &&
           std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
}

TEST_F(ObjFileTest, TheImportedObjectIsNamedAsTheFileNamesIt) {
    struct Case {
        const char* file;
        std::string text;
        const char* name;
    };
    const std::string quad = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const std::vector<Case> cases{
        {"a.obj", "o head\ng skin\n" + quad, "head"},
        {"b.obj", "g pCube1\n" + quad, "pCube1"},
        {"c.obj", "o head\n" + quad, "head1"},  // made unique
        {"plain mesh.obj", quad, "plain_mesh"},
        {"d.obj", "o 3d scan:part\n" + quad, "_3d_scan_part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        run("file -import \"" + file(c.file, c.text) + "\"");
        EXPECT_TRUE(path(c.name).isValid());
    }
}

TEST_F(ObjFileTest, ColoursGoToAColourSetAndSkippedStatementsToOneWarning) {
    const std::string scan = file("scan.obj",
                                  "\xEF\xBB\xBFv 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 0 1 0 0 0 1\n"
                                  "l 1 2\nl 2 3\ncurv 0 1 1 2\nf 1 2 3\n");
    run("file -import \"" + scan + "\"");
    EXPECT_EQ(run("polyColorSet -q -currentColorSet scan").elements(), Strings{"colorSet1"});
    MFnMesh mesh(shapePath("scan"));
    MColorArray colors;
    mesh.getVertexColors(colors);
    ASSERT_EQ(colors.length(), 3u);
    EXPECT_EQ(colors[1], MColor(0, 1, 0, 1));
    EXPECT_EQ(host::journalTexts(host::JournalKind::Warning),
              Strings{scan + ": skipped what the importer does not keep: 2 \"l\" statements "
                             "(first on line 4), 1 \"curv\" statement (line 6)"});
    // Exported and imported again, the colours come back.
    EXPECT_TRUE(exported("scan", "scan_out.obj").colors ==
                host::geometry::readObj(scan).mesh.colors);
}

// The brush only moves points: what the file held besides them stays, through point edits,
// duplicate and undo of delete, and a moved position comes back from a file bit for bit.
TEST_F(ObjFileTest, FaceDataAndSculptedPositionsSurviveTheScene) {
    const std::string source = file("head.obj", kTextured);
    const host::geometry::ObjMesh original = host::geometry::readObj(source).mesh;
    run("file -import \"" + source + "\"");

    MFnMesh mesh(shapePath("head"));
    const MPoint sculpted(0.1 + 0.2, 1.0 / 3.0, -std::numeric_limits<double>::denorm_min());
    ASSERT_TRUE(mesh.setPoint(2, sculpted));
    run("duplicate -n copy head; delete head; undo");

    for (const char* object : {"head", "copy"}) {
        SCOPED_TRACE(object);
        const host::geometry::ObjMesh written = exported(object, std::string(object) + ".obj");
        EXPECT_TRUE(written.faceData == original.faceData);
        EXPECT_EQ(written.faceConnects, original.faceConnects);

        run("file -import \"" + file(std::string(object) + ".obj") + "\"");
        MPoint back;
        MFnMesh(shapePath(std::string(object) + "1")).getPoint(2, back);
        EXPECT_TRUE(sameBits(back, sculpted)) << back.x << " " << back.y << " " << back.z;
    }
}

TEST_F(ObjFileTest, AFailedExportLeavesTheOldFile) {
    const std::string target = file("sphere.obj", "the old file\n");
    run("polySphere -sx 40 -sy 40");
    std::string error;
    {
        const FileSizeLimit diskFull(4096);
        error = runFailing("select -r pSphere1; " + exportCommand(target));
    }
    EXPECT_EQ(error, "line 1: Cannot write file: " + target + ": " + std::strerror(EFBIG) +
                         ". Any file that was there is unchanged.");
    EXPECT_EQ(contents(target), "the old file\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);

    // Positions that are no numbers are refused before anything is written.
    MFnMesh sphere(shapePath("pSphere1"));
    sphere.setPoint(7, MPoint(std::numeric_limits<double>::infinity(), 0, 0));
    sphere.setPoint(9, MPoint(0, std::nan(""), 0));
    EXPECT_EQ(runFailing(exportCommand(target)),
              "line 1: Cannot export pSphereShape1: the positions of pSphereShape1.vtx[7], "
              "pSphereShape1.vtx[9] are not finite numbers. Nothing was written.");
    EXPECT_EQ(contents(target), "the old file\n");
}

TEST_F(ObjFileTest, ExportSelectedSaysWhatTypeItWrites) {
    run("polyCube");
    const std::string target = file("cube.obj");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"file -exportSelected \"" + target + "\"",
         "line 1: file: -exportSelected needs the file type: -type \"OBJexport\" is the one this "
         "host exports."},
        {"file -exportSelected -type \"mayaAscii\" \"" + target + "\"",
         "line 1: file: Cannot export files of type \"mayaAscii\". -type \"OBJexport\" is the one "
         "this host exports."},
    };
    for (const auto& [command, message] : cases) {
        EXPECT_EQ(runFailing(command), message);
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

TEST_F(ObjFileTest, NewSceneEmptiesSceneSelectionAndUndoQueue) {
    run("polyCube; polySphere; select -r pCube1");
    EXPECT_EQ(runFailing("file -new"),
              "line 1: file: Unsaved changes. Use -force to discard them.");
    EXPECT_TRUE(path("pCube1").isValid());
    const MDagPath cube = path("pCube1");

    EXPECT_EQ(run("file -new -force"), host::mel::Value("untitled"));
    EXPECT_FALSE(cube.isValid());
    EXPECT_EQ(run("ls -type transform").elements(), Strings{"persp"});
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(host::undoQueueLength(), 0u);
    run("undo");
    EXPECT_EQ(host::journalTexts(host::JournalKind::Warning).back(),
              "There are no more commands to undo.");
    // A new scene has nothing to lose.
    run("file -newFile");
    run("polyCube");
    EXPECT_TRUE(path("pCube1").isValid());
}

}  // namespace
}  // namespace scenetest
