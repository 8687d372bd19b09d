// An imported model sculpted with the brush and written back: the file keeps the model's
// texture coordinates, groups and materials, and the sculpted positions read back bit for bit.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BrushFixture.h"
#include "geometry/Obj.h"

namespace {

using namespace brushtest;

// A 10 x 10 grid of unit quads over x, z in [-5, 5] with one texture coordinate per vertex,
// its left and right halves in two groups with two materials, as a modelling program writes it.
std::string texturedGrid() {
    std::ostringstream text;
    text << "mtllib grid.mtl\no grid\n";
    for (int j = 0; j <= 10; ++j) {
        for (int i = 0; i <= 10; ++i) text << "v " << i - 5 << " 0 " << j - 5 << "\n";
    }
    for (int j = 0; j <= 10; ++j) {
        for (int i = 0; i <= 10; ++i) text << "vt " << i / 10.0 << " " << j / 10.0 << "\n";
    }
    for (int half = 0; half < 2; ++half) {
        text << "g " << (half == 0 ? "left" : "right") << "\nusemtl "
             << (half == 0 ? "wood" : "stone") << "\ns 1\n";
        for (int j = 0; j < 10; ++j) {
            for (int i = 5 * half; i < 5 * half + 5; ++i) {
                const int a = j * 11 + i + 1;
                text << "f";
                for (int v : {a, a + 11, a + 12, a + 1}) text << " " << v << "/" << v;
                text << "\n";
            }
        }
    }
    return text.str();
}

class ObjSculptTest : public BrushToolTest {};

TEST_F(ObjSculptTest, ASculptedModelWritesBackWhatItHeldAndWhereItWasMoved) {
    const std::filesystem::path folder(::testing::TempDir());
    const std::string source = (folder / "torvel_sculpt_grid.obj").string();
    const std::string target = (folder / "torvel_sculpt_grid_out.obj").string();
    std::ofstream(source) << texturedGrid();
    const host::geometry::ObjMesh original = host::geometry::readObj(source).mesh;

    run("file -import \"" + source + "\"; select -replace grid");
    settings("-size 3 -symmetry 0");
    strokeThrough({{kCentreX + 9, kCentreY - 4}, {kCentreX + 23, kCentreY - 11}});
    const MPointArray sculpted = worldPoints("grid");
    run("file -force -exportSelected -type \"OBJexport\" \"" + target + "\"");
    const host::geometry::ObjReadResult written = host::geometry::readObj(target);
    std::filesystem::remove(source);
    std::filesystem::remove(target);

    ASSERT_TRUE(written.ok()) << written.error;
    ASSERT_EQ(written.mesh.points.size(), sculpted.length());
    int moved = 0;
    for (unsigned int v = 0; v < sculpted.length(); ++v) {
        const host::geometry::Vec3& p = written.mesh.points[v];
        EXPECT_TRUE(std::memcmp(&p.x, &sculpted[v].x, sizeof(double)) == 0 &&
                    std::memcmp(&p.y, &sculpted[v].y, sizeof(double)) == 0 &&
                    std::memcmp(&p.z, &sculpted[v].z, sizeof(double)) == 0)
            << "vertex " << v;
        const host::geometry::Vec3& before = original.points[v];
        if (before.x != p.x || before.y != p.y || before.z != p.z) ++moved;
    }
    EXPECT_GT(moved, 5) << "the stroke moved the grid";
    EXPECT_EQ(written.mesh.faceConnects, original.faceConnects);
    EXPECT_TRUE(written.mesh.faceData == original.faceData);
    EXPECT_EQ(written.mesh.objectName, "grid");
}

}  // namespace
