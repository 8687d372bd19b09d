#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "MeshFixtures.h"
#include "geometry/Obj.h"
#include "geometry/ReplaceFile.h"

namespace host::geometry {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

ObjReadResult readText(const std::string& text) {
    std::istringstream in(text);
    return readObj(in, "test.obj");
}

// The mesh of a read file, with its face data.
PolyMesh meshOf(const ObjMesh& read) {
    PolyMesh mesh(read.points, read.faceCounts, read.faceConnects);
    mesh.setFaceData(read.faceData);
    return mesh;
}

// The text of one mesh as the writer puts it.
std::string written(const ObjExportMesh& item) {
    std::ostringstream out;
    EXPECT_TRUE(writeObj(out, {item}));
    return out.str();
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectSameMesh(const ObjMesh& a, const ObjMesh& b) {
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t v = 0; v < a.points.size(); ++v) {
        EXPECT_TRUE(sameBits(a.points[v].x, b.points[v].x) &&
                    sameBits(a.points[v].y, b.points[v].y) &&
                    sameBits(a.points[v].z, b.points[v].z))
            << "vertex " << v;
    }
    EXPECT_EQ(a.faceCounts, b.faceCounts);
    EXPECT_EQ(a.faceConnects, b.faceConnects);
    EXPECT_EQ(a.faceData.uvs, b.faceData.uvs);
    EXPECT_EQ(a.faceData.cornerUvs, b.faceData.cornerUvs);
    EXPECT_EQ(a.faceData.groups, b.faceData.groups);
    EXPECT_EQ(a.faceData.faceGroups, b.faceData.faceGroups);
    EXPECT_EQ(a.faceData.materials, b.faceData.materials);
    EXPECT_EQ(a.faceData.faceMaterials, b.faceData.faceMaterials);
    EXPECT_EQ(a.faceData.faceSmoothing, b.faceData.faceSmoothing);
    EXPECT_EQ(a.faceData.materialLibraries, b.faceData.materialLibraries);
    EXPECT_EQ(a.objectName, b.objectName);
    EXPECT_TRUE(a.colors == b.colors);
}

// The numbers of each line that starts with the keyword.
std::vector<std::vector<double>> linesOf(const std::string& text, const std::string& keyword) {
    std::vector<std::vector<double>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first != keyword) continue;
        lines.emplace_back();
        for (double value; words >> value;) lines.back().push_back(value);
    }
    return lines;
}

const char* const kFourVertices = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
const char* const kFourUvs = "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";

