#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MQuaternion.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The Hamilton product p q (applies q first when rotating column vectors).
MQuaternion hamilton(const MQuaternion& p, const MQuaternion& q) {
    return MQuaternion(p.w * q.x + q.w * p.x + p.y * q.z - p.z * q.y,
                       p.w * q.y + q.w * p.y + p.z * q.x - p.x * q.z,
                       p.w * q.z + q.w * p.z + p.x * q.y - p.y * q.x,
                       p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z);
}

double dot(const MQuaternion& p, const MQuaternion& q) {
    return p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
}

// Any unit vector perpendicular to `v` (a unit vector).
MVector perpendicular(const MVector& v) {
    const MVector helper = std::fabs(v.x) < 0.9 ? MVector::xAxis : MVector::yAxis;
    return (v ^ helper).normal();
}

// Axis and angle of the shortest rotation taking direction `a` onto direction `b`.
void shortestArc(const MVector& a, const MVector& b, MVector& axis, double& angle) {
    const MVector ua = a.normal();
    const MVector ub = b.normal();
    const MVector cross = ua ^ ub;
    const double sine = cross.length();
    angle = std::atan2(sine, ua * ub);
    axis = sine > 1.0e-12 ? cross / sine : perpendicular(ua);
}

}  // namespace

const MQuaternion MQuaternion::identity;

MQuaternion::MQuaternion(const MVector& a, const MVector& b) : MQuaternion(a, b, 1.0) {}

MQuaternion::MQuaternion(const MVector& a, const MVector& b, double angleFactor) {
    MVector axis;
    double angle = 0.0;
    shortestArc(a, b, axis, angle);
    setAxisAngle(axis, angle * angleFactor);
}

MQuaternion::MQuaternion(double angle, const MVector& axis) {
    setAxisAngle(axis, angle);
}

MMatrix MQuaternion::asMatrix() const {
    const double n = dot(*this, *this);
    const double s = n > 0.0 ? 2.0 / n : 0.0;
    const double xx = x * x * s, yy = y * y * s, zz = z * z * s;
    const double xy = x * y * s, xz = x * z * s, yz = y * z * s;
    const double wx = w * x * s, wy = w * y * s, wz = w * z * s;
    const double m[4][4] = {{1.0 - (yy + zz), xy + wz, xz - wy, 0.0},
                            {xy - wz, 1.0 - (xx + zz), yz + wx, 0.0},
                            {xz + wy, yz - wx, 1.0 - (xx + yy), 0.0},
                            {0.0, 0.0, 0.0, 1.0}};
    return MMatrix(m);
}

MQuaternion::operator MMatrix() const {
    return asMatrix();
}

MEulerRotation MQuaternion::asEulerRotation() const {
    return MEulerRotation::decompose(asMatrix(), MEulerRotation::kXYZ);
}

MQuaternion& MQuaternion::setAxisAngle(const MVector& axis, double theta) {
    const double length = axis.length();
    if (length == 0.0) return *this = MQuaternion();
    const double s = std::sin(theta * 0.5) / length;
    return *this = MQuaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(theta * 0.5));
}

bool MQuaternion::getAxisAngle(MVector& axis, double& theta) const {
    const MQuaternion q = normal();
    const double sine = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (sine < 1.0e-15) {
        axis = MVector::xAxis;
        theta = 0.0;
        return false;
    }
    axis = MVector(q.x / sine, q.y / sine, q.z / sine);
    theta = 2.0 * std::atan2(sine, q.w);
    return true;
}

MQuaternion& MQuaternion::setToXAxis(double theta) {
    return setAxisAngle(MVector::xAxis, theta);
}
MQuaternion& MQuaternion::setToYAxis(double theta) {
    return setAxisAngle(MVector::yAxis, theta);
}
MQuaternion& MQuaternion::setToZAxis(double theta) {
    return setAxisAngle(MVector::zAxis, theta);
}

