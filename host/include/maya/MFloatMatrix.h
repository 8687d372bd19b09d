// A 4x4 float matrix, row-major (matrix[row][col]). Points and vectors are row vectors
// multiplied on the left (p * M), so the translation sits in row 3 and `local * parent` gives
// the world matrix.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

// Tolerance of MFloatMatrix::isEquivalent.

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define MFloatMatrix_kTol 1.0e-5F

class MFloatMatrix {
public:
    // The identity matrix.
    MFloatMatrix();
    MFloatMatrix(const MFloatMatrix& other) = default;
    MFloatMatrix(const double m[4][4]);
    MFloatMatrix(const float m[4][4]);
    ~MFloatMatrix() = default;

    MFloatMatrix& operator=(const MFloatMatrix& other) = default;
    // Element access, not range checked.
    float operator()(unsigned int row, unsigned int col) const;
    float& operator()(unsigned int row, unsigned int col);
    const float* operator[](unsigned int row) const;
    float* operator[](unsigned int row);

    MStatus get(double dest[4][4]) const;
    MStatus get(float dest[4][4]) const;

    MFloatMatrix transpose() const;
    MFloatMatrix& setToIdentity();
    // Sets this matrix to left * right.
    MFloatMatrix& setToProduct(const MFloatMatrix& left, const MFloatMatrix& right);

    MFloatMatrix& operator+=(const MFloatMatrix& right);
    MFloatMatrix operator+(const MFloatMatrix& right) const;
    MFloatMatrix& operator-=(const MFloatMatrix& right);
    MFloatMatrix operator-(const MFloatMatrix& right) const;
    MFloatMatrix& operator*=(const MFloatMatrix& right);
    MFloatMatrix operator*(const MFloatMatrix& right) const;
    MFloatMatrix& operator*=(float scale);
    MFloatMatrix operator*(float scale) const;

    // Exact comparison of all elements.
    bool operator==(const MFloatMatrix& other) const;
    bool operator!=(const MFloatMatrix& other) const;

    // The general 4x4 inverse; the identity when the determinant is zero.
    MFloatMatrix inverse() const;
    // The classical adjoint (transposed cofactor matrix).
    MFloatMatrix adjoint() const;
    // A copy whose last column is (0, 0, 0, 1).
    MFloatMatrix homogenize() const;
    float det4x4() const;
    // Determinant of the upper-left 3x3.
    float det3x3() const;
    // True when no element differs by more than `tolerance`.
    bool isEquivalent(const MFloatMatrix& other, float tolerance = MFloatMatrix_kTol) const;
    // True when the determinant is negligible next to the product of the row lengths.
    bool isSingular() const;

    friend MFloatMatrix operator*(float scale, const MFloatMatrix& right) { return right * scale; }
    // Prints the four rows: [[a, b, c, d], [...], ...].
    friend std::ostream& operator<<(std::ostream& out, const MFloatMatrix& m);

    static const MFloatMatrix identity;

    float matrix[4][4];
};

inline float MFloatMatrix::operator()(unsigned int row, unsigned int col) const {
    return matrix[row][col];
}
inline float& MFloatMatrix::operator()(unsigned int row, unsigned int col) {
    return matrix[row][col];
}
inline const float* MFloatMatrix::operator[](unsigned int row) const {
    return matrix[row];
}
inline float* MFloatMatrix::operator[](unsigned int row) {
    return matrix[row];
}

OPENMAYA_NAMESPACE_CLOSE