TEST(ObjRead, EveryFaceCornerForm) {
    struct Case {
        const char* face;
        std::vector<int> connects;
        std::vector<int> cornerUvs;
    };
    const std::vector<Case> cases{
        {"f 1 2 3", {0, 1, 2}, {}},          {"f 1/1 2/2 3/3", {0, 1, 2}, {0, 1, 2}},
        {"f 1//1 2//1 3//1", {0, 1, 2}, {}}, {"f 1/4/1 2/3/1 3/2/1", {0, 1, 2}, {3, 2, 1}},
        {"f -4 -3 -2 -1", {0, 1, 2, 3}, {}}, {"f 4/-1 -3//2 3/3/1", {3, 1, 2}, {3, -1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const ObjReadResult read = readText(std::string(kFourVertices) + kFourUvs + c.face + "\n");
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.mesh.faceConnects, c.connects);
        EXPECT_THAT(read.mesh.faceCounts, ElementsAre(static_cast<int>(c.connects.size())));
        EXPECT_EQ(read.mesh.faceData.cornerUvs, c.cornerUvs);
        EXPECT_THAT(read.warning, IsEmpty());
    }
}

TEST(ObjRead, KeepsTextureCoordinatesGroupsMaterialsAndSmoothing) {
    const ObjReadResult rich = readText(
        "mtllib scene.mtl extra.mtl\n"
        "o thing\n"
        "v 0 0 0 1.0\nv 1.5e0 -2 3   # trailing comment\nv 0 1 0\nv 9 9 9\n"
        "vt 0.25 0.5\nvt 0.75\nvn 0 0 1\n"
        "f 1 2 3\n"  // before any group, material or smoothing statement
        "g part  side\r\n"
        "usemtl red\n"
        "s 2\n"
        "f 1/1 2/2/1 3//1\n"
        "g other\ns off\nmtllib scene.mtl\n"
        "f -1 -2 -3\n"
        "g part side\nusemtl blue\ns 2\n"
        "f 4 3 2\n"
        "g\nusemtl red\n"
        "f 1 2 4\n");
    ASSERT_TRUE(rich.ok()) << rich.error;
    const ObjMesh& mesh = rich.mesh;
    ASSERT_EQ(mesh.points.size(), 4u);
    EXPECT_EQ(mesh.points[1].x, 1.5);
    EXPECT_EQ(mesh.points[1].y, -2.0);
    // Relative indices count back from the vertices read so far.
    EXPECT_THAT(mesh.faceConnects, ElementsAre(0, 1, 2, 0, 1, 2, 3, 2, 1, 3, 2, 1, 0, 1, 3));
    const FaceData& data = mesh.faceData;
    EXPECT_EQ(data.uvs, (std::vector<Uv>{{0.25, 0.5}, {0.75, 0.0}}));
    EXPECT_THAT(data.cornerUvs,
                ElementsAre(-1, -1, -1, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_THAT(data.groups, ElementsAre("part side", "other"));
    EXPECT_THAT(data.faceGroups, ElementsAre(-1, 0, 1, 0, -1));
    EXPECT_THAT(data.materials, ElementsAre("red", "blue"));
    EXPECT_THAT(data.faceMaterials, ElementsAre(-1, 0, 0, 1, 0));
    // Faces before the first smoothing statement have smoothing off.
    EXPECT_THAT(data.faceSmoothing, ElementsAre(0, 2, 0, 2, 2));
    EXPECT_THAT(data.materialLibraries, ElementsAre("scene.mtl", "extra.mtl"));
    EXPECT_EQ(mesh.objectName, "thing");
    EXPECT_TRUE(mesh.colors.empty());
    EXPECT_THAT(rich.warning, IsEmpty());
}

TEST(ObjRead, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* problem;
    };
    const std::vector<Case> cases{
        {"xyz 1 2", "unknown statement \"xyz\""},
        {"v 1 2 abc", "bad number \"abc\""},
        {"v 1 2", "3 coordinates"},
        {"v 1 2 3 4 5", "3 coordinates"},
        {"v 1 2 nan", "bad number"},
        {"v 1 2 3 1 0 1e99", "bad colour value \"1e99\""},
        {"vt", "a texture coordinate needs 1 to 3 numbers"},
        {"vt 1 inf", "bad number \"inf\""},
        {"f 1 2 5", "\"5\" names no vertex (4 read so far)"},
        {"f 1 2 0", "\"0\" names no vertex"},
        {"f -5 1 2", "\"-5\" names no vertex"},
        {"f 1/1 2/2 3/3", "\"1/1\" names no texture coordinate (0 read so far)"},
        {"f 1 2 3x", "bad face corner \"3x\""},
        {"f 1 2/ 3", "bad face corner \"2/\""},
        {"f 1 2// 3", "bad face corner \"2//\""},
        {"f 1 2/1/1/1 3", "bad face corner"},
        {"f 1 2/a 3", "bad face corner"},
        {"f 1 2 99999999999", "bad face corner"},
        {"f 1 2", "at least 3 corners"},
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

// Files from scanners and other programs that are more than plain polygons import with what a
// mesh can hold, and one warning names what was skipped.
TEST(ObjRead, CommonFilesBeyondPlainPolygons) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t points;
        std::string warning;  // empty: none
        std::vector<unsigned char> colored;
    };
    const std::vector<Case> cases{
        {"byte-order mark", "\xEF\xBB\xBFv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3, "", {}},
        {"vertex colours",
         "v 0 0 0 1 0 0\nv 1 0 0 0 0.5 0\nv 0 1 0 0 0 1\nf 1 2 3\n",
         3,
         "",
         {1, 1, 1}},
        {"colours on some vertices",
         "v 0 0 0\nv 1 0 0 0.2 0.4 0.6\nv 0 1 0\nf 1 2 3\n",
         3,
         "",
         {0, 1, 0}},
        {"polylines",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\nf 1 2 3\nl 2 3 1\n",
         3,
         "test.obj: skipped what the importer does not keep: 2 \"l\" statements (first on line "
         "4)",
         {}},
        {"points, curves and a second object",
         "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\np 1\nvp 0.5\ncstype bspline\ncurv 0 1 1 2\nf 1 2 3\n"
         "o b\nv 0 0 1\nf 1 2 4\n",
         4,
         "test.obj: skipped what the importer does not keep: 1 \"p\" statement (line 5), 1 "
         "\"vp\" statement (line 6), 1 \"cstype\" statement (line 7), 1 \"curv\" statement "
         "(line 8), 1 more \"o\" object (first on line 10, read into the same mesh)",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ObjReadResult read = readText(c.text);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.mesh.points.size(), c.points);
        EXPECT_EQ(read.warning, c.warning);
        EXPECT_EQ(read.mesh.colors.assigned, c.colored);
    }
    const ObjReadResult colored = readText(cases[1].text);
    ASSERT_EQ(colored.mesh.colors.rgb.size(), 3u);
    EXPECT_EQ(colored.mesh.colors.rgb[1].g, 0.5f);
    EXPECT_EQ(colored.mesh.colors.rgb[2].b, 1.0f);
}

// Import, export and import again gives the same arrays, face data, name and colours, and a
// second export gives the same text.
TEST(ObjFile, RoundTripKeepsEverythingTheMeshHolds) {
    const std::vector<std::pair<const char*, std::string>> files{
        {"plain polygons", std::string(kFourVertices) + "f 1 2 3 4\n"},
        {"everything",
         "mtllib a.mtl b.mtl\no head\nv 0 0 0 0.1 0.2 0.3\nv 1 0 0\nv 1 1 0 1 1 1\nv 0 1 0\n"
         "v 0.5 0.5 1\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 0.5 0.5\nvt 0.123456789012345678 9\n"
         "vn 0 0 1\nf 1 2 5\ng skin face\nusemtl skinMat\ns 1\nf 2/2/1 3/3/1 5/5/1\n"
         "s off\nf 3/3 4/4 5/5\ng\nusemtl eyes\ns 3\nf 4//1 1//1 5//1\ng skin face\n"
         "f 1/1 4/4 3/3 2/2\n"},
        {"relative indices and uvs on some corners",
         std::string(kFourVertices) + kFourUvs + "f -4/-4 -3 -2/-1\nf 1 3/1 4\n"},
    };
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        const ObjReadResult first = readText(text);
        ASSERT_TRUE(first.ok()) << first.error;
        const PolyMesh mesh = meshOf(first.mesh);
        const std::string exported =
            written({first.mesh.objectName, &mesh, nullptr, &first.mesh.colors});
        const ObjReadResult second = readText(exported);
        ASSERT_TRUE(second.ok()) << second.error << "\n" << exported;
        EXPECT_THAT(second.warning, IsEmpty());
        expectSameMesh(first.mesh, second.mesh);
        const PolyMesh again = meshOf(second.mesh);
        EXPECT_EQ(written({second.mesh.objectName, &again, nullptr, &second.mesh.colors}),
                  exported);
    }
}

TEST(ObjFile, PositionsReadBackBitForBit) {
    const std::vector<double> values{0.1 + 0.2,
                                     1.0 / 3.0,
                                     -0.0,
                                     std::numeric_limits<double>::denorm_min(),
                                     std::numeric_limits<double>::max(),
                                     -std::numeric_limits<double>::min(),
                                     std::nextafter(1.0, 2.0),
                                     12345.678901234567,
                                     -2e-17};
    const PolyMesh box = testing::cube();
    std::vector<Vec3> points = box.points();
    for (std::size_t i = 0; i < values.size(); ++i) {
        Vec3& p = points[i % points.size()];
        (i % 3 == 0 ? p.x : i % 3 == 1 ? p.y : p.z) = values[i];
    }
    const ObjReadResult read = readText(written({"box", &box, &points, nullptr}));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.mesh.points.size(), points.size());
    for (std::size_t v = 0; v < points.size(); ++v) {
        EXPECT_TRUE(sameBits(read.mesh.points[v].x, points[v].x) &&
                    sameBits(read.mesh.points[v].y, points[v].y) &&
                    sameBits(read.mesh.points[v].z, points[v].z))
            << "vertex " << v;
    }
}

TEST(ObjFile, SeveralMeshesCountOnTheirIds) {
    const PolyMesh box = testing::cube();
    const PolyMesh plane = testing::gridPlane(1, 1);
    std::ostringstream out;
    ASSERT_TRUE(
        writeObj(out, {{"box", &box, nullptr, nullptr}, {"plane", &plane, nullptr, nullptr}}));
    EXPECT_THAT(out.str(), StartsWith("o box\nv "));
    EXPECT_THAT(out.str(), HasSubstr("\no plane\n"));
    const ObjReadResult read = readText(out.str());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.mesh.points.size(), 12u);
    // The plane's face comes after the cube's six, its ids shifted by the cube's 8 vertices.
    ASSERT_EQ(read.mesh.faceCounts.size(), 7u);
    const std::vector<int> planeFace(read.mesh.faceConnects.end() - 4,
                                     read.mesh.faceConnects.end());
    EXPECT_THAT(planeFace, ElementsAre(8, 10, 11, 9));
    EXPECT_EQ(std::vector<int>(read.mesh.faceConnects.begin(), read.mesh.faceConnects.end() - 4),
              box.faceConnects());
    EXPECT_THAT(read.warning, HasSubstr("1 more \"o\" object"));
}

