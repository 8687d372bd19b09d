// MSelectionList: names of objects, paths, components and plugs; merging with ranges; the
// merge strategies; and MItSelectionList's filters.
#include <maya/MArgDatabase.h>
#include <maya/MFnComponent.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MItSelectionList.h>

#include "SceneFixture.h"

namespace scenetest {
namespace {

// pPlane1 is a 2 x 2 plane: 9 vertices, 12 edges, 4 faces.
class SelectionListTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        run("polyPlane -sx 2 -sy 2; polyCube; polySphere; nurbsPlane; select -cl");
    }

    static MSelectionList listOf(const std::vector<std::string>& names) {
        MSelectionList list;
        for (const std::string& name : names) EXPECT_TRUE(list.add(name.c_str())) << name;
        return list;
    }
};

TEST_F(SelectionListTest, AddResolvesObjectComponentAndPlugNames) {
    struct Case {
        std::string name;
        std::vector<std::string> strings;
        MFn::Type componentType;
    };
    const std::vector<Case> cases = {
        {"pPlane1", {"pPlane1"}, MFn::kInvalid},
        {"|pPlane1|pPlaneShape1", {"pPlaneShape1"}, MFn::kInvalid},
        {"pPlane1.vtx[3]", {"pPlane1.vtx[3]"}, MFn::kMeshVertComponent},
        {"pPlaneShape1.vtx[0:4]", {"pPlane1.vtx[0:4]"}, MFn::kMeshVertComponent},
        {"pPlane1.e[2]", {"pPlane1.e[2]"}, MFn::kMeshEdgeComponent},
        {"pPlane1.f[3]", {"pPlane1.f[3]"}, MFn::kMeshPolygonComponent},
        {"pPlane1.vtx[*]", {"pPlane1.vtx[0:8]"}, MFn::kMeshVertComponent},
        {"pPlane*", {"pPlane1", "pPlaneShape1"}, MFn::kInvalid},
        {"pPlane1.translateX", {"pPlane1.translateX"}, MFn::kInvalid},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        MSelectionList list;
        ASSERT_TRUE(list.add(each.name.c_str()));
        EXPECT_EQ(strings(list), each.strings);
        if (each.componentType == MFn::kInvalid) continue;
        MDagPath at;
        MObject component;
        ASSERT_TRUE(list.getDagPath(0, at, component));
        EXPECT_TRUE(at == shapePath("pPlane1"));
        EXPECT_EQ(component.apiType(), each.componentType);
    }
    for (const std::string name : {"foo", "pPlane1.vtx[9]", "pPlane1.vtx[3:1]", "pPlane1.bad[2]",
                                   "nurbsPlane1.vtx[0]", "pPlane1.noSuchAttr", "|pPlaneShape1"}) {
        SCOPED_TRACE(name);
        MSelectionList list;
        EXPECT_EQ(list.add(name.c_str()).statusCode(), MS::kInvalidParameter);
        EXPECT_EQ(list.length(), 0u);
    }
}

TEST_F(SelectionListTest, ComponentsOfOneMeshMergeIntoRanges) {
    const MSelectionList list = listOf({"pPlane1.vtx[5]", "pPlane1.vtx[0:2]", "pPlaneShape1.vtx[1]",
                                        "pPlane1.vtx[7]", "pPlane1", "pPlane1.e[0]"});
    EXPECT_EQ(strings(list),
              (std::vector<std::string>{"pPlane1.vtx[0:2]", "pPlane1.vtx[5]", "pPlane1.vtx[7]",
                                        "pPlane1", "pPlane1.e[0]"}));
    EXPECT_EQ(list.length(), 3u);

    MSelectionList single;
    single.add("pPlane1.vtx[1:2]");
    MDagPath at;
    MObject twoVertices;
    single.getDagPath(0, at, twoVertices);
    EXPECT_TRUE(list.hasItem(at, twoVertices));
    MSelectionList wider;
    wider.add("pPlane1.vtx[2:3]");
    MObject straddling;
    wider.getDagPath(0, at, straddling);
    EXPECT_FALSE(list.hasItem(at, straddling));
    EXPECT_TRUE(list.hasItemPartly(at, straddling));
    EXPECT_TRUE(list.hasItem(path("pPlane1")));
    EXPECT_FALSE(list.hasItem(path("pCube1")));

    // Adding by path appends unless asked to merge.
    MSelectionList byPath = single;
    byPath.add(at, straddling);
    EXPECT_EQ(byPath.length(), 2u);
    byPath = single;
    byPath.add(at, straddling, true);
    EXPECT_EQ(strings(byPath), std::vector<std::string>{"pPlane1.vtx[1:3]"});
}

