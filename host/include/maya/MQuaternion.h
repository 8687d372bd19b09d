// A rotation as a unit quaternion (x, y, z imaginary, w scalar). Products read left to right
// like matrices in the row-vector convention: (a * b).asMatrix() == a.asMatrix() * b.asMatrix(),
// so `a * b` applies a first, then b.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

// Tolerance of MQuaternion::isEquivalent.

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define kQuaternionEpsilon 1.0e-10

class MVector;
class MMatrix;
class MEulerRotation;

class MQuaternion {
public:
    // The identity rotation (0, 0, 0, 1).
    constexpr MQuaternion();
    MQuaternion(const MQuaternion& other) = default;
    constexpr MQuaternion(double xx, double yy, double zz, double ww);
    // Reads x, y, z, w.
    MQuaternion(const double q[4]);
    // The shortest rotation taking the direction of `a` onto that of `b`.
    MQuaternion(const MVector& a, const MVector& b);
    // As above, scaled: angleFactor 0 gives the identity, 1 the full rotation.
    MQuaternion(const MVector& a, const MVector& b, double angleFactor);
    // A rotation of `angle` radians about `axis` (right-handed).
    MQuaternion(double angle, const MVector& axis);
    ~MQuaternion() = default;

    MQuaternion& operator=(const MQuaternion& other) = default;
    // Components 0..3 = x, y, z, w; not range checked.
    double operator[](unsigned int i) const;
    double& operator[](unsigned int i);

    // The rotation matrix (row-vector convention: v * asMatrix() == v.rotateBy(*this)).
    MMatrix asMatrix() const;
    operator MMatrix() const;
    // The same rotation as Euler angles in XYZ order.
    MEulerRotation asEulerRotation() const;

    // Sets a rotation of `theta` radians about `axis` (a zero axis gives the identity).
    MQuaternion& setAxisAngle(const MVector& axis, double theta);
    // The rotation's axis and angle in radians; false (and the x axis, 0) for the identity.
    bool getAxisAngle(MVector& axis, double& theta) const;
    MQuaternion& setToXAxis(double theta);
    MQuaternion& setToYAxis(double theta);
    MQuaternion& setToZAxis(double theta);
    // kFailure if `dest` is null.
    MStatus get(double dest[4]) const;

    // Component-wise sum and difference.
    MQuaternion operator+(const MQuaternion& other) const;
    MQuaternion operator-(const MQuaternion& other) const;
    MQuaternion operator-() const;
    // Composition: this rotation, then `other`.
    MQuaternion operator*(const MQuaternion& other) const;
    MQuaternion& operator*=(const MQuaternion& other);

    // Exact component comparison.
    bool operator==(const MQuaternion& other) const;
    bool operator!=(const MQuaternion& other) const;
    // True when each component differs by at most `tolerance` (q and -q count as different).
    bool isEquivalent(const MQuaternion& other, double tolerance = kQuaternionEpsilon) const;

    // Multiplies every component by `scale`.
    MQuaternion& scaleIt(double scale);
    // Unit-length copy / in place (unchanged when the length is zero).
    MQuaternion normal() const;
    MQuaternion& normalizeIt();
    MQuaternion conjugate() const;
    MQuaternion& conjugateIt();
    // The inverse rotation (conjugate divided by the squared length).
    MQuaternion inverse() const;
    MQuaternion& invertIt();
    MQuaternion& negateIt();
    // Logarithm and exponential of the quaternion (for interpolation).
    MQuaternion log() const;
    MQuaternion exp() const;

    friend MQuaternion operator*(double scale, const MQuaternion& q);
    // Spherical interpolation from p (t = 0) to q (t = 1) along the shorter arc; `spin` adds
    // whole extra turns.
    friend MQuaternion slerp(const MQuaternion& p, const MQuaternion& q, double t, short spin);
    // Prints [x, y, z, w].
    friend std::ostream& operator<<(std::ostream& out, const MQuaternion& q);

    static const MQuaternion identity;

    double x;
    double y;
    double z;
    double w;
};

MQuaternion slerp(const MQuaternion& p, const MQuaternion& q, double t, short spin = 0);

constexpr MQuaternion::MQuaternion() : x(0.0), y(0.0), z(0.0), w(1.0) {}
constexpr MQuaternion::MQuaternion(double xx, double yy, double zz, double ww)
    : x(xx), y(yy), z(zz), w(ww) {}
inline MQuaternion::MQuaternion(const double q[4]) : x(q[0]), y(q[1]), z(q[2]), w(q[3]) {}
inline double MQuaternion::operator[](unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}
inline double& MQuaternion::operator[](unsigned int i) {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}

OPENMAYA_NAMESPACE_CLOSE
