/*
 * Checks matrix algebra in two ways: identities that hold for invertible matrices are tried on
 * random input, and small fixed matrices are compared with results worked out by hand. The fixture
 * draws its numbers from one fixed-seed generator, and each test gets a new fixture, so a test's
 * input does not depend on which tests ran before it.
 */
#include <gtest/gtest.h>
#include <maya/MEulerRotation.h>
#include <maya/MFloatMatrix.h>
#include <maya/MMatrix.h>

#include <cmath>
#include <random>

namespace {

class RandomMatrices : public ::testing::Test {
protected:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    // Rotation, non-uniform (possibly mirroring) scale and translation.
    MMatrix affine() {
        MMatrix m = MEulerRotation(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3)).asMatrix();
        for (int row = 0; row < 3; ++row) {
            // About one row in five is mirrored. The factor's size stays at 0.2 or more, so the
            // determinant is at least 0.008 in size and the matrix remains invertible.
            const double scale = uniform(0.2, 5.0) * (uniform(0, 1) < 0.2 ? -1.0 : 1.0);
            for (int col = 0; col < 3; ++col) m[row][col] *= scale;
            // The loop variable serves here as a column index: row 3 holds the translation.
            m[3][row] = uniform(-100, 100);
        }
        return m;
    }

    // Every element random, including the projective column; kept away from singular.
    MMatrix general() {
        // Draws again until the determinant is large enough; nearly singular input would magnify
        // rounding errors past the tolerances used below.
        for (;;) {
            MMatrix m;
            for (int row = 0; row < 4; ++row) {
                for (int col = 0; col < 4; ++col) m[row][col] = uniform(-2, 2);
            }
            if (std::fabs(m.det4x4()) > 0.2) return m;
        }
    }

    std::mt19937 random_{20260};
};

TEST_F(RandomMatrices, InverseTimesMatrixIsIdentity) {
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Even rounds use a general matrix, odd rounds an affine one.
        const MMatrix m = i % 2 ? affine() : general();
        EXPECT_TRUE((m * m.inverse()).isEquivalent(MMatrix::identity, 1e-9)) << m;
        EXPECT_TRUE((m.inverse() * m).isEquivalent(MMatrix::identity, 1e-9)) << m;
    }
}

TEST_F(RandomMatrices, AdjointIsDeterminantTimesInverse) {
    for (int i = 0; i < 20; ++i) {
        const MMatrix m = general();
        EXPECT_TRUE(m.adjoint().isEquivalent(m.inverse() * m.det4x4(), 1e-9)) << m;
        // A transpose keeps the determinant, so the product's determinant is the square of the
        // original.
        EXPECT_NEAR((m * m.transpose()).det4x4(), m.det4x4() * m.det4x4(), 1e-9);
    }
}

TEST_F(RandomMatrices, ProductIsAssociativeAndSetToProductAllowsAliasing) {
    const MMatrix a = general(), b = general(), c = affine();
    // The two groupings round differently, and c has translations up to 100, hence the looser
    // tolerance.
    EXPECT_TRUE(((a * b) * c).isEquivalent(a * (b * c), 1e-8));
    MMatrix aliased = a;
    // The destination is also the left operand, so writing elements before all reads are done
    // would spoil the result.
    aliased.setToProduct(aliased, b);
    EXPECT_TRUE(aliased.isEquivalent(a * b, 1e-12));
    MMatrix accumulated = a;
    accumulated *= b;
    EXPECT_EQ(accumulated, aliased);
}

TEST(MatrixTest, SingularMatrices) {
    const double flat[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {3, 4, 5, 1}};
    const MMatrix m(flat);
    // The third row is zero, so no inverse exists; inverse() then yields the identity.
    EXPECT_TRUE(m.isSingular());
    EXPECT_EQ(m.inverse(), MMatrix::identity);
    // A tiny but regular scale is not singular: the test is relative to the matrix's size.
    const double small[4][4] = {{1e-4, 0, 0, 0}, {0, 1e-4, 0, 0}, {0, 0, 1e-4, 0}, {0, 0, 0, 1}};
    // The determinant is only 1e-12 here, so a fixed threshold on it could misjudge this matrix.
    EXPECT_FALSE(MMatrix(small).isSingular());
    EXPECT_FALSE(MMatrix::identity.isSingular());
}

TEST(MatrixTest, DeterminantsAndElementAccess) {
    const double rows[4][4] = {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {7, 8, 9, 5}};
    MMatrix m(rows);
    // The upper block gives 2 * 3 * 4 = 24, and the corner element 5 raises the full determinant
    // to 120.
    EXPECT_DOUBLE_EQ(m.det3x3(), 24.0);
    EXPECT_DOUBLE_EQ(m.det4x4(), 120.0);
    EXPECT_EQ(m(3, 1), 8.0);
    EXPECT_EQ(m[3][1], 8.0);
    EXPECT_EQ(m.transpose()(1, 3), 8.0);
    EXPECT_EQ(m.homogenize()(3, 3), 1.0);
    m(0, 0) = 1.0;
    EXPECT_DOUBLE_EQ(m.det3x3(), 12.0);
}

TEST(MatrixTest, FloatMatrixInverse) {
    // The first two diagonal elements are zero, so elimination without row exchange would divide
    // by zero. The determinant is 2 * 1 * 0.5 = 1.
    const double rows[4][4] = {{0, 2, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0.5, 0}, {1, 2, 3, 1}};
    const MFloatMatrix m(rows);
    EXPECT_TRUE((m * m.inverse()).isEquivalent(MFloatMatrix::identity));
    EXPECT_FLOAT_EQ(m.det4x4(), 1.0f);
}

}  // namespace
