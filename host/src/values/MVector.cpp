#include <maya/MEulerRotation.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MQuaternion.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>
#include <ostream>

const MVector MVector::zero(0.0, 0.0, 0.0);
const MVector MVector::one(1.0, 1.0, 1.0);
const MVector MVector::xAxis(1.0, 0.0, 0.0);
const MVector MVector::yAxis(0.0, 1.0, 0.0);
const MVector MVector::zAxis(0.0, 0.0, 1.0);
const MVector MVector::xNegAxis(-1.0, 0.0, 0.0);
const MVector MVector::yNegAxis(0.0, -1.0, 0.0);
const MVector MVector::zNegAxis(0.0, 0.0, -1.0);

MVector::MVector(const MFloatVector& other) : x(other.x), y(other.y), z(other.z) {}
MVector::MVector(const MPoint& point) : x(point.x), y(point.y), z(point.z) {}
MVector::MVector(const MFloatPoint& point) : x(point.x), y(point.y), z(point.z) {}

MVector MVector::operator*(const MMatrix& m) const {
    return MVector(x * m.matrix[0][0] + y * m.matrix[1][0] + z * m.matrix[2][0],
                   x * m.matrix[0][1] + y * m.matrix[1][1] + z * m.matrix[2][1],
                   x * m.matrix[0][2] + y * m.matrix[1][2] + z * m.matrix[2][2]);
}

MVector& MVector::operator*=(const MMatrix& matrix) {
    return *this = *this * matrix;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
MVector operator*(const MMatrix& m, const MVector& v) {
    return MVector(m.matrix[0][0] * v.x + m.matrix[0][1] * v.y + m.matrix[0][2] * v.z,
                   m.matrix[1][0] * v.x + m.matrix[1][1] * v.y + m.matrix[1][2] * v.z,
                   m.matrix[2][0] * v.x + m.matrix[2][1] * v.y + m.matrix[2][2] * v.z);
}
OPENMAYA_NAMESPACE_CLOSE

MVector MVector::rotateBy(MVector::Axis axis, const double angle) const {
    if (axis == kWaxis) return *this;
    MVector direction;
    direction[static_cast<unsigned int>(axis)] = 1.0;
    return rotateBy(MQuaternion(angle, direction));
}

MVector MVector::rotateBy(const MQuaternion& rotation) const {
    // v' = q v q* for the unit quaternion, written with two cross products.
    const MQuaternion q = rotation.normal();
    const MVector imaginary(q.x, q.y, q.z);
    const MVector t = (imaginary ^ *this) * 2.0;
    return *this + t * q.w + (imaginary ^ t);
}

MVector MVector::rotateBy(const MEulerRotation& rotation) const {
    return rotateBy(rotation.asQuaternion());
}

MQuaternion MVector::rotateTo(const MVector& target) const {
    return MQuaternion(*this, target);
}

MStatus MVector::get(double dest[3]) const {
    if (dest == nullptr) return MStatus::kFailure;
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
    return MStatus::kSuccess;
}

MVector MVector::transformAsNormal(const MMatrix& matrix) const {
    // Row vector times the inverse transpose: n'_j = sum_i n_i * inverse[j][i].
    const MMatrix inv = matrix.inverse();
    MVector result(x * inv.matrix[0][0] + y * inv.matrix[0][1] + z * inv.matrix[0][2],
                   x * inv.matrix[1][0] + y * inv.matrix[1][1] + z * inv.matrix[1][2],
                   x * inv.matrix[2][0] + y * inv.matrix[2][1] + z * inv.matrix[2][2]);
    result.normalize();
    return result;
}

double MVector::angle(const MVector& other) const {
    const double lengths = length() * other.length();
    if (lengths == 0.0) return 0.0;
    return std::acos(std::clamp((*this * other) / lengths, -1.0, 1.0));
}

bool MVector::isParallel(const MVector& other, double tolerance) const {
    const double lengths = length() * other.length();
    if (lengths == 0.0) return false;
    return 1.0 - std::fabs((*this * other) / lengths) <= tolerance;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MVector& v) {
    return out << '[' << v.x << ", " << v.y << ", " << v.z << ']';
}
OPENMAYA_NAMESPACE_CLOSE
