// Symmetric selection: select -symmetry adds each vertex's mirror partner, and the rich
// selection keeps what was picked apart from what was mirrored.
#include <maya/MFnSingleIndexedComponent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "host/Scene.h"
#include "host/Selection.h"

namespace selectiontest {
namespace {

// Vertex (i, j) of the plane mirrors across x to (10 - i, j) and across z to (i, 10 - j).
class SymmetricSelectionTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        run(kPlane);
    }

    static std::vector<int> selectedIds() {
        MSelectionList active;
        MGlobal::getActiveSelectionList(active);
        return idsOf(componentOf(active));
    }
};

TEST_F(SymmetricSelectionTest, PartnersByAxisSpaceAndTolerance) {
    struct Case {
        const char* what;
        std::string setUp;     // run before the selection
        std::string symmetry;  // symmetricModelling flags
        int picked;
        std::vector<int> mirrored;  // the rich selection's symmetric side
    };
    const std::vector<Case> cases{
        {"x", "", "-ax x", 23, {31}},
        {"z", "", "-ax z", 23, {89}},
        {"y: the flat plane lies on the plane", "", "-ax y", 23, {23}},
        {"the centre column lies on the plane", "", "-ax x", 27, {27}},
        {"object space ignores the transform",
         "move 2 0 0 flat; rotate 0 90 0 flat",
         "-ax x",
         23,
         {31}},
        {"world space: mirrored across the world's plane",
         "move 2 0 0 flat",
         "-ax x -about world",
         23,
         {27}},
        {"world space: no vertex at the image", "move 2 0 0 flat", "-ax x -about world", 30, {}},
        {"within the tolerance", "move -r 0.0005 0 0 flat.vtx[31]", "-ax x -t 0.001", 23, {31}},
        {"beyond the tolerance", "move -r 0.0005 0 0 flat.vtx[31]", "-ax x -t 0.0004", 23, {}},
        {"equally near: the lower id", "move -a 4 0 3 flat.vtx[5]", "-ax x", 23, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::resetHost();
        run(kPlane);
        if (!c.setUp.empty()) run(c.setUp);
        run("symmetricModelling -symmetry 1 " + c.symmetry);
        run("select -replace -symmetry |flat|flatShape.vtx[" + std::to_string(c.picked) + "]");
        const RichSides sides = richSides();
        EXPECT_EQ(idsOf(componentOf(sides.selection)), std::vector<int>{c.picked});
        EXPECT_EQ(idsOf(componentOf(sides.symmetry)), c.mirrored);
        std::vector<int> both{c.picked};
        if (!c.mirrored.empty() && c.mirrored[0] != c.picked) both.push_back(c.mirrored[0]);
        std::sort(both.begin(), both.end());
        EXPECT_EQ(selectedIds(), both);
    }
}

TEST_F(SymmetricSelectionTest, TheActiveSelectionHoldsBothSidesUntilAnotherChange) {
    run("symmetricModelling -edit -symmetry 1 -axis x");
    host::clearJournal();
    run("select -replace -symmetry flat.vtx[23]");
    EXPECT_EQ(texts(host::JournalKind::Selection),
              std::vector<std::string>{"flat.vtx[23] flat.vtx[31]"});
    RichSides sides = richSides(false);
    EXPECT_EQ(idsOf(componentOf(sides.selection)), std::vector<int>{23});
    EXPECT_EQ(idsOf(componentOf(sides.symmetry)), std::vector<int>{31});

    run("select -add flat.vtx[0]");
    sides = richSides();
    EXPECT_EQ(idsOf(componentOf(sides.selection)), (std::vector<int>{0, 23, 31}));
    EXPECT_EQ(sides.symmetry.length(), 0u);

    // Without symmetry the flag adds nothing.
    run("symmetricModelling -symmetry 0; select -r -sym flat.vtx[23]");
    EXPECT_EQ(selectedIds(), std::vector<int>{23});
    EXPECT_EQ(richSides().symmetry.length(), 0u);
}

TEST_F(SymmetricSelectionTest, ModesKeepEachElementOnItsSide) {
    run("symmetricModelling -s 1");
    struct Step {
        std::string select;
        std::vector<int> picked;
        std::vector<int> mirrored;
    };
    const std::vector<Step> steps{
        {"select -r -sym flat.vtx[23]", {23}, {31}},
        {"select -add -sym flat.vtx[24]", {23, 24}, {30, 31}},
        {"select -af -sym flat.vtx[1]", {1, 23, 24}, {9, 30, 31}},
        {"select -d -sym flat.vtx[24]", {1, 23}, {9, 31}},
        {"select -tgl -sym flat.vtx[23] flat.vtx[2]", {1, 2}, {8, 9}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.select);
        run(step.select);
        const RichSides sides = richSides();
        EXPECT_EQ(idsOf(componentOf(sides.selection)), step.picked);
        EXPECT_EQ(idsOf(componentOf(sides.symmetry)), step.mirrored);
    }
}

TEST_F(SymmetricSelectionTest, WithSoftSelectionEachSideGrowsFromItsOwnVertices) {
    run("symmetricModelling -edit -symmetry 1 -axis x; softSelect -softSelectEnabled 1 "
        "-softSelectFalloff 0 -softSelectDistance 1 -softSelectCurve \"0,1,0,1,0,1,0,1,1\"");
    run("select -replace -symmetry |flat|flatShape.vtx[23]");
    const RichSides sides = richSides();
    ASSERT_TRUE(hasWeights(sides.selection));
    ASSERT_TRUE(hasWeights(sides.symmetry));
    const std::vector<Weighted> picked = componentOf(sides.selection);
    const std::vector<Weighted> mirrored = componentOf(sides.symmetry);
    EXPECT_EQ(idsOf(picked), (std::vector<int>{12, 22, 23, 24, 34}));
    EXPECT_EQ(idsOf(mirrored), (std::vector<int>{20, 30, 31, 32, 42}));
    EXPECT_FLOAT_EQ(picked[2].influence, 1.0f);
    EXPECT_FLOAT_EQ(mirrored[2].influence, 1.0f);
    EXPECT_FLOAT_EQ(mirrored[0].influence, 0.0f);
    // The active selection holds only what was selected, not the soft surroundings.
    EXPECT_EQ(selectedIds(), (std::vector<int>{23, 31}));
}

TEST_F(SymmetricSelectionTest, SetRichSelectionKeepsTheSidesAndTheirWeights) {
    run("symmetricModelling -s 1; select -r -sym flat.vtx[23]");
    MRichSelection rich;
    MGlobal::getRichSelection(rich);
    MSelectionList weighted;
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(MFn::kMeshVertComponent);
    fn.addElement(40);
    MWeight half;
    half.setInfluence(0.5f);
    fn.setWeight(0, half);
    weighted.add(host::findPath("flatShape"), component);
    rich.setSelection(weighted);

    run("select -cl; softSelect -sse 1 -ssd 1");
    ASSERT_TRUE(MGlobal::setRichSelection(rich));
    EXPECT_EQ(host::activeSelectionText(), "flat.vtx[31] flat.vtx[40]");
    const RichSides sides = richSides();
    // Components that carry weights already are not grown again.
    ASSERT_EQ(componentOf(sides.selection).size(), 1u);
    EXPECT_FLOAT_EQ(componentOf(sides.selection)[0].influence, 0.5f);
    EXPECT_EQ(idsOf(componentOf(sides.symmetry)).size(), 5u) << "grown around vertex 31";

    run("delete flat");
    EXPECT_EQ(richSides().selection.length(), 0u);
    EXPECT_EQ(richSides().symmetry.length(), 0u);
}

}  // namespace
}  // namespace selectiontest
