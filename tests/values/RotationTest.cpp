/*
 * Checks that quaternions, Euler angles, matrices and MTransformationMatrix describe the same
 * rotations. Most tests build a rotation in one form, convert it and compare the effect on a
 * vector or the resulting matrix, because different angles or quaternion signs can mean the same
 * rotation. Vectors are rows, so the left factor of a product acts first. Random cases come from a
 * fixture with a fixed seed.
 */
#include <gtest/gtest.h>
#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MQuaternion.h>
#include <maya/MTransformationMatrix.h>
#include <maya/MVector.h>

#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

// These are all six orders of three distinct axes.
const MEulerRotation::RotationOrder kOrders[] = {MEulerRotation::kXYZ, MEulerRotation::kYZX,
                                                 MEulerRotation::kZXY, MEulerRotation::kXZY,
                                                 MEulerRotation::kYXZ, MEulerRotation::kZYX};

// A quaternion and its negative describe the same rotation, so either sign is accepted.
bool sameRotation(const MQuaternion& a, const MQuaternion& b) {
    return a.isEquivalent(b, kTol) || a.isEquivalent(-b, kTol);
}

class RandomRotations : public ::testing::Test {
protected:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    // Scaled to unit length, which later tests rely on when they read lengths and dot products.
    MVector direction() { return MVector(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normal(); }
    // Angles from -pi to pi about a random axis cover a full turn.
    MQuaternion rotation() { return MQuaternion(uniform(-kPi, kPi), direction()); }

    std::mt19937 random_{7};
};

TEST(QuaternionTest, RightHandedAboutTheAxis) {
    // Each case is a quarter turn about one axis, which must carry the next axis onto the one
    // after it; a left-handed rule would flip the sign of the result.
    const struct {
        MVector axis;
        MVector from;
        MVector to;
    } cases[] = {{MVector::zAxis, MVector::xAxis, MVector::yAxis},
                 {MVector::xAxis, MVector::yAxis, MVector::zAxis},
                 {MVector::yAxis, MVector::zAxis, MVector::xAxis}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis);
        const MQuaternion q(kPi / 2, c.axis);
        EXPECT_TRUE(c.from.rotateBy(q).isEquivalent(c.to, kTol));
        EXPECT_TRUE((c.from * q.asMatrix()).isEquivalent(c.to, kTol));
    }
    EXPECT_TRUE(MVector::xAxis.rotateBy(MVector::kZaxis, kPi / 2).isEquivalent(MVector::yAxis));
}

TEST_F(RandomRotations, AxisAngleMatrixAndRotateByAgree) {
    for (int i = 0; i < 50; ++i) {
        const MVector axis = direction();
        const double angle = uniform(-kPi, kPi);
        MQuaternion q;
        // setAxisAngle takes the axis first, while the constructor takes the angle first.
        q.setAxisAngle(axis, angle);
        EXPECT_TRUE(q.isEquivalent(MQuaternion(angle, axis), kTol));

        const MVector v = direction() * 3.0;
        EXPECT_TRUE(v.rotateBy(q).isEquivalent(v * q.asMatrix(), kTol));
        // Turning about an axis leaves the component along it unchanged, and the dot product with
        // the unit axis measures that component.
        EXPECT_NEAR(v.rotateBy(q) * axis, v * axis, kTol);
        EXPECT_NEAR(v.rotateBy(q).length(), 3.0, kTol);

        MVector readAxis;
        double readAngle = 0.0;
        ASSERT_TRUE(q.getAxisAngle(readAxis, readAngle));
        // The axis and angle read back may both be negated, so they are compared as a rotation and
        // not value by value.
        EXPECT_TRUE(sameRotation(MQuaternion(readAngle, readAxis), q));
    }
}

TEST_F(RandomRotations, ProductAppliesLeftOperandFirst) {
    for (int i = 0; i < 20; ++i) {
        const MQuaternion a = rotation(), b = rotation();
        const MVector v = direction();
        // Rotating by a * b equals rotating by a and then by b. The matrix product on the next
        // line has the same order, so factors can be converted without being swapped.
        EXPECT_TRUE(v.rotateBy(a * b).isEquivalent(v.rotateBy(a).rotateBy(b), kTol));
        EXPECT_TRUE((a * b).asMatrix().isEquivalent(a.asMatrix() * b.asMatrix(), kTol));
        EXPECT_TRUE(sameRotation(a * a.inverse(), MQuaternion::identity));
    }
}

