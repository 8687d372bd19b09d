#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MeshFixtures.h"
#include "geometry/Obj.h"

namespace host::geometry {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

ObjReadResult readText(const std::string& text) {
    std::istringstream in(text);
    return readObj(in, "test.obj");
}

const char* const kFourVertices = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

TEST(ObjRead, EveryFaceCornerForm) {
    struct Case {
        const char* face;
        std::vector<int> connects;
    };
    const std::vector<Case> cases{
        {"f 1 2 3", {0, 1, 2}},          {"f 1/1 2/2 3/3", {0, 1, 2}},
        {"f 1//1 2//1 3//1", {0, 1, 2}}, {"f 1/1/1 2/2/1 3/3/1", {0, 1, 2}},
        {"f -4 -3 -2 -1", {0, 1, 2, 3}}, {"f 4/1 -3//2 3/3/1", {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const ObjReadResult read = readText(std::string(kFourVertices) + c.face + "\n");
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.mesh.faceConnects, c.connects);
        EXPECT_THAT(read.mesh.faceCounts, ElementsAre(static_cast<int>(c.connects.size())));
    }
}

TEST(ObjRead, SkipsWhatItDoesNotNeed) {
    const ObjReadResult read = readText(
        "# a comment\r\n"
        "mtllib scene.mtl\n"
        "o thing\n"
        "\n"
        "v 0 0 0 1.0\n"
        "v 1.5e0 -2 3   # trailing comment\n"
        "v 0 1 0\n"
        "vt 0 0\nvn 0 0 1\n"
        "g part\r\n"
        "usemtl red\n"
        "s off\n"
        "f 1 2 3\n"
        "v 9 9 9\n"
        "f -1 -2 -3\n");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.mesh.points.size(), 4u);
    EXPECT_DOUBLE_EQ(read.mesh.points[1].x, 1.5);
    EXPECT_DOUBLE_EQ(read.mesh.points[1].y, -2.0);
    // Relative indices count back from the vertices read so far.
    EXPECT_THAT(read.mesh.faceConnects, ElementsAre(0, 1, 2, 3, 2, 1));
}

TEST(ObjRead, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* problem;
    };
    const std::vector<Case> cases{
        {"l 1 2", "unknown statement \"l\""},
        {"v 1 2 abc", "bad number \"abc\""},
        {"v 1 2", "3 coordinates"},
        {"v 1 2 3 4 5", "3 coordinates"},
        {"v 1 2 nan", "bad number"},
        {"f 1 2 5", "\"5\" names no vertex (4 read so far)"},
        {"f 1 2 0", "\"0\" names no vertex"},
        {"f -5 1 2", "\"-5\" names no vertex"},
        {"f 1 2", "at least 3 corners"},
        {"f 1 2 3x", "bad face corner \"3x\""},
        {"f 1 2/ 3", "bad face corner \"2/\""},
        {"f 1 2// 3", "bad face corner \"2//\""},
        {"f 1 2/1/1/1 3", "bad face corner"},
        {"f 1 2/a 3", "bad face corner"},
        {"f 1 2 2 3", "repeats vertex 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ObjReadResult read =
            readText(std::string(kFourVertices) + "f 1 2 3\n" + c.line + "\nf 1 3 4\n");
        EXPECT_THAT(read.error, StartsWith("test.obj line 6: "));
        EXPECT_THAT(read.error, HasSubstr(c.problem));
        EXPECT_TRUE(read.mesh.points.empty() && read.mesh.faceConnects.empty())
            << "nothing half-read";
    }
}

TEST(ObjFile, WrittenMeshesReadBackExactly) {
    const PolyMesh box = testing::cube();
    const PolyMesh plane = testing::gridPlane(1, 1);
    std::vector<Vec3> world = box.points();
    for (Vec3& p : world) p = add(scale(p, 0.1), {1.0 / 3.0, -2e-17, 12345.678901234567});

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "torvel_geometry_obj_test.obj";
    {
        std::ofstream out(path);
        ASSERT_TRUE(writeObj(out, {{"boxShape", &box, &world}, {"planeShape", &plane, nullptr}}));
    }
    const ObjReadResult read = readObj(path.string());
    std::ifstream text(path);
    const std::string contents((std::istreambuf_iterator<char>(text)), {});
    std::filesystem::remove(path);

    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_THAT(contents, StartsWith("g boxShape\nv "));
    EXPECT_THAT(contents, HasSubstr("\ng planeShape\n"));
    ASSERT_EQ(read.mesh.points.size(), 12u);
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(read.mesh.points[v].x, world[v].x);
        EXPECT_EQ(read.mesh.points[v].y, world[v].y);
        EXPECT_EQ(read.mesh.points[v].z, world[v].z);
    }
    EXPECT_EQ(read.mesh.points[11].x, plane.point(3).x);
    // The plane's face comes after the cube's six, its ids shifted by the cube's 8 vertices.
    ASSERT_EQ(read.mesh.faceCounts.size(), 7u);
    const std::vector<int> planeFace(read.mesh.faceConnects.end() - 4,
                                     read.mesh.faceConnects.end());
    EXPECT_THAT(planeFace, ElementsAre(8, 10, 11, 9));
    EXPECT_EQ(std::vector<int>(read.mesh.faceConnects.begin(), read.mesh.faceConnects.end() - 4),
              box.faceConnects());
}

TEST(ObjFile, MissingFileAndMismatchedPointsAreErrors) {
    EXPECT_EQ(readObj("/nonexistent/dir/x.obj").error,
              "/nonexistent/dir/x.obj: cannot open the file");
    const PolyMesh box = testing::cube();
    const std::vector<Vec3> tooFew(7);
    std::ostringstream out;
    EXPECT_FALSE(writeObj(out, {{"boxShape", &box, &tooFew}}));
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace host::geometry