TEST_F(SelectionListTest, MergeStrategiesAddToggleOrRemove) {
    const MSelectionList base = listOf({"pPlane1.vtx[0:3]", "pCube1"});
    const MSelectionList other = listOf({"pPlane1.vtx[2:5]", "pCube1", "pSphere1"});
    struct Case {
        MSelectionList::MergeStrategy strategy;
        std::vector<std::string> strings;
    };
    for (const Case& each : std::vector<Case>{
             {MSelectionList::kMergeNormal, {"pPlane1.vtx[0:5]", "pCube1", "pSphere1"}},
             {MSelectionList::kXORWithList, {"pPlane1.vtx[0:1]", "pPlane1.vtx[4:5]", "pSphere1"}},
             {MSelectionList::kRemoveFromList, {"pPlane1.vtx[0:1]"}}}) {
        SCOPED_TRACE(each.strategy);
        MSelectionList merged = base;
        ASSERT_TRUE(merged.merge(other, each.strategy));
        EXPECT_EQ(strings(merged), each.strings);
    }
    // Toggling every element away removes the item; the copy it came from keeps its own.
    MSelectionList toggled = base;
    MDagPath at;
    MObject component;
    base.getDagPath(0, at, component);
    toggled.toggle(at, component);
    EXPECT_EQ(strings(toggled), std::vector<std::string>{"pCube1"});
    EXPECT_EQ(strings(base), (std::vector<std::string>{"pPlane1.vtx[0:3]", "pCube1"}));
}

TEST_F(SelectionListTest, WeightsSurviveOnTheItems) {
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(MFn::kMeshVertComponent);
    fn.addElement(4);
    fn.addElement(6);
    MWeight weight;
    weight.setInfluence(0.25f);
    fn.setWeight(1, weight);

    MSelectionList list;
    ASSERT_TRUE(list.add(shapePath("pPlane1"), component));
    fn.addElement(8);  // a later change of the caller's component does not reach the list
    MDagPath at;
    MObject held;
    list.getDagPath(0, at, held);
    MFnComponent heldFn(held);
    ASSERT_TRUE(heldFn.hasWeights());
    EXPECT_EQ(heldFn.elementCount(), 2);
    EXPECT_EQ(heldFn.weight(0).influence(), 1.0f);
    EXPECT_EQ(heldFn.weight(1).influence(), 0.25f);
}

TEST_F(SelectionListTest, IteratorFiltersVisitMatchingItemsAndShapes) {
    // pCube1 gets an intermediate second shape, which a node filter must skip.
    MFnMesh copier;
    MObject hidden = copier.copy(shapePath("pCube1").node(), path("pCube1").node());
    MFnDagNode(hidden).setIntermediateObject(true);
    const MSelectionList list =
        listOf({"pPlane1", "pCube1", "pSphere1.f[2]", "pPlane1.vtx[0:1]", "nurbsPlane1"});

    struct Visit {
        std::string path;
        MFn::Type component;
    };
    struct Case {
        MFn::Type filter;
        std::vector<Visit> visits;
    };
    const std::vector<Case> cases = {
        {MFn::kInvalid,
         {{"|pPlane1", MFn::kInvalid},
          {"|pCube1", MFn::kInvalid},
          {"|pSphere1|pSphereShape1", MFn::kMeshPolygonComponent},
          {"|pPlane1|pPlaneShape1", MFn::kMeshVertComponent},
          {"|nurbsPlane1", MFn::kInvalid}}},
        {MFn::kMesh,
         {{"|pPlane1|pPlaneShape1", MFn::kInvalid},
          {"|pCube1|pCubeShape1", MFn::kInvalid},
          {"|pSphere1|pSphereShape1", MFn::kMeshPolygonComponent},
          {"|pPlane1|pPlaneShape1", MFn::kMeshVertComponent}}},
        {MFn::kMeshVertComponent, {{"|pPlane1|pPlaneShape1", MFn::kMeshVertComponent}}},
        {MFn::kMeshPolygonComponent, {{"|pSphere1|pSphereShape1", MFn::kMeshPolygonComponent}}},
        {MFn::kNurbsSurface, {{"|nurbsPlane1|nurbsPlaneShape1", MFn::kInvalid}}},
        {MFn::kTransform,
         {{"|pPlane1", MFn::kInvalid},
          {"|pCube1", MFn::kInvalid},
          {"|nurbsPlane1", MFn::kInvalid}}},
        {MFn::kCamera, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.filter);
        std::vector<Visit> visits;
        for (MItSelectionList it(list, each.filter); !it.isDone(); it.next()) {
            MDagPath at;
            MObject component;
            ASSERT_TRUE(it.getDagPath(at, component));
            EXPECT_EQ(it.hasComponents(), !component.isNull());
            visits.push_back({at.fullPathName().asChar(), component.apiType()});
        }
        ASSERT_EQ(visits.size(), each.visits.size());
        for (size_t i = 0; i < visits.size(); ++i) {
            EXPECT_EQ(visits[i].path, each.visits[i].path);
            EXPECT_EQ(visits[i].component, each.visits[i].component);
        }
    }
}

