/*
 * Runs one set of element checks over eight Maya array types, then tests defaults and
 * type-specific overloads on their own. Expected contents are written as short lists of ids:
 * arrayOf builds an array from them through valueAt, and contents copies an array into a
 * std::vector so that two arrays compare with EXPECT_EQ. The typed tests can use only operations
 * that all eight types share.
 */
#include <gtest/gtest.h>
#include <maya/MColorArray.h>
#include <maya/MDoubleArray.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>
#include <maya/MVectorArray.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace {

static_assert(std::is_same<decltype(std::declval<const MIntArray&>()[0]), int>::value,
              "scalar arrays return by value");
static_assert(std::is_same<decltype(std::declval<const MPointArray&>()[0]), const MPoint&>::value,
              "object arrays return a const reference");

// The i-th test value of an array's element type.
template <typename T>
T valueAt(int i) {
    // The branch not taken is never instantiated, so int, float and double need no three-argument
    // constructor.
    if constexpr (std::is_arithmetic<T>::value) {
        return static_cast<T>(i);
    } else {
        // Id 3 becomes (3, 0.5, 0.25), so different ids always give different elements.
        return T(static_cast<float>(i), 0.5f, 0.25f);
    }
}

// Strips reference and const from the result of operator[], leaving a type that std::vector can
// hold.
template <typename Array>
using Element = std::decay_t<decltype(std::declval<Array&>()[0])>;

template <typename Array>
std::vector<Element<Array>> contents(const Array& array) {
    std::vector<Element<Array>> out;
    for (const auto& element : array) out.push_back(element);
    return out;
}

template <typename Array>
Array arrayOf(std::initializer_list<int> ids) {
    Array array;
    for (int id : ids) array.append(valueAt<Element<Array>>(id));
    return array;
}

template <typename Array>
class ArrayInterface : public ::testing::Test {};

using ArrayTypes = ::testing::Types<MIntArray, MFloatArray, MDoubleArray, MPointArray,
                                    MFloatPointArray, MVectorArray, MFloatVectorArray, MColorArray>;
TYPED_TEST_SUITE(ArrayInterface, ArrayTypes);

TYPED_TEST(ArrayInterface, InsertRemoveAndBounds) {
    using T = Element<TypeParam>;
    TypeParam array = arrayOf<TypeParam>({1, 3});
    // {1, 3} grows to {0, 1, 3}, then {0, 1, 2, 3}. The last insert uses an index equal to the
    // length, which appends.
    EXPECT_TRUE(array.insert(valueAt<T>(0), 0));
    EXPECT_TRUE(array.insert(valueAt<T>(2), 2));
    EXPECT_TRUE(array.insert(valueAt<T>(4), 4));
    EXPECT_EQ(contents(array), contents(arrayOf<TypeParam>({0, 1, 2, 3, 4})));

    // This leaves {0, 2, 3, 4}, so index 3 in the next call refers to the element 4.
    EXPECT_TRUE(array.remove(1));
    EXPECT_TRUE(array.remove(3));
    EXPECT_EQ(contents(array), contents(arrayOf<TypeParam>({0, 2, 3})));

    // With three elements, index 3 is already out of range for remove and set, but insert would
    // still accept it; its first bad index is 4.
    EXPECT_FALSE(array.remove(3));
    EXPECT_FALSE(array.insert(valueAt<T>(9), 4));
    EXPECT_FALSE(array.set(valueAt<T>(9), 3));
    EXPECT_TRUE(array.set(valueAt<T>(9), 2));
    EXPECT_EQ(array[2], valueAt<T>(9));
    EXPECT_EQ(array.length(), 3u);
}

TYPED_TEST(ArrayInterface, LengthCopiesAndRawAccess) {
    using T = Element<TypeParam>;
    TypeParam array = arrayOf<TypeParam>({5, 6, 7});
    // The copy must own its elements, because the write to array[0] may not show through it.
    const TypeParam copy(array);
    array[0] = valueAt<T>(8);
    EXPECT_EQ(copy[0], valueAt<T>(5));

    ASSERT_TRUE(array.setLength(2));
    EXPECT_EQ(contents(array), contents(arrayOf<TypeParam>({8, 6})));
    // Growing keeps the two existing elements; the values of the eight new ones are not checked
    // here.
    array.setLength(10);
    EXPECT_EQ(array.length(), 10u);
    EXPECT_EQ(array[1], valueAt<T>(6));

    // get fills a caller-owned buffer, so the vector must have its full size beforehand.
    std::vector<T> raw(copy.length());
    ASSERT_TRUE(copy.get(raw.data()));
    EXPECT_EQ(raw, contents(copy));
    const TypeParam fromRaw(raw.data(), static_cast<unsigned int>(raw.size()));
    EXPECT_EQ(contents(fromRaw), raw);

    // The target holds ten elements and the source three, so copy has to replace the length as
    // well as the values.
    array.copy(copy);
    EXPECT_EQ(contents(array), contents(copy));
    array.clear();
    EXPECT_EQ(array.length(), 0u);
    EXPECT_EQ(array.begin(), array.end());
}

TEST(ArrayTest, DefaultInitialValues) {
    // Index 1 is the last element of a two-element array, so the fill must reach the end.
    EXPECT_EQ(MIntArray(2)[1], 0);
    EXPECT_EQ(MPointArray(2)[1], MPoint::origin);
    EXPECT_EQ(MFloatPointArray(2)[1].w, 1.0f);
    EXPECT_EQ(MVectorArray(2)[1], MVector::zero);
    EXPECT_EQ(MColorArray(2)[1], MColor::kOpaqueBlack);
    EXPECT_EQ(MDoubleArray(3, 1.5)[2], 1.5);
}

TEST(ArrayTest, PointRowsAndComponentAppends) {
    // The second row has w = 2, which must be stored as given and not divided out.
    const double rows[2][4] = {{1, 2, 3, 1}, {4, 5, 6, 2}};
    const MPointArray points(rows, 2);
    EXPECT_EQ(points[1], MPoint(4.0, 5.0, 6.0, 2.0));
    float back[2][4];
    ASSERT_TRUE(points.get(back));
    EXPECT_EQ(back[1][3], 2.0f);

    MFloatPointArray floats;
    // Omitted components take defaults: z becomes 0 and w becomes 1, as alpha does for the colour
    // below.
    floats.append(1.0f, 2.0f);
    EXPECT_EQ(floats[0], MFloatPoint(1.0f, 2.0f, 0.0f, 1.0f));
    MColorArray colors;
    colors.append(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(colors[0], MColor(0.1f, 0.2f, 0.3f, 1.0f));
}

}  // namespace