// Normals come from the positions written: smooth at each vertex without smoothing groups,
// one per face where smoothing is off.
TEST(ObjFile, NormalsFollowTheWrittenShapeAndSmoothingGroups) {
    PolyMesh box = testing::cube();
    // A quarter turn about z: (x, y, z) -> (-y, x, z).
    std::vector<Vec3> turned;
    for (const Vec3& p : box.points()) turned.push_back({-p.y, p.x, p.z});

    const std::string smooth = written({"box", &box, &turned, nullptr});
    const auto smoothNormals = linesOf(smooth, "vn");
    ASSERT_EQ(smoothNormals.size(), 8u);
    for (std::size_t v = 0; v < 8; ++v) {
        const Vec3 expected = normalized(turned[v]);  // the cube is centred on the origin
        EXPECT_NEAR(smoothNormals[v][0], expected.x, 1e-15);
        EXPECT_NEAR(smoothNormals[v][1], expected.y, 1e-15);
        EXPECT_NEAR(smoothNormals[v][2], expected.z, 1e-15);
    }

    FaceData flat;
    flat.faceSmoothing.assign(6, 0);
    box.setFaceData(flat);
    const std::string faceted = written({"box", &box, &turned, nullptr});
    const auto flatNormals = linesOf(faceted, "vn");
    ASSERT_EQ(flatNormals.size(), 6u);
    // Face 0 of the fixture is the -x side, which the turn takes to -y.
    EXPECT_THAT(flatNormals[0], ElementsAre(0.0, -1.0, 0.0));
    EXPECT_THAT(faceted, HasSubstr("\ns off\nf 1//1 5//1 7//1 3//1\n"));

    // Two smoothing groups meeting at every vertex: one normal per vertex and group.
    FaceData halves;
    halves.faceSmoothing = {1, 1, 2, 2, 2, 1};
    box.setFaceData(halves);
    EXPECT_EQ(linesOf(written({"box", &box, nullptr, nullptr}), "vn").size(), 16u);
}

