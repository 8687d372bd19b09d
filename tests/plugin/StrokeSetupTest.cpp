// The stroke set-up of a left press: the stroke's vertices, weights and mirror partners from
// the host's soft and symmetric selection and the freeze set, and the host state around it.
#include <maya/MString.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "BrushFixture.h"
#include "host/Selection.h"

namespace {

using namespace brushtest;

class StrokeSetupTest : public BrushToolTest {
protected:
    // A 10 x 10 plane of unit quads on the XZ plane, centred on the origin.
    void SetUp() override {
        BrushToolTest::SetUp();
        run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name flat; select -replace flat;");
    }

    int vertexAt(double x, double z) { return vertexNear("flat", MPoint(x, 0.0, z)); }

    std::vector<int> strokeVertices() {
        return std::vector<int>(brush().strokeVertices.begin(), brush().strokeVertices.end());
    }
    bool inStroke(int vertex) {
        const std::vector<int> vertices = strokeVertices();
        return std::find(vertices.begin(), vertices.end(), vertex) != vertices.end();
    }
    float weightOf(int vertex) {
        for (unsigned int i = 0; i < brush().strokeVertices.length(); ++i) {
            if (brush().strokeVertices[i] == vertex) return brush().strokeWeights[i];
        }
        return -1.0f;
    }
    int partnerOf(int vertex) {
        for (unsigned int i = 0; i < brush().strokeVertices.length(); ++i) {
            if (brush().strokeVertices[i] == vertex) return brush().symmetryPartners[i];
        }
        return -2;
    }

    // The host's selection and soft-selection and symmetry state as text.
    std::string hostState() {
        return run("symmetricModelling -query -symmetry").text() + " " +
               run("symmetricModelling -query -axis").text() + " " +
               run("softSelect -query -softSelectEnabled").text() + " " +
               run("softSelect -query -softSelectFalloff").text() + " " +
               run("softSelect -query -softSelectDistance").text() + " " +
               run("softSelect -query -softSelectCurve").text() + " | " +
               host::activeSelectionText();
    }

