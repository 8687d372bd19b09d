#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

#include <ostream>

const MPoint MPoint::origin(0.0, 0.0, 0.0, 1.0);

MPoint::MPoint(const MFloatPoint& other) : x(other.x), y(other.y), z(other.z), w(other.w) {}
MPoint::MPoint(const MFloatVector& v) : x(v.x), y(v.y), z(v.z), w(1.0) {}

MStatus MPoint::get(double dest[4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
    dest[3] = w;
    return MStatus::kSuccess;
}

MStatus MPoint::get(float dest[4]) const {
    if (dest == nullptr) return MStatus::kFailure;
    dest[0] = static_cast<float>(x);
    dest[1] = static_cast<float>(y);
    dest[2] = static_cast<float>(z);
    dest[3] = static_cast<float>(w);
    return MStatus::kSuccess;
}

MPoint MPoint::operator*(const MMatrix& matrix) const {
    const double(&m)[4][4] = matrix.matrix;
    return MPoint(x * m[0][0] + y * m[1][0] + z * m[2][0] + w * m[3][0],
                  x * m[0][1] + y * m[1][1] + z * m[2][1] + w * m[3][1],
                  x * m[0][2] + y * m[1][2] + z * m[2][2] + w * m[3][2],
                  x * m[0][3] + y * m[1][3] + z * m[2][3] + w * m[3][3]);
}

MPoint& MPoint::operator*=(const MMatrix& matrix) {
    return *this = *this * matrix;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
MPoint operator*(const MMatrix& matrix, const MPoint& p) {
    const double(&m)[4][4] = matrix.matrix;
    return MPoint(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3] * p.w,
                  m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3] * p.w,
                  m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3] * p.w,
                  m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3] * p.w);
}

std::ostream& operator<<(std::ostream& out, const MPoint& p) {
    return out << '[' << p.x << ", " << p.y << ", " << p.z << ", " << p.w << ']';
}
OPENMAYA_NAMESPACE_CLOSE