TEST(ObjFile, RefusedInputsWriteNothing) {
    const PolyMesh box = testing::cube();
    const std::vector<Vec3> tooFew(7);
    std::vector<Vec3> infinite = box.points();
    infinite[2].y = std::numeric_limits<double>::infinity();
    std::vector<Vec3> notANumber = box.points();
    notANumber[5].z = std::nan("");
    VertexColors tooFewColors;
    tooFewColors.rgb.resize(3);
    tooFewColors.assigned.resize(3, 1);
    const std::vector<std::pair<const char*, ObjExportMesh>> cases{
        {"no mesh", {"none", nullptr, nullptr, nullptr}},
        {"too few points", {"box", &box, &tooFew, nullptr}},
        {"too few colours", {"box", &box, nullptr, &tooFewColors}},
        {"an infinite position", {"box", &box, &infinite, nullptr}},
        {"a position that is not a number", {"box", &box, &notANumber, nullptr}},
    };
    for (const auto& [what, item] : cases) {
        SCOPED_TRACE(what);
        std::ostringstream out;
        EXPECT_FALSE(writeObj(out, {{"fine", &box, nullptr, nullptr}, item}));
        EXPECT_TRUE(out.str().empty());
    }
    std::vector<Vec3> several = infinite;
    several[0].x = several[4].z = several[7].x = std::nan("");
    EXPECT_THAT(nonFiniteVertices(several, 3), ElementsAre(0, 2, 4));
    EXPECT_THAT(nonFiniteVertices(box.points(), 3), IsEmpty());
    EXPECT_EQ(readObj("/nonexistent/dir/x.obj").error,
              "/nonexistent/dir/x.obj: cannot open the file");
}