TEST_F(SelectionListTest, GlobalSelectionFollowsEachListAdjustment) {
    const MSelectionList start = listOf({"pPlane1.vtx[0:2]", "pCube1"});
    const MSelectionList change = listOf({"pSphere1", "pPlane1.vtx[2:3]"});
    struct Case {
        MGlobal::ListAdjustment adjustment;
        std::vector<std::string> strings;
    };
    for (const Case& each :
         std::vector<Case>{{MGlobal::kReplaceList, {"pSphere1", "pPlane1.vtx[2:3]"}},
                           {MGlobal::kAddToList, {"pPlane1.vtx[0:3]", "pCube1", "pSphere1"}},
                           {MGlobal::kAddToHeadOfList, {"pSphere1", "pPlane1.vtx[0:3]", "pCube1"}},
                           {MGlobal::kRemoveFromList, {"pPlane1.vtx[0:1]", "pCube1"}},
                           {MGlobal::kXORWithList,
                            {"pPlane1.vtx[0:1]", "pPlane1.vtx[3]", "pCube1", "pSphere1"}}}) {
        SCOPED_TRACE(each.adjustment);
        ASSERT_TRUE(MGlobal::setActiveSelectionList(start));
        ASSERT_TRUE(MGlobal::setActiveSelectionList(change, each.adjustment));
        EXPECT_EQ(selection(), each.strings);
    }

    ASSERT_TRUE(MGlobal::selectByName("nurbsPlane1", MGlobal::kReplaceList));
    EXPECT_EQ(MGlobal::selectByName("ghost").statusCode(), MS::kInvalidParameter);
    MObject cube = host::findNode("pCube1");
    ASSERT_TRUE(MGlobal::select(cube));
    EXPECT_EQ(selection(), (std::vector<std::string>{"nurbsPlane1", "pCube1"}));
    ASSERT_TRUE(MGlobal::clearSelectionList());
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(host::journalTexts(host::JournalKind::Selection).back(), "");
}

TEST_F(SelectionListTest, ArgDatabaseResolvesNamesOrFallsBackToTheSelection) {
    MSyntax syntax;
    syntax.addFlag("-t", "-target", MSyntax::kString);
    syntax.useSelectionAsDefault(true);
    syntax.setObjectType(MSyntax::kSelectionList);
    const auto parse = [&syntax](const std::vector<std::string>& words) {
        std::vector<host::mel::Word> line;
        for (const std::string& word : words) line.push_back({word, false});
        return MArgDatabase(syntax, host::argListFromWords(line));
    };

    MSelectionList list;
    ASSERT_TRUE(parse({"-t", "pCube1.f[1]", "pPlane1", "pSphere1"}).getObjects(list));
    EXPECT_EQ(strings(list), (std::vector<std::string>{"pPlane1", "pSphere1"}));
    ASSERT_TRUE(parse({"-t", "pCube1.f[1]"}).getFlagArgument("-t", 0, list));
    EXPECT_EQ(strings(list), std::vector<std::string>{"pCube1.f[1]"});

    run("select -r pCube1.vtx[2]");
    ASSERT_TRUE(parse({}).getObjects(list));
    EXPECT_EQ(strings(list), std::vector<std::string>{"pCube1.vtx[2]"});
    EXPECT_FALSE(parse({"ghost"}).getObjects(list));
    EXPECT_FALSE(parse({"-t", "ghost"}).getFlagArgument("-t", 0, list));
}

}  // namespace
}  // namespace scenetest
