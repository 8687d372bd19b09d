// A 4x4 double matrix, row-major (matrix[row][col]). Points and vectors are row vectors
// multiplied on the left (p * M), so the translation sits in row 3 and `local * parent` gives
// the world matrix.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

// Tolerance of MMatrix::isEquivalent.

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define MMatrix_kTol 1.0e-10

class MMatrix {
public:
    // The identity matrix.
    MMatrix();
    MMatrix(const MMatrix& other) = default;
    MMatrix(const double m[4][4]);
    MMatrix(const float m[4][4]);
    ~MMatrix() = default;

    MMatrix& operator=(const MMatrix& other) = default;
    // Element access, not range checked.
    double operator()(unsigned int row, unsigned int col) const;
    double& operator()(unsigned int row, unsigned int col);
    const double* operator[](unsigned int row) const;
    double* operator[](unsigned int row);

    MStatus get(double dest[4][4]) const;
    MStatus get(float dest[4][4]) const;

    MMatrix transpose() const;
    MMatrix& setToIdentity();
    // Sets this matrix to left * right.
    MMatrix& setToProduct(const MMatrix& left, const MMatrix& right);

    MMatrix& operator+=(const MMatrix& right);
    MMatrix operator+(const MMatrix& right) const;
    MMatrix& operator-=(const MMatrix& right);
    MMatrix operator-(const MMatrix& right) const;
    MMatrix& operator*=(const MMatrix& right);
    MMatrix operator*(const MMatrix& right) const;
    MMatrix& operator*=(double scale);
    MMatrix operator*(double scale) const;

    // Exact comparison of all elements.
    bool operator==(const MMatrix& other) const;
    bool operator!=(const MMatrix& other) const;

    // The general 4x4 inverse; the identity when the determinant is zero.
    MMatrix inverse() const;
    // The classical adjoint (transposed cofactor matrix).
    MMatrix adjoint() const;
    // A copy whose last column is (0, 0, 0, 1).
    MMatrix homogenize() const;
    double det4x4() const;
    // Determinant of the upper-left 3x3.
    double det3x3() const;
    // True when no element differs by more than `tolerance`.
    bool isEquivalent(const MMatrix& other, double tolerance = MMatrix_kTol) const;
    // True when the determinant is negligible next to the product of the row lengths.
    bool isSingular() const;

    friend MMatrix operator*(double scale, const MMatrix& right) { return right * scale; }
    // Prints the four rows: [[a, b, c, d], [...], ...].
    friend std::ostream& operator<<(std::ostream& out, const MMatrix& m);

    static const MMatrix identity;

    double matrix[4][4];
};

inline double MMatrix::operator()(unsigned int row, unsigned int col) const {
    return matrix[row][col];
}
inline double& MMatrix::operator()(unsigned int row, unsigned int col) {
    return matrix[row][col];
}
inline const double* MMatrix::operator[](unsigned int row) const {
    return matrix[row];
}
inline double* MMatrix::operator[](unsigned int row) {
    return matrix[row];
}

OPENMAYA_NAMESPACE_CLOSE
