// A 3D direction or offset in double precision. Transforming by a matrix uses the row-vector
// convention (v * M) and ignores the matrix's translation.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <cmath>
#include <iosfwd>

// Tolerance of MVector::isEquivalent and isParallel.

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define MVector_kTol 1.0e-10

class MFloatVector;
class MPoint;
class MFloatPoint;
class MMatrix;
class MQuaternion;
class MEulerRotation;

class MVector {
public:
    enum Axis { kXaxis, kYaxis, kZaxis, kWaxis };

    // The zero vector.
    constexpr MVector();
    MVector(const MVector& other) = default;
    MVector(const MFloatVector& other);
    // The point's x, y, z (w is ignored).
    MVector(const MPoint& point);
    MVector(const MFloatPoint& point);
    constexpr MVector(double xx, double yy, double zz = 0.0);
    // Reads three values.
    MVector(const double d[3]);
    MVector(const float d[3]);
    ~MVector() = default;

    MVector& operator=(const MVector& other) = default;
    // Components 0..2 = x, y, z; not range checked.
    double operator()(unsigned int i) const;
    double& operator()(unsigned int i);
    double operator[](unsigned int i) const;
    double& operator[](unsigned int i);

    // Cross product.
    MVector operator^(const MVector& right) const;
    // Dot product.
    double operator*(const MVector& right) const;

    MVector& operator/=(double scalar);
    MVector operator/(double scalar) const;
    MVector& operator*=(int scalar);
    MVector& operator*=(short scalar);
    MVector& operator*=(unsigned int scalar);
    MVector& operator*=(unsigned short scalar);
    MVector& operator*=(float scalar);
    MVector& operator*=(double scalar);
    MVector operator*(int scalar) const;
    MVector operator*(short scalar) const;
    MVector operator*(unsigned int scalar) const;
    MVector operator*(unsigned short scalar) const;
    MVector operator*(float scalar) const;
    MVector operator*(double scalar) const;

    MVector operator+(const MVector& other) const;
    MVector& operator+=(const MVector& other);
    MVector operator-() const;
    MVector operator-(const MVector& other) const;
    MVector& operator-=(const MVector& other);

    // The direction transformed by the upper 3x3 of `matrix` (v * M, no translation).
    MVector operator*(const MMatrix& matrix) const;
    MVector& operator*=(const MMatrix& matrix);

    // Exact component comparison.
    bool operator==(const MVector& other) const;
    bool operator!=(const MVector& other) const;

    // The vector rotated by `angle` radians about one of the main axes.
    MVector rotateBy(MVector::Axis axis, const double angle) const;
    MVector rotateBy(const MQuaternion& rotation) const;
    MVector rotateBy(const MEulerRotation& rotation) const;
    // The rotation that takes this vector's direction onto `target`'s.
    MQuaternion rotateTo(const MVector& target) const;

    // kFailure if `dest` is null.
    MStatus get(double dest[3]) const;

    double length() const;
    // Unit vector in the same direction (unchanged when the length is about zero).
    MVector normal() const;
    // Makes the vector unit length unless it is about zero; always kSuccess.
    MStatus normalize();
    // Transforms as a surface normal: by the inverse transpose of `matrix`, then normalised.
    MVector transformAsNormal(const MMatrix& matrix) const;
    // Angle to `other` in radians, in [0, pi]; 0 when either vector is zero.
    double angle(const MVector& other) const;
    // True when the squared distance to `other` is below tolerance squared.
    bool isEquivalent(const MVector& other, double tolerance = MVector_kTol) const;
    // True when the directions agree or are opposite: 1 - |cos(angle)| <= tolerance.
    bool isParallel(const MVector& other, double tolerance = MVector_kTol) const;

    friend MVector operator*(int scalar, const MVector& v) { return v * scalar; }
    friend MVector operator*(short scalar, const MVector& v) { return v * scalar; }
    friend MVector operator*(unsigned int scalar, const MVector& v) { return v * scalar; }
    friend MVector operator*(unsigned short scalar, const MVector& v) { return v * scalar; }
    friend MVector operator*(float scalar, const MVector& v) { return v * scalar; }
    friend MVector operator*(double scalar, const MVector& v) { return v * scalar; }
    // The direction transformed as a column vector (M * v, upper 3x3).
    friend MVector operator*(const MMatrix& matrix, const MVector& v);
    // Prints [x, y, z].
    friend std::ostream& operator<<(std::ostream& out, const MVector& v);

