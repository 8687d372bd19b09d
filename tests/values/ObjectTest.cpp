/*
 * Covers object handles, colours and unit types. MObject handles are made from shared host data
 * through host::ObjectAccess, and the tests follow that data through copies and back out again.
 * Colours and units are compared with values worked out by hand, including the result for an
 * invalid unit.
 */
#include <gtest/gtest.h>
#include <maya/MAngle.h>
#include <maya/MColor.h>
#include <maya/MDistance.h>
#include <maya/MObject.h>
#include <maya/MTime.h>
#include <maya/MWeight.h>

#include <memory>
#include <type_traits>

#include "host/ObjectData.h"

namespace {

static_assert(std::is_same<decltype(MObject::kNullObj), MObject>::value,
              "kNullObj must bind to a non-const MObject&");
// is_constructible checks access from outside the class, so a protected constructor counts as
// absent.
static_assert(!std::is_constructible<MWeight, float, float>::value,
              "the two-float MWeight constructor is protected");
static_assert(std::is_convertible<float, MColor>::value, "a float converts to an MColor");

// Minimal host data that reports one exact type through apiType but accepts four types in hasFn.
struct MeshData : host::ObjectData {
    MFn::Type apiType() const override { return MFn::kMesh; }
    bool hasFn(MFn::Type type) const override {
        return type == MFn::kMesh || type == MFn::kShape || type == MFn::kDagNode ||
               type == MFn::kDependencyNode;
    }
    const char* typeName() const override { return "kMesh"; }
};

TEST(ObjectTest, HandlesShareTheirObject) {
    EXPECT_TRUE(MObject::kNullObj.isNull());
    EXPECT_EQ(MObject().apiType(), MFn::kInvalid);
    EXPECT_FALSE(MObject().hasFn(MFn::kBase));
    EXPECT_EQ(MObject(), MObject::kNullObj);

    const auto data = std::make_shared<MeshData>();
    const MObject mesh = host::ObjectAccess::make(data);
    // Equality follows the shared object, not its content: the copy equals mesh, while a handle to
    // a second, identical MeshData does not.
    const MObject copy = mesh;
    EXPECT_EQ(copy, mesh);
    EXPECT_NE(host::ObjectAccess::make(std::make_shared<MeshData>()), mesh);
    EXPECT_TRUE(mesh.hasFn(MFn::kShape));
    EXPECT_FALSE(mesh.hasFn(MFn::kTransform));
    EXPECT_STREQ(mesh.apiTypeStr(), "kMesh");
    EXPECT_EQ(host::ObjectAccess::data(copy), data);
    EXPECT_TRUE(host::ObjectAccess::make(nullptr).isNull());
}

TEST(ColorTest, ConstructionAndColourModels) {
    // A single float sets alpha and leaves red, green and blue at 0.
    const MColor alphaOnly = 0.5f;
    EXPECT_EQ(alphaOnly, MColor(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(MColor(), MColor::kOpaqueBlack);
    // The cast selects the byte overload, in which 255 maps to 1.0.
    EXPECT_EQ(MColor(MColor::kRGB, static_cast<unsigned char>(255), 0, 0),
              MColor(1.0f, 0.0f, 0.0f));

    MColor orange(1.0f, 0.5f, 0.0f, 0.25f);
    float h = 0, s = 0, v = 0;
    ASSERT_TRUE(orange.get(MColor::kHSV, h, s, v));
    // Hue is in degrees. Red is the largest component and blue the smallest, so it is 60 * (0.5 -
    // 0) / (1 - 0) = 30.
    EXPECT_FLOAT_EQ(h, 30.0f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    MColor back;
    // HSV carries no alpha, so 0.25 has to be passed again for the round trip to match.
    back.set(MColor::kHSV, h, s, v, 0.25f);
    EXPECT_EQ(back, orange);
    // The product works per component, alpha included: 0.25 * 2 = 0.5.
    EXPECT_EQ(orange * MColor(0.5f, 0.5f, 0.5f, 2.0f), MColor(0.5f, 0.25f, 0.0f, 0.5f));
}

TEST(UnitsTest, ConvertBetweenUnits) {
    EXPECT_DOUBLE_EQ(MDistance(2.0, MDistance::kMeters).asCentimeters(), 200.0);
    EXPECT_DOUBLE_EQ(MDistance(1.0, MDistance::kInches).as(MDistance::kMillimeters), 25.4);
    EXPECT_DOUBLE_EQ(MAngle(180.0, MAngle::kDegrees).asRadians(), 3.14159265358979323846);
    // Film time runs at 24 frames per second, so 48 frames last 2 seconds.
    EXPECT_DOUBLE_EQ(MTime(48.0, MTime::kFilm).as(MTime::kSeconds), 2.0);
    MStatus status;
    // An invalid unit returns 0, which is also a valid distance; only the status tells them apart.
    EXPECT_EQ(MDistance(1.0).as(MDistance::kInvalid, &status), 0.0);
    EXPECT_EQ(status, MS::kInvalidParameter);
    MWeight weight;
    EXPECT_EQ(weight.influence(), 1.0f);
    EXPECT_EQ(weight.seam(), 0.0f);
}

}  // namespace
