#include <maya/MMatrix.h>

#include <cmath>
#include <ostream>

namespace {

// Determinant of the 3x3 matrix left when row `skipRow` and column `skipCol` are removed.
double minor3x3(const double m[4][4], int skipRow, int skipCol) {
    int rows[3];
    int cols[3];
    for (int i = 0, r = 0, c = 0; i < 4; ++i) {
        if (i != skipRow) rows[r++] = i;
        if (i != skipCol) cols[c++] = i;
    }
    auto at = [&](int r, int c) { return m[rows[r]][cols[c]]; };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

double rowLength(const double row[4]) {
    return std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2] + row[3] * row[3]);
}

}  // namespace

const MMatrix MMatrix::identity;

MMatrix::MMatrix() {
    setToIdentity();
}

MMatrix::MMatrix(const double m[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = m[r][c];
    }
}

MMatrix::MMatrix(const float m[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = m[r][c];
    }
}

MStatus MMatrix::get(double dest[4][4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) dest[r][c] = matrix[r][c];
    }
    return MStatus::kSuccess;
}

MStatus MMatrix::get(float dest[4][4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) dest[r][c] = static_cast<float>(matrix[r][c]);
    }
    return MStatus::kSuccess;
}

MMatrix MMatrix::transpose() const {
    MMatrix result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result.matrix[r][c] = matrix[c][r];
    }
    return result;
}

MMatrix& MMatrix::setToIdentity() {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = r == c ? 1.0 : 0.0;
    }
    return *this;
}

MMatrix& MMatrix::setToProduct(const MMatrix& left, const MMatrix& right) {
    double product[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            product[r][c] =
                left.matrix[r][0] * right.matrix[0][c] + left.matrix[r][1] * right.matrix[1][c] +
                left.matrix[r][2] * right.matrix[2][c] + left.matrix[r][3] * right.matrix[3][c];
        }
    }
    return *this = MMatrix(product);
}

MMatrix& MMatrix::operator+=(const MMatrix& right) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] += right.matrix[r][c];
    }
    return *this;
}

MMatrix MMatrix::operator+(const MMatrix& right) const {
    MMatrix sum(*this);
    return sum += right;
}

MMatrix& MMatrix::operator-=(const MMatrix& right) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] -= right.matrix[r][c];
    }
    return *this;
}

MMatrix MMatrix::operator-(const MMatrix& right) const {
    MMatrix difference(*this);
    return difference -= right;
}

MMatrix& MMatrix::operator*=(const MMatrix& right) {
    return setToProduct(*this, right);
}

MMatrix MMatrix::operator*(const MMatrix& right) const {
    MMatrix product;
    return product.setToProduct(*this, right);
}

MMatrix& MMatrix::operator*=(double scale) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] *= scale;
    }
    return *this;
}

MMatrix MMatrix::operator*(double scale) const {
    MMatrix scaled(*this);
    return scaled *= scale;
}

bool MMatrix::operator==(const MMatrix& other) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (matrix[r][c] != other.matrix[r][c]) return false;
        }
    }
    return true;
}

bool MMatrix::operator!=(const MMatrix& other) const {
    return !(*this == other);
}

MMatrix MMatrix::adjoint() const {
    MMatrix result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const double sign = (r + c) % 2 == 0 ? 1.0 : -1.0;
            result.matrix[c][r] = sign * minor3x3(matrix, r, c);
        }
    }
    return result;
}

double MMatrix::det4x4() const {
    double det = 0.0;
    for (int c = 0; c < 4; ++c) {
        const double sign = c % 2 == 0 ? 1.0 : -1.0;
        det += sign * matrix[0][c] * minor3x3(matrix, 0, c);
    }
    return det;
}

double MMatrix::det3x3() const {
    // The minor that drops row 3 and column 3 is the upper-left 3x3.
    return minor3x3(matrix, 3, 3);
}

MMatrix MMatrix::inverse() const {
    const MMatrix adj = adjoint();
    double det = 0.0;
    for (int c = 0; c < 4; ++c) det += matrix[0][c] * adj.matrix[c][0];
    if (det == 0.0 || !std::isfinite(det)) return MMatrix();
    return adj * (1.0 / det);
}

MMatrix MMatrix::homogenize() const {
    MMatrix result(*this);
    result.matrix[0][3] = result.matrix[1][3] = result.matrix[2][3] = 0.0;
    result.matrix[3][3] = 1.0;
    return result;
}

bool MMatrix::isEquivalent(const MMatrix& other, double tolerance) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (std::fabs(matrix[r][c] - other.matrix[r][c]) > tolerance) return false;
        }
    }
    return true;
}

bool MMatrix::isSingular() const {
    // |det| never exceeds the product of the row lengths (Hadamard), so the ratio measures
    // how close the rows are to dependent whatever the matrix's scale.
    double bound = 1.0;
    for (int r = 0; r < 4; ++r) bound *= rowLength(matrix[r]);
    return bound == 0.0 || std::fabs(det4x4()) <= 1.0e-12 * bound;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MMatrix& m) {
    out << '[';
    for (int r = 0; r < 4; ++r) {
        out << (r ? ", [" : "[");
        for (int c = 0; c < 4; ++c) out << (c ? ", " : "") << m.matrix[r][c];
        out << ']';
    }
    return out << ']';
}
OPENMAYA_NAMESPACE_CLOSE