// The face data is checked against the faces it describes, and stays with the mesh through
// point edits and copies.
TEST(FaceData, FitsTheFacesAndFollowsPointEditsAndCopies) {
    PolyMesh plane = testing::gridPlane(2, 1);  // 2 faces, 8 corners
    FaceData data;
    data.uvs = {{0, 0}, {1, 1}};
    data.cornerUvs = {0, 1, 1, 0, -1, -1, 0, 1};
    data.groups = {"a"};
    data.faceGroups = {0, -1};
    data.faceSmoothing = {1, 0};
    plane.setFaceData(data);

    struct Case {
        const char* what;
        std::function<void(FaceData&)> spoil;
        const char* error;
    };
    const std::vector<Case> cases{
        {"a corner missing", [](FaceData& d) { d.cornerUvs.pop_back(); },
         "the corner texture coordinates has 7 entries for 8 face corners"},
        {"a texture coordinate past the end", [](FaceData& d) { d.cornerUvs[3] = 2; },
         "the corner texture coordinates entry 3 is 2, outside -1 .. 1"},
        {"an unknown group", [](FaceData& d) { d.faceGroups[1] = -2; },
         "the face groups entry 1 is -2"},
        {"a material without names", [](FaceData& d) { d.faceMaterials = {0, 0}; },
         "the face materials entry 0 is 0, outside -1 .. -1"},
        {"a negative smoothing group", [](FaceData& d) { d.faceSmoothing[0] = -1; },
         "the smoothing groups entry 0 is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaceData spoiled = data;
        c.spoil(spoiled);
        try {
            plane.setFaceData(spoiled);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
        EXPECT_TRUE(plane.faceData() == data) << "the mesh keeps its data";
    }

    std::vector<Vec3> moved = plane.points();
    moved[4].y = 0.5;
    ASSERT_TRUE(plane.setPoints(moved));
    const PolyMesh copy = plane;
    PolyMesh taken(plane);
    EXPECT_TRUE(plane.faceData() == data);
    EXPECT_TRUE(copy.faceData() == data);
    EXPECT_TRUE(taken.faceData() == data);
    const PolyMesh emptied = std::move(taken);
    EXPECT_TRUE(taken.faceData().empty());
    EXPECT_TRUE(emptied.faceData() == data);
}

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("torvel_replace_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        target_ = (folder_ / "mesh.obj").string();
        std::ofstream(target_) << kOld;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string contents(const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // The names in the folder besides the target: left-over temporary files.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path().filename() != "mesh.obj") names.push_back(entry.path().string());
        }
        return names;
    }

    static constexpr const char* kOld = "the old file\n";
    std::filesystem::path folder_;
    std::string target_;
};

TEST_F(ReplaceFileTest, ACompleteWriteReplacesTheFileAndKeepsItsPermissions) {
    ::chmod(target_.c_str(), 0640);
    const std::string text(100000, 'x');
    EXPECT_EQ(replaceFile(target_, [&](std::ostream& out) { return bool(out << text); }), "");
    EXPECT_EQ(contents(target_), text);
    struct stat status {};
    ASSERT_EQ(::stat(target_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_THAT(strayFiles(), IsEmpty());

    // A link is followed: the file it names is replaced and the link stays.
    const std::string link = (folder_ / "link.obj").string();
    std::filesystem::create_symlink(target_, link);
    EXPECT_EQ(replaceFile(link, [](std::ostream& out) { return bool(out << "via link\n"); }), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contents(target_), "via link\n");
}

TEST_F(ReplaceFileTest, AnyFailureLeavesTheOldFileAndNamesTheCause) {
    const std::string large(1 << 20, 'x');
    struct Case {
        const char* what;
        std::string path;
        std::function<bool(std::ostream&)> write;
        std::string cause;
    };
    const std::vector<Case> cases{
        {"the disk fills up", target_, [&](std::ostream& out) { return bool(out << large); },
         std::strerror(EFBIG)},
        {"the text is incomplete", target_,
         [](std::ostream& out) { return !(out << "half").good(); },
         "the text to write could not be made"},
        {"the folder is missing", (folder_ / "missing" / "x.obj").string(),
         [](std::ostream& out) { return bool(out << "x"); }, std::strerror(ENOENT)},
        {"the path is a folder", folder_.string(),
         [](std::ostream& out) { return bool(out << "x"); }, std::strerror(EISDIR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string cause;
        {
            const FileSizeLimit limit(4096);
            cause = replaceFile(c.path, c.write);
        }
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(contents(target_), kOld);
        EXPECT_THAT(strayFiles(), IsEmpty());
    }
}

}  // namespace
}  // namespace host::geometry