    // The partners found are distinct: no candidate serves two stroke vertices.
    void expectDistinctPartners() {
        std::set<int> seen;
        for (int partner : brush().symmetryPartners) {
            if (partner == -1) continue;
            EXPECT_TRUE(seen.insert(partner).second) << "partner " << partner << " used twice";
        }
    }
};

TEST_F(StrokeSetupTest, TheHostStateComesBackAsItWas) {
    for (const char* symmetry : {"0", "1"}) {
        SCOPED_TRACE(symmetry);
        settings(std::string("-symmetry ") + symmetry + " -size 2.5 -volume 1");
        run("symmetricModelling -symmetry 1 -axis z; softSelect -softSelectEnabled 1 "
            "-softSelectFalloff 1 -softSelectDistance 0.75 -softSelectCurve \"1,0,2,0,1,2\";"
            "select -replace flatShape;");
        const std::string before = hostState();
        click();
        ASSERT_FALSE(brush().strokeVertices.length() == 0);
        EXPECT_EQ(hostState(), before);
    }
}

TEST_F(StrokeSetupTest, OneSetUpRunsItsHostCommandsInOrder) {
    settings("-size 2 -symmetry 0");
    host::clearJournal();
    click();
    std::vector<std::string> commands;
    for (const std::string& command : texts(host::JournalKind::Command)) {
        if (command.rfind("symmetricModelling", 0) == 0 || command.rfind("softSelect", 0) == 0 ||
            command.rfind("select", 0) == 0) {
            commands.push_back(command);
        }
    }
    const std::vector<std::string> queries = {
        "symmetricModelling -query -symmetry", "symmetricModelling -query -axis",
        "softSelect -query -softSelectEnabled", "softSelect -query -softSelectFalloff",
        "softSelect -query -softSelectDistance", "softSelect -query -softSelectCurve"};
    const std::string curve = " -softSelectCurve \"0,1,0,1,0,1,0,1,1\";";
    const std::string select = "select -replace -symmetry |flat|flatShape.vtx[" +
                               std::to_string(brush().hitVertices[0]) + "]";
    const std::string restore =
        "symmetricModelling -edit -symmetry 0 -axis x;softSelect -softSelectEnabled 0 "
        "-softSelectFalloff 0 -softSelectDistance 5 -softSelectCurve \"1,0,2,0,1,2\";";
    // Three overrides: for the mirror vertex, for the soft selections (restored at once) and
    // for the per-vertex partner fallback (restored at the end).
    std::vector<std::string> expected;
    const int softSelectOn[3] = {0, 1, 1};
    for (int group = 0; group < 3; ++group) {
        expected.insert(expected.end(), queries.begin(), queries.end());
        expected.push_back("symmetricModelling -edit -symmetry 0 -axis x;softSelect "
                           "-softSelectEnabled " +
                           std::to_string(softSelectOn[group]) +
                           " -softSelectFalloff 1 -softSelectDistance 2" + curve);
        expected.push_back(select);
        if (group < 2) expected.push_back(restore);
    }
    expected.push_back("softSelect -softSelectEnabled 0");
    expected.push_back(restore);
    EXPECT_EQ(commands, expected);
}

TEST_F(StrokeSetupTest, WeightsComeFromTheHitFaceAndTheSoftSelection) {
    settings("-size 3 -symmetry 0");
    pressAt(MPoint(0.25, 0.0, 0.25));
    release();
    // The hit face's corners weigh by their distance from the hit.
    for (unsigned int k = 0; k < 4; ++k) {
        const int corner = brush().hitFaceVertices[k];
        EXPECT_FLOAT_EQ(weightOf(corner), brush().hitFaceVertexWeights[k]) << corner;
    }
    // Further out, the soft selection's linear falloff with the distance across the faces,
    // which on the flat plane is the straight line: the brush reaches a disc.
    EXPECT_NEAR(weightOf(vertexAt(2.0, 0.0)), 1.0 - 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(weightOf(vertexAt(-1.0, -1.0)), 1.0 - std::sqrt(2.0) / 3.0, 1e-6);
    EXPECT_NEAR(weightOf(vertexAt(2.0, 2.0)), 1.0 - std::sqrt(8.0) / 3.0, 1e-6);
    EXPECT_FALSE(inStroke(vertexAt(3.0, 1.0))) << "sqrt(10) away: outside the brush";
    EXPECT_TRUE(brush().symmetryPartners.length() == 0);
    for (float weight : brush().strokeWeights) EXPECT_TRUE(weight >= 0.0f && weight <= 1.0f);
}

TEST_F(StrokeSetupTest, CtrlOrShiftAtThePressLeavesTheBorderOut) {
    settings("-size 2 -symmetry 0");
    const int border = vertexAt(5.0, 0.0);
    const int inside = vertexAt(4.0, 0.0);
    for (Modifiers modifiers : {kNone, kShift, kCtrl}) {
        SCOPED_TRACE(testing::Message() << modifiers.shift << modifiers.control);
        pressAt(MPoint(4.3, 0.0, 0.3), MouseButton::Left, modifiers);
        release(kCentreX, kCentreY, MouseButton::Left, modifiers);
        EXPECT_EQ(inStroke(border), !modifiers.shift && !modifiers.control);
        EXPECT_TRUE(inStroke(inside));
    }
}

TEST_F(StrokeSetupTest, AComponentSelectionLimitsTheStrokeWithoutTheSideFilter) {
    const int a = vertexAt(-1.0, 0.0);
    const int b = vertexAt(1.0, 1.0);
    const int far = vertexAt(4.0, 4.0);
    settings("-size 3 -symmetry 1");
    run("select -replace flat.vtx[" + std::to_string(a) + "] flat.vtx[" + std::to_string(b) +
        "] flat.vtx[" + std::to_string(far) + "]");
    pressAt(MPoint(0.5, 0.0, 0.0));
    release();
    std::vector<int> expected{a, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(strokeVertices(), expected);
}

TEST_F(StrokeSetupTest, TheFreezeSetKeepsPaintedVerticesStillOrSlowsThem) {
    const int full = vertexAt(1.0, 0.0);
    const int half = vertexAt(0.0, 1.0);
    const int black = vertexAt(-1.0, 0.0);
    const int plain = vertexAt(0.0, -1.0);
    run("polyColorSet -create -colorSet \"TORVELBrushFreezeSet\" flat;"
        "polyColorSet -currentColorSet -colorSet TORVELBrushFreezeSet flat;"
        "polyColorPerVertex -rgb 0.4 0.7 1.0 flat.vtx[" + std::to_string(full) + "];"
        "polyColorPerVertex -rgb 0.2 0.35 0.5 flat.vtx[" + std::to_string(half) + "];"
        "polyColorPerVertex -rgb 0 0 0 flat.vtx[" + std::to_string(black) + "];"
        "select -replace flat;");
    settings("-size 3 -symmetry 0 -invertFreeze 0");
    click();
    const float plainWeight = weightOf(plain);
    EXPECT_FALSE(inStroke(full));
    EXPECT_FLOAT_EQ(weightOf(half), 0.5f * plainWeight) << "at the same distance as plain";
    EXPECT_FLOAT_EQ(weightOf(black), plainWeight);

    settings("-invertFreeze 1");
    click();
    EXPECT_FLOAT_EQ(weightOf(full), plainWeight);
    EXPECT_FLOAT_EQ(weightOf(half), 0.5f * plainWeight);
    EXPECT_FALSE(inStroke(black));
    EXPECT_FLOAT_EQ(weightOf(plain), plainWeight) << "unset colours move fully";
}

TEST_F(StrokeSetupTest, SymmetryKeepsOneSideAndPairsEachVertexWithItsMirror) {
    settings("-size 3 -symmetry 1 -symmetryAxis 0 -tolerance 0.01");
    pressAt(MPoint(1.0, 0.0, 0.0));
    release();
    ASSERT_EQ(brush().symmetryPartners.length(), brush().strokeVertices.length());
    const MPointArray points = worldPoints("flat");
    for (unsigned int i = 0; i < brush().strokeVertices.length(); ++i) {
        const MPoint p = points[brush().strokeVertices[i]];
        SCOPED_TRACE(testing::Message() << "vertex at " << p);
        EXPECT_GE(p.x, 0.0);
        const int partner = brush().symmetryPartners[i];
        if (p.x == 0.0) {
            EXPECT_EQ(partner, -1) << "a seam vertex is its own mirror";
        } else {
            ASSERT_GE(partner, 0);
            EXPECT_TRUE(points[partner].isEquivalent(MPoint(-p.x, p.y, p.z), 1e-9));
        }
    }
    EXPECT_TRUE(inStroke(vertexAt(0.0, 1.0))) << "the seam belongs to both sides";
    expectDistinctPartners();

    // Pressed on the negative side, the stroke keeps that side.
    pressAt(MPoint(-1.0, 0.0, 0.0));
    release();
    for (int vertex : strokeVertices()) EXPECT_LE(points[vertex].x, 0.0);
}

TEST_F(StrokeSetupTest, TheToleranceLetsNearFarSideVerticesIntoTheStroke) {
    run("delete flat; polyPlane -w 10 -h 10 -sx 20 -sy 20 -name flat; select -replace flat;");
    settings("-size 3 -symmetry 1 -symmetryAxis 0 -tolerance 0.6");
    pressAt(MPoint(1.0, 0.0, 0.0));
    release();
    EXPECT_TRUE(inStroke(vertexAt(-0.5, 0.0)));
    EXPECT_FALSE(inStroke(vertexAt(-1.0, 0.0)));
}

TEST_F(StrokeSetupTest, PartnersComeFromHalfTheShortestEdgeWhenTheToleranceMisses) {
    const int shifted = vertexAt(3.0, 0.0);
    run("move -relative 0.2 0 0 flat.vtx[" + std::to_string(shifted) + "]; select -replace flat;");
    settings("-size 4 -symmetry 1 -symmetryAxis 0 -tolerance 0.01");
    pressAt(MPoint(2.0, 0.0, 0.0));
    release();
    EXPECT_EQ(partnerOf(shifted), vertexAt(-3.0, 0.0));
    expectDistinctPartners();
}

TEST_F(StrokeSetupTest, WithoutAMirroredPivotEachPartnerComesFromTheHost) {
    // The pivot has no exact mirror, so the mirror's soft selection gives no candidates.
    const int pivot = vertexAt(2.0, 0.0);
    run("move -relative 0 0.05 0 flat.vtx[" + std::to_string(pivot) + "]; select -replace flat;");
    settings("-size 2 -symmetry 1 -symmetryAxis 0 -tolerance 0.01");
    host::clearJournal();
    pressAt(MPoint(2.0, 0.0, 0.0));
    release();
    EXPECT_EQ(brush().hitVertices[0], pivot);
    EXPECT_EQ(brush().symmetryCandidates.length(), 0u);
    EXPECT_EQ(partnerOf(pivot), -1);
    EXPECT_EQ(partnerOf(vertexAt(3.0, 0.0)), vertexAt(-3.0, 0.0));
    EXPECT_EQ(partnerOf(vertexAt(2.0, -1.0)), vertexAt(-2.0, -1.0));
    const std::vector<std::string> commands = texts(host::JournalKind::Command);
    const long selects = std::count_if(commands.begin(), commands.end(), [](const std::string& c) {
        return c.rfind("select -replace -symmetry", 0) == 0;
    });
    EXPECT_EQ(selects, 3 + static_cast<long>(brush().strokeVertices.length()))
        << "one host select per stroke vertex besides the three of the set-up";
}

}  // namespace
