// Click and marquee selection through the active view.
#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <string>
#include <vector>

#include "HostFixture.h"

namespace {

class SelectFromScreenTest : public HostTest {
protected:
    // The camera looks straight down -Y onto two 4 x 4 planes (XZ, facing +Y), the first at
    // height 0 and the second at height 5, nearer to the camera.
    void SetUp() override {
        HostTest::SetUp();
        run("hostView -eye 0 20 0 -lookAt 0 0 0 -up 0 0 -1 -size 640 480");
        run("polyPlane -w 4 -h 4 -name low; polyPlane -w 4 -h 4 -name high; "
            "move 0 5 0 high; select -clear");
    }

    static std::vector<std::string> selection() {
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        MStringArray strings;
        list.getSelectionStrings(strings);
        std::vector<std::string> names;
        for (unsigned int i = 0; i < strings.length(); ++i) names.push_back(strings[i].asChar());
        return names;
    }

    static MStatus clickAt(short x, short y,
                           MGlobal::ListAdjustment adjustment = MGlobal::kReplaceList) {
        return MGlobal::selectFromScreen(x, y, adjustment, MGlobal::kSurfaceSelectMethod);
    }

    static MStatus dragFrom(short startX, short startY, short endX, short endY,
                            MGlobal::ListAdjustment adjustment = MGlobal::kReplaceList) {
        return MGlobal::selectFromScreen(startX, startY, endX, endY, adjustment);
    }
};

TEST_F(SelectFromScreenTest, PicksTheTransformOfTheNearestMeshUnderThePointer) {
    ASSERT_TRUE(clickAt(320, 240));
    EXPECT_EQ(selection(), std::vector<std::string>{"high"});

    // With the nearer plane moved aside, the pointer reaches the lower one.
    run("move 10 5 0 high");
    ASSERT_TRUE(clickAt(320, 240));
    EXPECT_EQ(selection(), std::vector<std::string>{"low"});
}

TEST_F(SelectFromScreenTest, IgnoresIntermediateObjects) {
    MSelectionList list;
    list.add("highShape");
    MDagPath shape;
    ASSERT_TRUE(list.getDagPath(0, shape));
    MFnDagNode(shape).setIntermediateObject(true);

    ASSERT_TRUE(clickAt(320, 240));
    EXPECT_EQ(selection(), std::vector<std::string>{"low"});
}

TEST_F(SelectFromScreenTest, EmptySpaceClearsAReplacingSelectionOnly) {
    run("select -r low");
    ASSERT_TRUE(clickAt(5, 5, MGlobal::kAddToList));  // a corner: no plane there
    EXPECT_EQ(selection(), std::vector<std::string>{"low"});

    ASSERT_TRUE(clickAt(320, 240, MGlobal::kAddToList));
    EXPECT_EQ(selection(), (std::vector<std::string>{"low", "high"}));

    ASSERT_TRUE(clickAt(5, 5));
    EXPECT_TRUE(selection().empty());
}

TEST_F(SelectFromScreenTest, MarqueePicksEveryMeshWithAVertexInside) {
    // Corners given the other way round; the nearer plane does not hide the lower one.
    ASSERT_TRUE(dragFrom(330, 250, 310, 230));
    EXPECT_EQ(selection(), (std::vector<std::string>{"low", "high"}));

    // Tightly around the low plane's corner: the high plane's vertices show further out.
    short x = 0, y = 0;
    ASSERT_TRUE(M3dView::active3dView().worldToView(MPoint(2.0, 0.0, 2.0), x, y));
    ASSERT_TRUE(dragFrom(x - 2, y - 2, x + 2, y + 2));
    EXPECT_EQ(selection(), std::vector<std::string>{"low"});

    ASSERT_TRUE(dragFrom(0, 0, 10, 10, MGlobal::kAddToList));  // a corner: no vertex there
    EXPECT_EQ(selection(), std::vector<std::string>{"low"});
    ASSERT_TRUE(dragFrom(0, 0, 10, 10));
    EXPECT_TRUE(selection().empty());
}

}  // namespace