TEST_F(RandomRotations, ShortestArcTakesOneDirectionOntoAnother) {
    for (int i = 0; i < 20; ++i) {
        const MVector a = direction(), b = direction();
        EXPECT_TRUE(a.rotateBy(MQuaternion(a, b)).isEquivalent(b, kTol));
        EXPECT_TRUE(a.rotateBy(a.rotateTo(b)).isEquivalent(b, kTol));
        // For opposite directions the cross product is zero and the axis is not unique, so only
        // the rotated vector is checked.
        EXPECT_TRUE(a.rotateBy(MQuaternion(-a, a)).isEquivalent(-a, kTol));
    }
    // The factor 0.5 takes half of the 90 degree arc, so x lands at 45 degrees, where both
    // components are the square root of 0.5.
    const MQuaternion half(MVector::xAxis, MVector::yAxis, 0.5);
    EXPECT_TRUE(MVector::xAxis.rotateBy(half).isEquivalent(
        MVector(std::sqrt(0.5), std::sqrt(0.5), 0.0), kTol));
    const MQuaternion quarter(kPi / 2, MVector::zAxis);
    // Halfway from no rotation to a quarter turn is the same 45 degrees. The comparison is direct,
    // so the sign must match too.
    EXPECT_TRUE(slerp(MQuaternion::identity, quarter, 0.5).isEquivalent(half, kTol));
}

TEST(EulerTest, FirstAxisInTheOrderIsAppliedFirst) {
    const MEulerRotation xThenY(kPi / 2, kPi / 2, 0.0, MEulerRotation::kXYZ);
    const MVector v = MVector::yAxis;
    // The turn about x takes y to z, and the turn about y then takes z to x.
    const MVector expected =
        v.rotateBy(MVector::kXaxis, kPi / 2).rotateBy(MVector::kYaxis, kPi / 2);
    EXPECT_TRUE(v.rotateBy(xThenY).isEquivalent(expected, kTol));
    EXPECT_TRUE((v * xThenY.asMatrix()).isEquivalent(expected, kTol));

    // The angles are the same and only the order differs: the turn about y leaves the y axis
    // alone, and the turn about x then takes it to z instead of x.
    const MEulerRotation yThenX(kPi / 2, kPi / 2, 0.0, MEulerRotation::kYXZ);
    EXPECT_FALSE(v.rotateBy(yThenX).isEquivalent(expected, kTol));
}

TEST_F(RandomRotations, EulerDecomposeRoundTripsInEveryOrder) {
    for (MEulerRotation::RotationOrder order : kOrders) {
        SCOPED_TRACE(order);
        for (int i = 0; i < 20; ++i) {
            const MEulerRotation e(uniform(-3, 3), uniform(-1.5, 1.5), uniform(-3, 3), order);
            // The middle angle of the order is the one limited to [-pi/2, pi/2].
            const MEulerRotation canonical = MEulerRotation::decompose(e.asMatrix(), order);
            // Decomposition may return other angles than those of e, so the matrices are compared.
            EXPECT_TRUE(canonical.asMatrix().isEquivalent(e.asMatrix(), kTol));
            EXPECT_TRUE(e.asQuaternion().asMatrix().isEquivalent(e.asMatrix(), kTol));
            EXPECT_TRUE(e.inverse().asMatrix().isEquivalent(e.asMatrix().inverse(), kTol));
            // Reordering has to find new angles that give the same rotation in the new order.
            const MEulerRotation other = e.reorder(MEulerRotation::kZXY);
            EXPECT_TRUE(other.asMatrix().isEquivalent(e.asMatrix(), kTol));
        }
        // The y angle is 90 degrees. Where y is the middle axis, in kXYZ and kZYX, the outer two
        // axes line up and their angles can no longer be told apart, so only the matrix has to
        // survive.
        const MEulerRotation locked(0.3, kPi / 2, -0.2, order);
        EXPECT_TRUE(MEulerRotation::decompose(locked.asMatrix(), order)
                        .asMatrix()
                        .isEquivalent(locked.asMatrix(), kTol));
    }
}

