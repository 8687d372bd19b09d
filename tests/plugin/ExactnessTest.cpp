// What a stroke leaves alone stays as it was to the bit, whatever the mesh's transform; undo
// and redo give back the mesh's own coordinates exactly; a mesh whose matrix cannot be
// inverted is refused; and no stroke writes a coordinate that is not a finite number.
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "BrushFixture.h"

namespace {

using namespace brushtest;

MPointArray objectPoints(const std::string& mesh) {
    MPointArray points;
    MFnMesh(shapePath(mesh)).getPoints(points, MSpace::kObject);
    return points;
}

bool sameBits(const MPoint& a, const MPoint& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 &&
           std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
}

bool allFinite(const MPointArray& points) {
    for (const MPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    }
    return true;
}

class ExactnessTest : public BrushToolTest {
protected:
    // A sphere placed by `transform`, seen from 20 units above its centre.
    void makeSphere(const std::string& transform, const MPoint& centre) {
        run("polySphere -r 2 -sx 24 -sy 16 -name ball; " + transform +
            "; select -replace ball;");
        run("hostView -eye " + coordinates(centre + MVector(0.0, 20.0, 0.0)) + " -lookAt " +
            coordinates(centre) + " -up 0 0 -1");
    }

    static std::string coordinates(const MPoint& p) {
        return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
    }

    // The vertices the current stroke could have moved: its vertices and their partners.
    std::set<int> strokeReach() {
        std::set<int> reach(brush().strokeVertices.begin(), brush().strokeVertices.end());
        reach.insert(brush().symmetryPartners.begin(), brush().symmetryPartners.end());
        return reach;
    }
};

TEST_F(ExactnessTest, UndoAndRedoAreExactAndUntouchedVerticesKeepTheirBitsOnAnyTransform) {
    const struct {
        const char* name;
        const char* transform;
        MPoint centre;
    } transforms[] = {
        {"translated", "move 1000 0 0 ball", MPoint(1000.0, 0.0, 0.0)},
        {"rotated", "rotate 30 40 50 ball", MPoint()},
        {"non-uniformly scaled", "scale 1 3 0.2 ball", MPoint()},
        {"nearly singular", "scale 1 1e-9 1 ball; rotate 0 35 0 ball", MPoint()},
    };
    const struct {
        const char* name;
        Modifiers keys;
        const char* settings;
    } actions[] = {{"grab", kNone, "-symmetry 0"},
                   {"grab with symmetry", kNone, "-symmetry 1"},
                   {"push/pull", kCtrl, "-type 1 -symmetry 0"},
                   {"smooth", kShift, "-relax 0 -symmetry 0"}};
    run("optionVar -intValue TORVELBrushUndersamplingPull 1; setToolTo TORVELBrushContext1;");
    for (const auto& t : transforms) {
        makeSphere(t.transform, t.centre);
        for (const auto& a : actions) {
            SCOPED_TRACE(std::string(t.name) + ", " + a.name);
            settings(std::string("-size 1.2 -curve 0 -smooth 1 -strength 1 ") + a.settings);
            const MPointArray before = objectPoints("ball");
            strokeThrough({{kCentreX + 20, kCentreY - 10}, {kCentreX + 35, kCentreY + 5}}, a.keys);
            const MPointArray after = objectPoints("ball");
            ASSERT_FALSE(samePoints(after, before)) << "the stroke moves something";

            const std::set<int> reach = strokeReach();
            int untouched = 0;
            for (unsigned int v = 0; v < before.length(); ++v) {
                if (reach.count(static_cast<int>(v))) continue;
                ++untouched;
                EXPECT_TRUE(sameBits(after[v], before[v])) << "vertex " << v;
            }
            EXPECT_GT(untouched, 100);

            run("undo");
            const MPointArray undone = objectPoints("ball");
            for (unsigned int v = 0; v < before.length(); ++v) {
                EXPECT_TRUE(sameBits(undone[v], before[v])) << "undo, vertex " << v;
            }
            run("redo");
            const MPointArray redone = objectPoints("ball");
            for (unsigned int v = 0; v < after.length(); ++v) {
                EXPECT_TRUE(sameBits(redone[v], after[v])) << "redo, vertex " << v;
            }
            run("undo");
        }
        run("delete ball");
    }
}

TEST_F(ExactnessTest, APressOnAMeshWhoseMatrixCannotBeInvertedIsRefused) {
    makeSphere("scale 1 0 1 ball", MPoint());
    const MPointArray before = objectPoints("ball");
    const std::size_t entries = undoEntries();
    for (Modifiers keys : {kNone, kCtrl, kShift}) {
        host::clearJournal();
        strokeThrough({{kCentreX + 20, kCentreY}}, keys);
        EXPECT_TRUE(errorMentions("cannot be inverted")) << lastError();
        EXPECT_TRUE(samePoints(objectPoints("ball"), before));
        EXPECT_EQ(undoEntries(), entries);
        EXPECT_TRUE(meshes().empty()) << "no reference copy stays";
    }
}

// Settings that overflow (or values set behind the context command's back) give positions
// that are not finite numbers: every such vertex stays where it was.
TEST_F(ExactnessTest, AStrokeNeverWritesANonFiniteCoordinate) {
    run("hostView -eye 0 10.1 0; polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat;"
        "duplicate -name goal flat; move 0 1 0 goal; select -replace flat;"
        "optionVar -intValue TORVELBrushUndersamplingPull 1; setToolTo TORVELBrushContext1;");
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Modifiers keys;
        const char* settings;
        double strength;
        double smooth;
    } cases[] = {
        {"push/pull, strength 1e300", kCtrl, "-type 1 -strength 1e300", 1e300, 0.25},
        {"push/pull, strength -1e300", kCtrl, "-type 1 -strength -1e300", -1e300, 0.25},
        {"push/pull, infinite strength", kCtrl, "-type 1", infinity, 0.25},
        {"rotate, infinite strength", kCtrl, "-type 2", infinity, 0.25},
        {"blend, infinite strength", kCtrl, "-type 3 -blendMesh goal", infinity, 0.25},
        {"erase, infinite strength", kCtrl, "-type 4", infinity, 0.25},
        {"smooth, infinite smoothing", kShift, "-relax 0", 0.25, infinity},
        {"relax, infinite smoothing", kShift, "-relax 1", 0.25, infinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings("-size 3 -symmetry 0 -strength 0.25 -smooth 0.25");
        settings(c.settings);
        run("select -replace flat");
        const MPointArray before = objectPoints("flat");
        press(kCentreX, kCentreY, MouseButton::Left, c.keys);
        brush().strength = c.strength;
        brush().smooth = c.smooth;
        drag(kCentreX + 12, kCentreY + 4, MouseButton::Left, c.keys);
        drag(kCentreX + 20, kCentreY + 8, MouseButton::Left, c.keys);
        const MPointArray after = objectPoints("flat");
        EXPECT_TRUE(allFinite(after));
        EXPECT_TRUE(samePoints(after, before)) << "every vertex stays where it was";
        release(kCentreX + 20, kCentreY + 8, MouseButton::Left, c.keys);
        EXPECT_TRUE(allFinite(worldPoints("flat")));
    }
}

}  // namespace
