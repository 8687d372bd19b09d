/*
 * Pins down which point, vector and matrix expressions compile, and then what they compute. The
 * compile-time part uses two detection templates, so a missing or unwanted operator fails the
 * build. The run-time part centres on w: some operations divide by it, some keep it and some drop
 * it, and each test fixes which applies. The matrix tests treat points and vectors as rows, with
 * the translation in the last row.
 */
#include <gtest/gtest.h>
#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <type_traits>
#include <utility>

namespace {

// Fallback, chosen when P * M is not a valid expression.
template <typename P, typename M, typename = void>
struct Multiplies : std::false_type {};
// Preferred when the product compiles; otherwise substitution fails without an error and the
// fallback above applies.
template <typename P, typename M>
struct Multiplies<P, M, std::void_t<decltype(std::declval<P>() * std::declval<M>())>>
    : std::true_type {};

template <typename A, typename B, typename = void>
struct Adds : std::false_type {};
template <typename A, typename B>
struct Adds<A, B, std::void_t<decltype(std::declval<A>() + std::declval<B>())>> : std::true_type {};

// This must stay false despite the implicit conversions between these types, since an added
// conversion could make the product compile unnoticed.
static_assert(!Multiplies<MFloatPoint, MMatrix>::value, "MFloatPoint * MMatrix must not compile");
static_assert(Multiplies<MFloatPoint, MFloatMatrix>::value, "MFloatPoint * MFloatMatrix");
static_assert(Adds<MPoint, MPoint>::value, "MPoint + MPoint converts the right side");
static_assert(std::is_convertible<MPoint, MVector>::value, "implicit point to vector");
static_assert(std::is_convertible<MFloatVector, MPoint>::value, "implicit vector to point");
static_assert(std::is_same<decltype(MPoint() - MPoint()), MVector>::value, "difference");

TEST(PointTest, HomogeneousPointsAreCartesianizedForDifferenceAndMove) {
    // With w = 2 these coordinates stand for the position (1, 2, 3), which is what the difference
    // must use.
    const MPoint p(2.0, 4.0, 6.0, 2.0);
    const MVector d = p - MPoint::origin;
    EXPECT_EQ(d, MVector(1.0, 2.0, 3.0));

    // The sum is taken at (1, 2, 3), and the result comes back with w = 1.
    const MPoint moved = p + MVector(1.0, 0.0, 0.0);
    EXPECT_EQ(moved, MPoint(2.0, 2.0, 3.0, 1.0));

    // Scaling multiplies x, y and z but leaves w at 2, so the position becomes (2, 4, 6).
    const MPoint scaled = p * 2.0;
    EXPECT_EQ(scaled, MPoint(4.0, 8.0, 12.0, 2.0));

    // Equality compares raw components including w, while isEquivalent compares positions.
    EXPECT_NE(p, MPoint(1.0, 2.0, 3.0));
    EXPECT_TRUE(p.isEquivalent(MPoint(1.0, 2.0, 3.0)));
    EXPECT_DOUBLE_EQ(p.distanceTo(MPoint(1.0, 2.0, 5.0)), 2.0);

    // These calls change the point itself, so each one works on its own copy.
    MPoint q = p;
    EXPECT_EQ(q.cartesianize(), MPoint(1.0, 2.0, 3.0, 1.0));
    MPoint r = p;
    // rationalize divides x, y and z by w but keeps w = 2; homogenize multiplies them back and so
    // restores p.
    EXPECT_EQ(r.rationalize(), MPoint(1.0, 2.0, 3.0, 2.0));
    EXPECT_EQ(r.homogenize(), p);
}

TEST(PointTest, ConversionsKeepComponentsAndSetW) {
    // Conversion to a vector drops w without dividing by it, unlike the difference tested above.
    const MVector v(MPoint(1.0, 2.0, 3.0, 4.0));
    EXPECT_EQ(v, MVector(1.0, 2.0, 3.0));
    EXPECT_EQ(MPoint(MVector(1.0, 2.0, 3.0)).w, 1.0);
    EXPECT_EQ(MPoint(MFloatVector(1.0f, 2.0f, 3.0f)), MPoint(1.0, 2.0, 3.0, 1.0));
    const MFloatPoint narrowed(MPoint(0.1, 0.2, 0.3, 0.5));
    EXPECT_EQ(narrowed, MFloatPoint(0.1f, 0.2f, 0.3f, 0.5f));
    MFloatPoint cast;
    ASSERT_TRUE(cast.setCast(MVector(1.0, 2.0, 3.0)));
    EXPECT_EQ(cast, MFloatPoint(1.0f, 2.0f, 3.0f, 1.0f));
    // The cast picks the pointer overload; a bare nullptr would not name a type. A null pointer is
    // reported as a failure.
    EXPECT_EQ(cast.setCast(static_cast<const double*>(nullptr)), MS::kFailure);
    const MPoint sum = MPoint(1.0, 1.0, 1.0) + MPoint(1.0, 2.0, 3.0);
    EXPECT_EQ(sum, MPoint(2.0, 3.0, 4.0));
}

TEST(PointTest, IsEquivalentMeasuresDistanceNotComponents) {
    // Each component differs by 0.0007 (below 1e-3), but the distance is about 0.0012.
    const MPoint a(0.0, 0.0, 0.0);
    EXPECT_FALSE(a.isEquivalent(MPoint(0.0007, 0.0007, 0.0007), 1e-3));
    EXPECT_TRUE(a.isEquivalent(MPoint(0.0009, 0.0, 0.0), 1e-3));
    // Vectors follow the same rule: the length of the difference counts, not its largest
    // component.
    EXPECT_FALSE(MVector::zero.isEquivalent(MVector(0.0007, 0.0007, 0.0007), 1e-3));
    // Default tolerances: 1e-10 for double types, 1e-5 for MFloatVector.
    EXPECT_TRUE(MVector::zero.isEquivalent(MVector(5e-11, 0.0, 0.0)));
    EXPECT_FALSE(MVector::zero.isEquivalent(MVector(2e-10, 0.0, 0.0)));
    EXPECT_TRUE(MFloatVector::zero.isEquivalent(MFloatVector(5e-6f, 0.0f, 0.0f)));
    EXPECT_FALSE(MFloatVector::zero.isEquivalent(MFloatVector(2e-5f, 0.0f, 0.0f)));
}

TEST(VectorTest, ProductsAndNormalisation) {
    EXPECT_EQ(MVector::xAxis ^ MVector::yAxis, MVector::zAxis);
    // Between two vectors, * is the dot product: 4 + 10 + 18 = 32.
    EXPECT_EQ(MVector(1.0, 2.0, 3.0) * MVector(4.0, 5.0, 6.0), 32.0);
    EXPECT_EQ(2 * MVector(1.0, 2.0, 3.0), MVector(2.0, 4.0, 6.0));
    EXPECT_EQ(MVector(1.0, 2.0, 3.0) * 0.5f, MVector(0.5, 1.0, 1.5));

    // A vector this short is left unchanged, yet normalize still reports success.
    MVector tiny(1e-11, 0.0, 0.0);
    EXPECT_TRUE(tiny.normalize());
    EXPECT_EQ(tiny, MVector(1e-11, 0.0, 0.0));
    // The length is 5, which gives 3/5 and 4/5.
    MVector v(3.0, 0.0, 4.0);
    v.normalize();
    EXPECT_TRUE(v.isEquivalent(MVector(0.6, 0.0, 0.8)));
    EXPECT_NEAR(MVector::xAxis.angle(MVector(1.0, 1.0, 0.0)), 0.7853981633974483, 1e-12);
    // Opposite directions count as parallel too.
    EXPECT_TRUE(MVector::xAxis.isParallel(MVector(-2.0, 0.0, 0.0)));
    EXPECT_FALSE(MVector::xAxis.isParallel(MVector(1.0, 0.01, 0.0)));
}

TEST(VectorTest, MatrixTransformsUseRowVectorsAndSkipTranslationForDirections) {
    // Scale x by 2, then translate by (10, 20, 30).
    const double rows[4][4] = {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 20, 30, 1}};
    const MMatrix m(rows);
    // x becomes 1 * 2 + 10 = 12. The vector on the next line gets only the scale, because a
    // direction has no position to translate.
    EXPECT_EQ(MPoint(1.0, 1.0, 1.0) * m, MPoint(12.0, 21.0, 31.0));
    EXPECT_EQ(MVector(1.0, 1.0, 1.0) * m, MVector(2.0, 1.0, 1.0));
    EXPECT_EQ(MFloatPoint(1.0f, 1.0f, 1.0f) * MFloatMatrix(rows), MFloatPoint(12.0f, 21.0f, 31.0f));
    // The column form M * p reads the translation from the last column instead.
    EXPECT_EQ(m * MPoint(1.0, 1.0, 1.0), MPoint(2.0, 1.0, 1.0, 61.0));
}

TEST(VectorTest, NormalsStayPerpendicularUnderNonUniformScale) {
    const double rows[4][4] = {{4, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 5, 5, 1}};
    const MMatrix m(rows);
    const MVector tangent(1.0, -1.0, 0.0);
    const MVector normal(1.0, 1.0, 0.0);
    // The tangent moves to (4, -1, 0), and a normal along (0.25, 1, 0) stays perpendicular to it,
    // since 1 - 1 = 0. Multiplying the normal by m directly would give (4, 1, 0) and a dot product
    // of 15.
    const MVector movedNormal = normal.transformAsNormal(m);
    EXPECT_NEAR(movedNormal * (tangent * m), 0.0, 1e-12);
    EXPECT_NEAR(movedNormal.length(), 1.0, 1e-12);
    const MFloatVector floatNormal = MFloatVector(normal).transformAsNormal(MFloatMatrix(rows));
    EXPECT_TRUE(floatNormal.isEquivalent(MFloatVector(movedNormal)));
}

}  // namespace
