// A 3D direction or offset in single precision. Transforming by a matrix uses the row-vector
// convention (v * M) with MFloatMatrix only, and ignores the matrix's translation.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <cmath>
#include <iosfwd>

// Tolerance of MFloatVector::isEquivalent and isParallel.

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define MFloatVector_kTol 1.0e-5F

class MVector;
class MPoint;
class MFloatPoint;
class MFloatMatrix;

class MFloatVector {
public:
    // The zero vector.
    constexpr MFloatVector();
    MFloatVector(const MFloatVector& other) = default;
    // Narrowed to float.
    MFloatVector(const MVector& other);
    // The point's x, y, z (w is ignored).
    MFloatVector(const MFloatPoint& point);
    MFloatVector(const MPoint& point);
    constexpr MFloatVector(float xx, float yy, float zz = 0.0);
    // Reads three values.
    MFloatVector(const float d[3]);
    MFloatVector(const double d[3]);
    ~MFloatVector() = default;

    MFloatVector& operator=(const MFloatVector& other) = default;
    // Components 0..2 = x, y, z; not range checked.
    float operator()(unsigned int i) const;
    float& operator()(unsigned int i);
    float operator[](unsigned int i) const;
    float& operator[](unsigned int i);

    // Cross product.
    MFloatVector operator^(const MFloatVector& right) const;
    // Dot product.
    float operator*(const MFloatVector& right) const;

    MFloatVector& operator/=(float scalar);
    MFloatVector operator/(float scalar) const;
    MFloatVector& operator*=(float scalar);
    MFloatVector operator*(float scalar) const;

    MFloatVector operator+(const MFloatVector& other) const;
    MFloatVector& operator+=(const MFloatVector& other);
    MFloatVector operator-() const;
    MFloatVector operator-(const MFloatVector& other) const;
    MFloatVector& operator-=(const MFloatVector& other);

    // The direction transformed by the upper 3x3 of `matrix` (v * M, no translation).
    MFloatVector operator*(const MFloatMatrix& matrix) const;
    MFloatVector& operator*=(const MFloatMatrix& matrix);

    // Exact component comparison.
    bool operator==(const MFloatVector& other) const;
    bool operator!=(const MFloatVector& other) const;

    // kFailure if `dest` is null.
    MStatus get(float dest[3]) const;

    float length() const;
    // Unit vector in the same direction (unchanged when the length is about zero).
    MFloatVector normal() const;
    // Makes the vector unit length unless it is about zero; always kSuccess.
    MStatus normalize();
    // Transforms as a surface normal: by the inverse transpose of `matrix`, then normalised.
    MFloatVector transformAsNormal(const MFloatMatrix& matrix) const;
    // Angle to `other` in radians, in [0, pi]; 0 when either vector is zero.
    float angle(const MFloatVector& other) const;
    // True when the squared distance to `other` is below tolerance squared.
    bool isEquivalent(const MFloatVector& other, float tolerance = MFloatVector_kTol) const;
    // True when the directions agree or are opposite: 1 - |cos(angle)| <= tolerance.
    bool isParallel(const MFloatVector& other, float tolerance = MFloatVector_kTol) const;

    friend MFloatVector operator*(int scalar, const MFloatVector& v) {
        return v * static_cast<float>(scalar);
    }
    friend MFloatVector operator*(short scalar, const MFloatVector& v) {
        return v * static_cast<float>(scalar);
    }
    friend MFloatVector operator*(unsigned int scalar, const MFloatVector& v) {
        return v * static_cast<float>(scalar);
    }
    friend MFloatVector operator*(unsigned short scalar, const MFloatVector& v) {
        return v * static_cast<float>(scalar);
    }
    friend MFloatVector operator*(float scalar, const MFloatVector& v) { return v * scalar; }
    friend MFloatVector operator*(double scalar, const MFloatVector& v) {
        return v * static_cast<float>(scalar);
    }
    // The direction transformed as a column vector (M * v, upper 3x3).
    friend MFloatVector operator*(const MFloatMatrix& matrix, const MFloatVector& v);
    // Prints [x, y, z].
    friend std::ostream& operator<<(std::ostream& out, const MFloatVector& v);

    static const MFloatVector zero;
    static const MFloatVector one;
    static const MFloatVector xAxis;
    static const MFloatVector yAxis;
    static const MFloatVector zAxis;
    static const MFloatVector xNegAxis;
    static const MFloatVector yNegAxis;
    static const MFloatVector zNegAxis;

    float x;
    float y;
    float z;
};

constexpr MFloatVector::MFloatVector() : x(0.0f), y(0.0f), z(0.0f) {}
constexpr MFloatVector::MFloatVector(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
inline MFloatVector::MFloatVector(const float d[3]) : x(d[0]), y(d[1]), z(d[2]) {}
inline MFloatVector::MFloatVector(const double d[3])
    : x(static_cast<float>(d[0])), y(static_cast<float>(d[1])), z(static_cast<float>(d[2])) {}

inline float MFloatVector::operator()(unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : z;
}
inline float& MFloatVector::operator()(unsigned int i) {
    return i == 0 ? x : i == 1 ? y : z;
}
inline float MFloatVector::operator[](unsigned int i) const {
    return i == 0 ? x : i == 1 ? y : z;
}
inline float& MFloatVector::operator[](unsigned int i) {
    return i == 0 ? x : i == 1 ? y : z;
}

inline MFloatVector MFloatVector::operator^(const MFloatVector& r) const {
    return MFloatVector(y * r.z - z * r.y, z * r.x - x * r.z, x * r.y - y * r.x);
}
inline float MFloatVector::operator*(const MFloatVector& r) const {
    return x * r.x + y * r.y + z * r.z;
}

inline MFloatVector& MFloatVector::operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}
inline MFloatVector& MFloatVector::operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
}
inline MFloatVector MFloatVector::operator*(float s) const {
    return MFloatVector(x * s, y * s, z * s);
}
inline MFloatVector MFloatVector::operator/(float s) const {
    return MFloatVector(x / s, y / s, z / s);
}

inline MFloatVector MFloatVector::operator+(const MFloatVector& o) const {
    return MFloatVector(x + o.x, y + o.y, z + o.z);
}
inline MFloatVector& MFloatVector::operator+=(const MFloatVector& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
}
inline MFloatVector MFloatVector::operator-() const {
    return MFloatVector(-x, -y, -z);
}
inline MFloatVector MFloatVector::operator-(const MFloatVector& o) const {
    return MFloatVector(x - o.x, y - o.y, z - o.z);
}
inline MFloatVector& MFloatVector::operator-=(const MFloatVector& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
}

inline bool MFloatVector::operator==(const MFloatVector& o) const {
    return x == o.x && y == o.y && z == o.z;
}
inline bool MFloatVector::operator!=(const MFloatVector& o) const {
    return !(*this == o);
}

inline float MFloatVector::length() const {
    return std::sqrt(x * x + y * y + z * z);
}
inline MStatus MFloatVector::normalize() {
    const float lengthSquared = x * x + y * y + z * z;
    if (lengthSquared > 1.0e-20f) *this /= std::sqrt(lengthSquared);
    return MStatus::kSuccess;
}
inline MFloatVector MFloatVector::normal() const {
    MFloatVector unit(*this);
    unit.normalize();
    return unit;
}
inline bool MFloatVector::isEquivalent(const MFloatVector& other, float tolerance) const {
    const MFloatVector d = *this - other;
    return d * d < tolerance * tolerance;
}

OPENMAYA_NAMESPACE_CLOSE
