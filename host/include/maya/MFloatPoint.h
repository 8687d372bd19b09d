// A homogeneous point (x, y, z, w) in single precision; w is 1 for ordinary points.
// Transforming by a matrix uses the row-vector convention (p * M) with MFloatMatrix only.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MFloatVector.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <cmath>
#include <iosfwd>

// Tolerance of MFloatPoint::isEquivalent.

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define MFloatPoint_kTol 1.0e-10

class MPoint;
class MVector;
class MFloatMatrix;

class MFloatPoint {
public:
    // (0, 0, 0, 1).
    constexpr MFloatPoint();
    MFloatPoint(const MFloatPoint& other) = default;
    // Narrowed to float.
    MFloatPoint(const MPoint& other);
    // Vector sources give w = 1.
    MFloatPoint(const MFloatVector& v);
    MFloatPoint(const MVector& v);
    constexpr MFloatPoint(float xx, float yy, float zz = 0.0, float ww = 1.0);
    // Reads four values (x, y, z, w).
    MFloatPoint(const float d[4]);
    MFloatPoint(const double d[4]);
    ~MFloatPoint() = default;

    MFloatPoint& operator=(const MFloatPoint& other) = default;
    // Narrowing assignments; setCast(const MVector&) gives w = 1. kFailure on a null pointer.
    MStatus setCast(const MPoint& src);
    MStatus setCast(const MVector& src);
    MStatus setCast(const double d[4]);

    // Components 0..3 = x, y, z, w; not range checked.
    float operator()(unsigned int i) const;
    float& operator()(unsigned int i);
    float operator[](unsigned int i) const;
    float& operator[](unsigned int i);

    // kFailure if `dest` is null.
    MStatus get(float dest[4]) const;
    MStatus get(double dest[4]) const;

    // The offset from `other` to this point (both cartesianized when either w != 1).
    MFloatVector operator-(const MFloatPoint& other) const;
    // The point moved by `v`; this point is cartesianized first, the result has w = 1.
    MFloatPoint operator+(const MFloatVector& v) const;
    MFloatPoint operator-(const MFloatVector& v) const;
    MFloatPoint& operator+=(const MFloatVector& v);
    MFloatPoint& operator-=(const MFloatVector& v);

    // Scales x, y, z; w is unchanged.
    MFloatPoint operator*(const float scale) const;
    MFloatPoint operator/(const float scale) const;

    // The point as a row vector times `matrix` (all four components; w is not re-normalised).
    MFloatPoint operator*(const MFloatMatrix& matrix) const;
    MFloatPoint& operator*=(const MFloatMatrix& matrix);

    // Exact comparison of x, y, z and w.
    bool operator==(const MFloatPoint& other) const;
    bool operator!=(const MFloatPoint& other) const;

    // Divides x, y, z by w and sets w to 1 (unchanged when w is 0).
    MFloatPoint& cartesianize();
    // Divides x, y, z by w and keeps w (unchanged when w is 0).
    MFloatPoint& rationalize();
    // Multiplies x, y, z by w.
    MFloatPoint& homogenize();

    // Euclidean distance between the cartesianized points.
    float distanceTo(const MFloatPoint& other) const;
    // True when the squared distance between the cartesianized points is below tolerance
    // squared.
    bool isEquivalent(const MFloatPoint& other, float tolerance = MFloatPoint_kTol) const;

    friend MFloatPoint operator*(float scale, const MFloatPoint& p) { return p * scale; }
    // The point as a column vector: M * p.
    friend MFloatPoint operator*(const MFloatMatrix& matrix, const MFloatPoint& p);
    // Prints [x, y, z, w].
    friend std::ostream& operator<<(std::ostream& out, const MFloatPoint& p);

    static const MFloatPoint origin;

    float x;
    float y;
    float z;
    float w;

private:
    MFloatPoint cartesian() const;
};

constexpr MFloatPoint::MFloatPoint() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
inline MFloatPoint::MFloatPoint(const MFloatVector& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}
constexpr MFloatPoint::MFloatPoint(float xx, float yy, float zz, float ww)
    : x(xx), y(yy), z(zz), w(ww) {}
inline MFloatPoint::MFloatPoint(const float d[4]) : x(d[0]), y(d[1]), z(d[2]), w(d[3]) {}
inline MFloatPoint::MFloatPoint(const double d[4])
    : x(static_cast<float>(d[0])),
      y(static_cast<float>(d[1])),
      z(static_cast<float>(d[2])),
      w(static_cast<float>(d[3])) {}

inline float MFloatPoint::operator()(unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}
inline float& MFloatPoint::operator()(unsigned int i) {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}
inline float MFloatPoint::operator[](unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}
inline float& MFloatPoint::operator[](unsigned int i) {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}

inline MFloatPoint MFloatPoint::cartesian() const {
    if (w == 1.0f || w == 0.0f) return *this;
    return MFloatPoint(x / w, y / w, z / w, 1.0f);
}

inline MFloatVector MFloatPoint::operator-(const MFloatPoint& other) const {
    if (w == 1.0f && other.w == 1.0f) {
        return MFloatVector(x - other.x, y - other.y, z - other.z);
    }
    const MFloatPoint a = cartesian();
    const MFloatPoint b = other.cartesian();
    return MFloatVector(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline MFloatPoint MFloatPoint::operator+(const MFloatVector& v) const {
    const MFloatPoint p = cartesian();
    return MFloatPoint(p.x + v.x, p.y + v.y, p.z + v.z, 1.0f);
}
inline MFloatPoint MFloatPoint::operator-(const MFloatVector& v) const {
    const MFloatPoint p = cartesian();
    return MFloatPoint(p.x - v.x, p.y - v.y, p.z - v.z, 1.0f);
}
inline MFloatPoint& MFloatPoint::operator+=(const MFloatVector& v) {
    return *this = *this + v;
}
inline MFloatPoint& MFloatPoint::operator-=(const MFloatVector& v) {
    return *this = *this - v;
}

inline MFloatPoint MFloatPoint::operator*(const float s) const {
    return MFloatPoint(x * s, y * s, z * s, w);
}
inline MFloatPoint MFloatPoint::operator/(const float s) const {
    return MFloatPoint(x / s, y / s, z / s, w);
}

inline bool MFloatPoint::operator==(const MFloatPoint& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
}
inline bool MFloatPoint::operator!=(const MFloatPoint& o) const {
    return !(*this == o);
}

inline MFloatPoint& MFloatPoint::cartesianize() {
    return *this = cartesian();
}
inline MFloatPoint& MFloatPoint::rationalize() {
    if (w != 0.0f) {
        x /= w;
        y /= w;
        z /= w;
    }
    return *this;
}
inline MFloatPoint& MFloatPoint::homogenize() {
    x *= w;
    y *= w;
    z *= w;
    return *this;
}

inline float MFloatPoint::distanceTo(const MFloatPoint& other) const {
    return (*this - other).length();
}
inline bool MFloatPoint::isEquivalent(const MFloatPoint& other, float tolerance) const {
    const MFloatVector d = *this - other;
    return d * d < tolerance * tolerance;
}

OPENMAYA_NAMESPACE_CLOSE