    static const MVector zero;
    static const MVector one;
    static const MVector xAxis;
    static const MVector yAxis;
    static const MVector zAxis;
    static const MVector xNegAxis;
    static const MVector yNegAxis;
    static const MVector zNegAxis;

    double x;
    double y;
    double z;
};

constexpr MVector::MVector() : x(0.0), y(0.0), z(0.0) {}
constexpr MVector::MVector(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
inline MVector::MVector(const double d[3]) : x(d[0]), y(d[1]), z(d[2]) {}
inline MVector::MVector(const float d[3]) : x(d[0]), y(d[1]), z(d[2]) {}

inline double MVector::operator()(unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : z;
}
inline double& MVector::operator()(unsigned int i) {
    return i == 0 ? x : i == 1 ? y : z;
}
inline double MVector::operator[](unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : z;
}
inline double& MVector::operator[](unsigned int i) {
    return i == 0 ? x : i == 1 ? y : z;
}

inline MVector MVector::operator^(const MVector& r) const {
    return MVector(y * r.z - z * r.y, z * r.x - x * r.z, x * r.y - y * r.x);
}
inline double MVector::operator*(const MVector& r) const {
    return x * r.x + y * r.y + z * r.z;
}

inline MVector& MVector::operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}
inline MVector& MVector::operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
}
inline MVector MVector::operator/(double s) const {
    return MVector(x / s, y / s, z / s);
}
inline MVector& MVector::operator*=(int s) {
    return *this *= static_cast<double>(s);
}
inline MVector& MVector::operator*=(short s) {
    return *this *= static_cast<double>(s);
}
inline MVector& MVector::operator*=(unsigned int s) {
    return *this *= static_cast<double>(s);
}
inline MVector& MVector::operator*=(unsigned short s) {
    return *this *= static_cast<double>(s);
}
inline MVector& MVector::operator*=(float s) {
    return *this *= static_cast<double>(s);
}
inline MVector MVector::operator*(double s) const {
    return MVector(x * s, y * s, z * s);
}
inline MVector MVector::operator*(int s) const {
    return *this * static_cast<double>(s);
}
inline MVector MVector::operator*(short s) const {
    return *this * static_cast<double>(s);
}
inline MVector MVector::operator*(unsigned int s) const {
    return *this * static_cast<double>(s);
}
inline MVector MVector::operator*(unsigned short s) const {
    return *this * static_cast<double>(s);
}
inline MVector MVector::operator*(float s) const {
    return *this * static_cast<double>(s);
}

inline MVector MVector::operator+(const MVector& o) const {
    return MVector(x + o.x, y + o.y, z + o.z);
}
inline MVector& MVector::operator+=(const MVector& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
}
inline MVector MVector::operator-() const {
    return MVector(-x, -y, -z);
}
inline MVector MVector::operator-(const MVector& o) const {
    return MVector(x - o.x, y - o.y, z - o.z);
}
inline MVector& MVector::operator-=(const MVector& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
}

inline bool MVector::operator==(const MVector& o) const {
    return x == o.x && y == o.y && z == o.z;
}
inline bool MVector::operator!=(const MVector& o) const {
    return !(*this == o);
}

inline double MVector::length() const {
    return std::sqrt(x * x + y * y + z * z);
}
inline MStatus MVector::normalize() {
    const double lengthSquared = x * x + y * y + z * z;
    if (lengthSquared > 1.0e-20) *this /= std::sqrt(lengthSquared);
    return MStatus::kSuccess;
}
inline MVector MVector::normal() const {
    MVector unit(*this);
    unit.normalize();
    return unit;
}
inline bool MVector::isEquivalent(const MVector& other, double tolerance) const {
    const MVector d = *this - other;
    return d * d < tolerance * tolerance;
}

OPENMAYA_NAMESPACE_CLOSE