MStatus MQuaternion::get(double dest[4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
    dest[3] = w;
    return MStatus::kSuccess;
}

MQuaternion MQuaternion::operator+(const MQuaternion& o) const {
    return MQuaternion(x + o.x, y + o.y, z + o.z, w + o.w);
}
MQuaternion MQuaternion::operator-(const MQuaternion& o) const {
    return MQuaternion(x - o.x, y - o.y, z - o.z, w - o.w);
}
MQuaternion MQuaternion::operator-() const {
    return MQuaternion(-x, -y, -z, -w);
}

MQuaternion MQuaternion::operator*(const MQuaternion& other) const {
    // Row-vector order: this rotation first, then `other`.
    return hamilton(other, *this);
}

MQuaternion& MQuaternion::operator*=(const MQuaternion& other) {
    return *this = *this * other;
}

bool MQuaternion::operator==(const MQuaternion& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
}
bool MQuaternion::operator!=(const MQuaternion& o) const {
    return !(*this == o);
}

bool MQuaternion::isEquivalent(const MQuaternion& o, double tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance &&
           std::fabs(z - o.z) <= tolerance && std::fabs(w - o.w) <= tolerance;
}

MQuaternion& MQuaternion::scaleIt(double scale) {
    x *= scale;
    y *= scale;
    z *= scale;
    w *= scale;
    return *this;
}

MQuaternion MQuaternion::normal() const {
    MQuaternion q(*this);
    return q.normalizeIt();
}

MQuaternion& MQuaternion::normalizeIt() {
    const double length = std::sqrt(dot(*this, *this));
    return length > 0.0 ? scaleIt(1.0 / length) : *this;
}

MQuaternion MQuaternion::conjugate() const {
    return MQuaternion(-x, -y, -z, w);
}

MQuaternion& MQuaternion::conjugateIt() {
    return *this = conjugate();
}

MQuaternion MQuaternion::inverse() const {
    const double n = dot(*this, *this);
    MQuaternion q = conjugate();
    return n > 0.0 ? q.scaleIt(1.0 / n) : q;
}

MQuaternion& MQuaternion::invertIt() {
    return *this = inverse();
}

MQuaternion& MQuaternion::negateIt() {
    return scaleIt(-1.0);
}

MQuaternion MQuaternion::log() const {
    const double length = std::sqrt(dot(*this, *this));
    const double vectorLength = std::sqrt(x * x + y * y + z * z);
    const double angle = length > 0.0 ? std::acos(std::clamp(w / length, -1.0, 1.0)) : 0.0;
    const double s = vectorLength > 0.0 ? angle / vectorLength : 0.0;
    return MQuaternion(x * s, y * s, z * s, length > 0.0 ? std::log(length) : 0.0);
}

MQuaternion MQuaternion::exp() const {
    const double vectorLength = std::sqrt(x * x + y * y + z * z);
    const double scale = std::exp(w);
    const double s = vectorLength > 0.0 ? scale * std::sin(vectorLength) / vectorLength : 0.0;
    return MQuaternion(x * s, y * s, z * s, scale * std::cos(vectorLength));
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
MQuaternion operator*(double scale, const MQuaternion& q) {
    MQuaternion scaled(q);
    return scaled.scaleIt(scale);
}

MQuaternion slerp(const MQuaternion& p, const MQuaternion& q, double t, short spin) {
    MQuaternion target(q);
    double cosine = dot(p, q);
    if (cosine < 0.0) {
        target.negateIt();
        cosine = -cosine;
    }
    MQuaternion from(p);
    const double theta = std::acos(std::min(cosine, 1.0));
    const double sine = std::sin(theta);
    if (sine < 1.0e-12) {
        // Nearly the same rotation: a normalised linear blend is exact enough.
        return (from.scaleIt(1.0 - t) + target.scaleIt(t)).normalizeIt();
    }
    const double phi = theta + spin * kPi;
    return from.scaleIt(std::sin(theta - t * phi) / sine) +
           target.scaleIt(std::sin(t * phi) / sine);
}

std::ostream& operator<<(std::ostream& out, const MQuaternion& q) {
    return out << '[' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ']';
}
OPENMAYA_NAMESPACE_CLOSE
