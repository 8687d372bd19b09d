#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>
#include <ostream>

const MFloatVector MFloatVector::zero(0.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::one(1.0f, 1.0f, 1.0f);
const MFloatVector MFloatVector::xAxis(1.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::yAxis(0.0f, 1.0f, 0.0f);
const MFloatVector MFloatVector::zAxis(0.0f, 0.0f, 1.0f);
const MFloatVector MFloatVector::xNegAxis(-1.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::yNegAxis(0.0f, -1.0f, 0.0f);
const MFloatVector MFloatVector::zNegAxis(0.0f, 0.0f, -1.0f);

MFloatVector::MFloatVector(const MVector& other)
    : x(static_cast<float>(other.x)),
      y(static_cast<float>(other.y)),
      z(static_cast<float>(other.z)) {}
MFloatVector::MFloatVector(const MFloatPoint& point) : x(point.x), y(point.y), z(point.z) {}
MFloatVector::MFloatVector(const MPoint& point)
    : x(static_cast<float>(point.x)),
      y(static_cast<float>(point.y)),
      z(static_cast<float>(point.z)) {}

MFloatVector MFloatVector::operator*(const MFloatMatrix& m) const {
    return MFloatVector(x * m.matrix[0][0] + y * m.matrix[1][0] + z * m.matrix[2][0],
                        x * m.matrix[0][1] + y * m.matrix[1][1] + z * m.matrix[2][1],
                        x * m.matrix[0][2] + y * m.matrix[1][2] + z * m.matrix[2][2]);
}

MFloatVector& MFloatVector::operator*=(const MFloatMatrix& matrix) {
    return *this = *this * matrix;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
MFloatVector operator*(const MFloatMatrix& m, const MFloatVector& v) {
    return MFloatVector(m.matrix[0][0] * v.x + m.matrix[0][1] * v.y + m.matrix[0][2] * v.z,
                        m.matrix[1][0] * v.x + m.matrix[1][1] * v.y + m.matrix[1][2] * v.z,
                        m.matrix[2][0] * v.x + m.matrix[2][1] * v.y + m.matrix[2][2] * v.z);
}
OPENMAYA_NAMESPACE_CLOSE

MStatus MFloatVector::get(float dest[3]) const {
    if (dest == nullptr) return MStatus::kFailure;
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
    return MStatus::kSuccess;
}

MFloatVector MFloatVector::transformAsNormal(const MFloatMatrix& matrix) const {
    // Row vector times the inverse transpose: n'_j = sum_i n_i * inverse[j][i].
    const MFloatMatrix inv = matrix.inverse();
    MFloatVector result(x * inv.matrix[0][0] + y * inv.matrix[0][1] + z * inv.matrix[0][2],
                        x * inv.matrix[1][0] + y * inv.matrix[1][1] + z * inv.matrix[1][2],
                        x * inv.matrix[2][0] + y * inv.matrix[2][1] + z * inv.matrix[2][2]);
    result.normalize();
    return result;
}

float MFloatVector::angle(const MFloatVector& other) const {
    return static_cast<float>(MVector(*this).angle(MVector(other)));
}

bool MFloatVector::isParallel(const MFloatVector& other, float tolerance) const {
    return MVector(*this).isParallel(MVector(other), tolerance);
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MFloatVector& v) {
    return out << '[' << v.x << ", " << v.y << ", " << v.z << ']';
}
OPENMAYA_NAMESPACE_CLOSE
