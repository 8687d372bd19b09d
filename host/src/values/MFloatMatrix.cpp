#include <maya/MFloatMatrix.h>
#include <maya/MMatrix.h>

#include <cmath>
#include <ostream>

namespace {

// Determinants and inverses are computed in double precision.
MMatrix toDouble(const MFloatMatrix& m) {
    return MMatrix(m.matrix);
}

MFloatMatrix toFloat(const MMatrix& m) {
    return MFloatMatrix(m.matrix);
}

}  // namespace

const MFloatMatrix MFloatMatrix::identity;

MFloatMatrix::MFloatMatrix() {
    setToIdentity();
}

MFloatMatrix::MFloatMatrix(const double m[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = static_cast<float>(m[r][c]);
    }
}

MFloatMatrix::MFloatMatrix(const float m[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = m[r][c];
    }
}

MStatus MFloatMatrix::get(double dest[4][4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) dest[r][c] = matrix[r][c];
    }
    return MStatus::kSuccess;
}

MStatus MFloatMatrix::get(float dest[4][4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) dest[r][c] = matrix[r][c];
    }
    return MStatus::kSuccess;
}

MFloatMatrix MFloatMatrix::transpose() const {
    MFloatMatrix result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result.matrix[r][c] = matrix[c][r];
    }
    return result;
}

MFloatMatrix& MFloatMatrix::setToIdentity() {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = r == c ? 1.0f : 0.0f;
    }
    return *this;
}

MFloatMatrix& MFloatMatrix::setToProduct(const MFloatMatrix& left, const MFloatMatrix& right) {
    float product[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            product[r][c] =
                left.matrix[r][0] * right.matrix[0][c] + left.matrix[r][1] * right.matrix[1][c] +
                left.matrix[r][2] * right.matrix[2][c] + left.matrix[r][3] * right.matrix[3][c];
        }
    }
    return *this = MFloatMatrix(product);
}

MFloatMatrix& MFloatMatrix::operator+=(const MFloatMatrix& right) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] += right.matrix[r][c];
    }
    return *this;
}

MFloatMatrix MFloatMatrix::operator+(const MFloatMatrix& right) const {
    MFloatMatrix sum(*this);
    return sum += right;
}

MFloatMatrix& MFloatMatrix::operator-=(const MFloatMatrix& right) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] -= right.matrix[r][c];
    }
    return *this;
}

MFloatMatrix MFloatMatrix::operator-(const MFloatMatrix& right) const {
    MFloatMatrix difference(*this);
    return difference -= right;
}

MFloatMatrix& MFloatMatrix::operator*=(const MFloatMatrix& right) {
    return setToProduct(*this, right);
}

MFloatMatrix MFloatMatrix::operator*(const MFloatMatrix& right) const {
    MFloatMatrix product;
    return product.setToProduct(*this, right);
}

MFloatMatrix& MFloatMatrix::operator*=(float scale) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] *= scale;
    }
    return *this;
}

MFloatMatrix MFloatMatrix::operator*(float scale) const {
    MFloatMatrix scaled(*this);
    return scaled *= scale;
}

bool MFloatMatrix::operator==(const MFloatMatrix& other) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (matrix[r][c] != other.matrix[r][c]) return false;
        }
    }
    return true;
}

bool MFloatMatrix::operator!=(const MFloatMatrix& other) const {
    return !(*this == other);
}

MFloatMatrix MFloatMatrix::inverse() const {
    return toFloat(toDouble(*this).inverse());
}
MFloatMatrix MFloatMatrix::adjoint() const {
    return toFloat(toDouble(*this).adjoint());
}
MFloatMatrix MFloatMatrix::homogenize() const {
    return toFloat(toDouble(*this).homogenize());
}
float MFloatMatrix::det4x4() const {
    return static_cast<float>(toDouble(*this).det4x4());
}
float MFloatMatrix::det3x3() const {
    return static_cast<float>(toDouble(*this).det3x3());
}
bool MFloatMatrix::isSingular() const {
    return toDouble(*this).isSingular();
}

bool MFloatMatrix::isEquivalent(const MFloatMatrix& other, float tolerance) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (std::fabs(matrix[r][c] - other.matrix[r][c]) > tolerance) return false;
        }
    }
    return true;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MFloatMatrix& m) {
    return out << toDouble(m);
}
OPENMAYA_NAMESPACE_CLOSE
