// A rotation as three angles in radians about the x, y and z axes, applied in the given order:
// with kXYZ, x is applied first, so the matrix is Rx * Ry * Rz (row-vector convention).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

// Tolerance of MEulerRotation::isEquivalent.

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define kEulerRotationEpsilon 1.0e-10

class MVector;
class MMatrix;
class MQuaternion;

class MEulerRotation {
public:
    enum RotationOrder { kXYZ, kYZX, kZXY, kXZY, kYXZ, kZYX };

    // No rotation, order kXYZ.
    constexpr MEulerRotation();
    MEulerRotation(const MEulerRotation& other) = default;
    // Angles in radians taken from the vector's x, y, z.
    MEulerRotation(const MVector& v, RotationOrder ord = kXYZ);
    constexpr MEulerRotation(double xx, double yy, double zz, RotationOrder ord = kXYZ);
    ~MEulerRotation() = default;

    MEulerRotation& operator=(const MEulerRotation& other) = default;
    // Angles 0..2 = x, y, z; not range checked.
    double operator[](unsigned int i) const;
    double& operator[](unsigned int i);

    MEulerRotation& setValue(const MVector& v, RotationOrder ord = kXYZ);
    MEulerRotation& setValue(double xx, double yy, double zz, RotationOrder ord = kXYZ);

    MQuaternion asQuaternion() const;
    // The rotation matrix (row-vector convention).
    MMatrix asMatrix() const;
    // The three angles as a vector.
    MVector asVector() const;

    // Component-wise sum, difference, negation and scaling of the angles (order kept).
    MEulerRotation operator+(const MEulerRotation& other) const;
    MEulerRotation& operator+=(const MEulerRotation& other);
    MEulerRotation operator-(const MEulerRotation& other) const;
    MEulerRotation& operator-=(const MEulerRotation& other);
    MEulerRotation operator-() const;
    MEulerRotation operator*(double scale) const;
    MEulerRotation& operator*=(double scale);

    // Exact comparison of the angles and the order.
    bool operator==(const MEulerRotation& other) const;
    bool operator!=(const MEulerRotation& other) const;
    // True when the orders match and each angle differs by at most `tolerance`.
    bool isEquivalent(const MEulerRotation& other, double tolerance = kEulerRotationEpsilon) const;
    // True when every angle is within `tolerance` of zero.
    bool isZero(double tolerance = kEulerRotationEpsilon) const;

    // The inverse rotation: negated angles in the reversed order.
    MEulerRotation inverse() const;
    MEulerRotation& invertIt();
    // The same rotation expressed in another order.
    MEulerRotation reorder(RotationOrder ord) const;
    MEulerRotation& reorderIt(RotationOrder ord);

    // The Euler angles (in `order`) of the rotation part of `matrix`, whose rows are
    // normalised first; in gimbal lock the last angle is 0.
    static MEulerRotation decompose(const MMatrix& matrix, RotationOrder ord);

    friend MEulerRotation operator*(double scale, const MEulerRotation& rotation);
    // Prints [x, y, z].
    friend std::ostream& operator<<(std::ostream& out, const MEulerRotation& rotation);

    static const MEulerRotation identity;

    double x;
    double y;
    double z;
    RotationOrder order;
};

constexpr MEulerRotation::MEulerRotation() : x(0.0), y(0.0), z(0.0), order(kXYZ) {}
constexpr MEulerRotation::MEulerRotation(double xx, double yy, double zz, RotationOrder ord)
    : x(xx), y(yy), z(zz), order(ord) {}
inline double MEulerRotation::operator[](unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : z;
}
inline double& MEulerRotation::operator[](unsigned int i) {
    return i == 0 ? x : i == 1 ? y : z;
}

OPENMAYA_NAMESPACE_CLOSE
