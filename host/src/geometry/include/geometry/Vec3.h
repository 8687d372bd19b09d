// A plain three-component double vector (points, directions and normals alike) with the few
// free functions the kernel needs.
#pragma once

#include <cmath>

namespace host::geometry {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// a + b.
inline Vec3 add(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// a - b.
inline Vec3 sub(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// a * s.
inline Vec3 scale(const Vec3& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}

// The dot product a . b.
inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The cross product a x b (right-handed).
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Euclidean length of a.
inline double length(const Vec3& a) {
    return std::sqrt(dot(a, a));
}

// a scaled to unit length; the zero vector for a zero, denormal-tiny or non-finite input, so the
// result is never NaN.
inline Vec3 normalized(const Vec3& a) {
    const double len = length(a);
    if (!(len > 1e-300) || !std::isfinite(len)) return {};
    return scale(a, 1.0 / len);
}

// Straight-line distance between points a and b.
inline double distance(const Vec3& a, const Vec3& b) {
    return length(sub(a, b));
}

// Component of a along axis 0 (x), 1 (y) or 2 (z).
inline double component(const Vec3& a, int axis) {
    return axis == 0 ? a.x : axis == 1 ? a.y : a.z;
}

}  // namespace host::geometry
