#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <ostream>

const MFloatPoint MFloatPoint::origin(0.0f, 0.0f, 0.0f, 1.0f);

MFloatPoint::MFloatPoint(const MPoint& other)
    : x(static_cast<float>(other.x)),
      y(static_cast<float>(other.y)),
      z(static_cast<float>(other.z)),
      w(static_cast<float>(other.w)) {}

MFloatPoint::MFloatPoint(const MVector& v)
    : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)), w(1.0f) {}

MStatus MFloatPoint::setCast(const MPoint& src) {
    *this = MFloatPoint(src);
    return MStatus::kSuccess;
}

MStatus MFloatPoint::setCast(const MVector& src) {
    *this = MFloatPoint(src);
    return MStatus::kSuccess;
}

MStatus MFloatPoint::setCast(const double d[4]) {
    if (d == nullptr) return MStatus::kFailure;
    *this = MFloatPoint(d);
    return MStatus::kSuccess;
}

MStatus MFloatPoint::get(float dest[4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
    dest[3] = w;
    return MStatus::kSuccess;
}

MStatus MFloatPoint::get(double dest[4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
    dest[3] = w;
    return MStatus::kSuccess;
}

MFloatPoint MFloatPoint::operator*(const MFloatMatrix& matrix) const {
    const float(&m)[4][4] = matrix.matrix;
    return MFloatPoint(x * m[0][0] + y * m[1][0] + z * m[2][0] + w * m[3][0],
                       x * m[0][1] + y * m[1][1] + z * m[2][1] + w * m[3][1],
                       x * m[0][2] + y * m[1][2] + z * m[2][2] + w * m[3][2],
                       x * m[0][3] + y * m[1][3] + z * m[2][3] + w * m[3][3]);
}

MFloatPoint& MFloatPoint::operator*=(const MFloatMatrix& matrix) {
    return *this = *this * matrix;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
MFloatPoint operator*(const MFloatMatrix& matrix, const MFloatPoint& p) {
    const float(&m)[4][4] = matrix.matrix;
    return MFloatPoint(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3] * p.w,
                       m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3] * p.w,
                       m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3] * p.w,
                       m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3] * p.w);
}

std::ostream& operator<<(std::ostream& out, const MFloatPoint& p) {
    return out << '[' << p.x << ", " << p.y << ", " << p.z << ", " << p.w << ']';
}
OPENMAYA_NAMESPACE_CLOSE
