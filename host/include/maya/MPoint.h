// A homogeneous point (x, y, z, w) in double precision; w is 1 for ordinary points.
// Transforming by a matrix uses the row-vector convention (p * M).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <cmath>
#include <iosfwd>

// Tolerance of MPoint::isEquivalent.

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define MPoint_kTol 1.0e-10

class MFloatPoint;
class MFloatVector;
class MMatrix;

class MPoint {
public:
    // (0, 0, 0, 1).
    constexpr MPoint();
    MPoint(const MPoint& other) = default;
    MPoint(const MFloatPoint& other);
    // Vector sources give w = 1.
    MPoint(const MVector& v);
    MPoint(const MFloatVector& v);
    constexpr MPoint(double xx, double yy, double zz = 0.0, double ww = 1.0);
    // Reads four values (x, y, z, w).
    MPoint(const double d[4]);
    MPoint(const float d[4]);
    ~MPoint() = default;

    MPoint& operator=(const MPoint& other) = default;
    // Components 0..3 = x, y, z, w; not range checked.
    double operator()(unsigned int i) const;
    double& operator()(unsigned int i);
    double operator[](unsigned int i) const;
    double& operator[](unsigned int i);

    // kFailure if `dest` is null.
    MStatus get(double dest[4]) const;
    MStatus get(float dest[4]) const;

    // The offset from `other` to this point (both cartesianized when either w != 1).
    MVector operator-(const MPoint& other) const;
    // The point moved by `v`; this point is cartesianized first, the result has w = 1.
    MPoint operator+(const MVector& v) const;
    MPoint operator-(const MVector& v) const;
    MPoint& operator+=(const MVector& v);
    MPoint& operator-=(const MVector& v);

    // Scales x, y, z; w is unchanged.
    MPoint operator*(const double scale) const;
    MPoint operator/(const double scale) const;

    // The point as a row vector times `matrix` (all four components; w is not re-normalised).
    MPoint operator*(const MMatrix& matrix) const;
    MPoint& operator*=(const MMatrix& matrix);

    // Exact comparison of x, y, z and w.
    bool operator==(const MPoint& other) const;
    bool operator!=(const MPoint& other) const;

    // Divides x, y, z by w and sets w to 1 (unchanged when w is 0).
    MPoint& cartesianize();
    // Divides x, y, z by w and keeps w (unchanged when w is 0).
    MPoint& rationalize();
    // Multiplies x, y, z by w.
    MPoint& homogenize();

    // Euclidean distance between the cartesianized points.
    double distanceTo(const MPoint& other) const;
    // True when the squared distance between the cartesianized points is below tolerance
    // squared.
    bool isEquivalent(const MPoint& other, double tolerance = MPoint_kTol) const;

    friend MPoint operator*(double scale, const MPoint& p) { return p * scale; }
    // The point as a column vector: M * p.
    friend MPoint operator*(const MMatrix& matrix, const MPoint& p);
    // Prints [x, y, z, w].
    friend std::ostream& operator<<(std::ostream& out, const MPoint& p);

    static const MPoint origin;

    double x;
    double y;
    double z;
    double w;

private:
    MPoint cartesian() const;
};

constexpr MPoint::MPoint() : x(0.0), y(0.0), z(0.0), w(1.0) {}
inline MPoint::MPoint(const MVector& v) : x(v.x), y(v.y), z(v.z), w(1.0) {}
constexpr MPoint::MPoint(double xx, double yy, double zz, double ww) : x(xx), y(yy), z(zz), w(ww) {}
inline MPoint::MPoint(const double d[4]) : x(d[0]), y(d[1]), z(d[2]), w(d[3]) {}
inline MPoint::MPoint(const float d[4]) : x(d[0]), y(d[1]), z(d[2]), w(d[3]) {}

inline double MPoint::operator()(unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}
inline double& MPoint::operator()(unsigned int i) {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}
inline double MPoint::operator[](unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}
inline double& MPoint::operator[](unsigned int i) {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}

inline MPoint MPoint::cartesian() const {
    if (w == 1.0 || w == 0.0) return *this;
    return MPoint(x / w, y / w, z / w, 1.0);
}

inline MVector MPoint::operator-(const MPoint& other) const {
    if (w == 1.0 && other.w == 1.0) return MVector(x - other.x, y - other.y, z - other.z);
    const MPoint a = cartesian();
    const MPoint b = other.cartesian();
    return MVector(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline MPoint MPoint::operator+(const MVector& v) const {
    const MPoint p = cartesian();
    return MPoint(p.x + v.x, p.y + v.y, p.z + v.z, 1.0);
}
inline MPoint MPoint::operator-(const MVector& v) const {
    const MPoint p = cartesian();
    return MPoint(p.x - v.x, p.y - v.y, p.z - v.z, 1.0);
}
inline MPoint& MPoint::operator+=(const MVector& v) {
    return *this = *this + v;
}
inline MPoint& MPoint::operator-=(const MVector& v) {
    return *this = *this - v;
}

inline MPoint MPoint::operator*(const double s) const {
    return MPoint(x * s, y * s, z * s, w);
}
inline MPoint MPoint::operator/(const double s) const {
    return MPoint(x / s, y / s, z / s, w);
}

inline bool MPoint::operator==(const MPoint& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
}
inline bool MPoint::operator!=(const MPoint& o) const {
    return !(*this == o);
}

inline MPoint& MPoint::cartesianize() {
    return *this = cartesian();
}
inline MPoint& MPoint::rationalize() {
    if (w != 0.0) {
        x /= w;
        y /= w;
        z /= w;
    }
    return *this;
}
inline MPoint& MPoint::homogenize() {
    x *= w;
    y *= w;
    z *= w;
    return *this;
}

inline double MPoint::distanceTo(const MPoint& other) const {
    return (*this - other).length();
}
inline bool MPoint::isEquivalent(const MPoint& other, double tolerance) const {
    const MVector d = *this - other;
    return d * d < tolerance * tolerance;
}

OPENMAYA_NAMESPACE_CLOSE