TEST(TransformationMatrixTest, ComposesScaleThenRotationThenTranslation) {
    MTransformationMatrix tm;
    const double scale[3] = {2.0, 1.0, 1.0};
    tm.setScale(scale, MSpace::kTransform);
    tm.rotateTo(MQuaternion(kPi / 2, MVector::zAxis));
    tm.setTranslation(MVector(0.0, 0.0, 5.0), MSpace::kTransform);
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (0, 2, 5). Rotating
    // before scaling would give (0, 1, 5) instead.
    EXPECT_TRUE((MPoint(1.0, 0.0, 0.0) * tm.asMatrix()).isEquivalent(MPoint(0.0, 2.0, 5.0)));
    EXPECT_TRUE((MPoint(0.0, 2.0, 5.0) * tm.asMatrixInverse()).isEquivalent(MPoint(1.0, 0, 0)));
    // A default MMatrix is the identity, so setting this one element makes a pure translation
    // along z.
    MMatrix translate;
    translate[3][2] = 5.0;
    EXPECT_TRUE(
        tm.asMatrix().isEquivalent(tm.asScaleMatrix() * tm.asRotateMatrix() * translate, kTol));
    // The argument is a fraction of the transformation: 0 gives the identity and 1 the whole
    // matrix.
    EXPECT_TRUE(tm.asMatrix(0.0).isEquivalent(MMatrix::identity, kTol));
    EXPECT_TRUE(tm.asMatrix(1.0).isEquivalent(tm.asMatrix(), kTol));
}

TEST_F(RandomRotations, MatrixDecompositionRoundTrips) {
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        MTransformationMatrix built;
        // Every fifth round mirrors x. A matrix does not record which axis was mirrored, so the
        // negative factor is confined to x, where the decomposition is expected to report it.
        const double scale[3] = {uniform(0.1, 4) * (i % 5 == 0 ? -1.0 : 1.0), uniform(0.1, 4),
                                 uniform(0.1, 4)};
        built.setScale(scale, MSpace::kTransform);
        built.rotateTo(rotation());
        const MVector translation(uniform(-50, 50), uniform(-50, 50), uniform(-50, 50));
        built.setTranslation(translation, MSpace::kTransform);

        const MTransformationMatrix read(built.asMatrix());
        EXPECT_TRUE(read.asMatrix().isEquivalent(built.asMatrix(), kTol));
        EXPECT_TRUE(read.getTranslation(MSpace::kWorld).isEquivalent(translation, kTol));
        double readScale[3];
        read.getScale(readScale, MSpace::kTransform);
        // The sign is compared as well as the size; a flip moved to another axis would fail here
        // and change the rotation below.
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(readScale[axis], scale[axis], kTol);
        EXPECT_TRUE(sameRotation(read.rotation(), built.rotation()));
    }
}

TEST(TransformationMatrixTest, RotationOrderAndSpaces) {
    MTransformationMatrix tm;
    const double angles[3] = {0.1, 0.2, 0.3};
    ASSERT_TRUE(tm.setRotation(angles, MTransformationMatrix::kZYX));
    double read[3];
    // Starts as kInvalid, so the check below passes only if getRotation writes the order.
    MTransformationMatrix::RotationOrder order = MTransformationMatrix::kInvalid;
    tm.getRotation(read, order);
    EXPECT_EQ(order, MTransformationMatrix::kZYX);
    // The comparison is exact, so the angles must come back as given, without rounding from a
    // conversion.
    EXPECT_EQ(read[0], 0.1);
    EXPECT_EQ(read[2], 0.3);
    EXPECT_EQ(tm.setRotation(angles, MTransformationMatrix::kInvalid), MS::kInvalidParameter);

    // The two rotations have different axes, so they do not commute and the two products below can
    // be told apart.
    const MQuaternion base(0.7, MVector::xAxis);
    const MQuaternion extra(0.4, MVector::yAxis);
    MTransformationMatrix world;
    world.rotateTo(base);
    // In kTransform space the extra rotation acts after the existing one, so it is the right
    // factor.
    world.rotateBy(extra, MSpace::kTransform);
    EXPECT_TRUE(sameRotation(world.rotation(), base * extra));
    MTransformationMatrix object;
    object.rotateTo(base);
    // In kObject space it acts before the existing one, so it is the left factor.
    object.rotateBy(extra, MSpace::kObject);
    EXPECT_TRUE(sameRotation(object.rotation(), extra * base));
}

}  // namespace
