#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MQuaternion.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

struct AxisSequence {
    int first;
    int second;
    int third;
    bool even;  // a cyclic permutation of x, y, z
};

AxisSequence axesOf(MEulerRotation::RotationOrder order) {
    switch (order) {
        case MEulerRotation::kYZX:
            return {1, 2, 0, true};
        case MEulerRotation::kZXY:
            return {2, 0, 1, true};
        case MEulerRotation::kXZY:
            return {0, 2, 1, false};
        case MEulerRotation::kYXZ:
            return {1, 0, 2, false};
        case MEulerRotation::kZYX:
            return {2, 1, 0, false};
        case MEulerRotation::kXYZ:
            break;
    }
    return {0, 1, 2, true};
}

MEulerRotation::RotationOrder reversed(MEulerRotation::RotationOrder order) {
    switch (order) {
        case MEulerRotation::kXYZ:
            return MEulerRotation::kZYX;
        case MEulerRotation::kYZX:
            return MEulerRotation::kXZY;
        case MEulerRotation::kZXY:
            return MEulerRotation::kYXZ;
        case MEulerRotation::kXZY:
            return MEulerRotation::kYZX;
        case MEulerRotation::kYXZ:
            return MEulerRotation::kZXY;
        case MEulerRotation::kZYX:
            return MEulerRotation::kXYZ;
    }
    return MEulerRotation::kXYZ;
}

// Rotation by `angle` radians about main axis `axis`, row-vector form.
MMatrix axisMatrix(int axis, double angle) {
    const int j = (axis + 1) % 3;
    const int k = (axis + 2) % 3;
    MMatrix m;
    m.matrix[j][j] = m.matrix[k][k] = std::cos(angle);
    m.matrix[j][k] = std::sin(angle);
    m.matrix[k][j] = -std::sin(angle);
    return m;
}

MQuaternion axisQuaternion(int axis, double angle) {
    MVector direction;
    direction[static_cast<unsigned int>(axis)] = 1.0;
    return MQuaternion(angle, direction);
}

// The upper 3x3 of `matrix` with unit rows, transposed to the column-vector form.
MMatrix columnRotation(const MMatrix& matrix) {
    MMatrix r;
    for (int row = 0; row < 3; ++row) {
        const MVector axis = MVector(matrix.matrix[row]).normal();
        for (int col = 0; col < 3; ++col) r.matrix[col][row] = axis[static_cast<unsigned>(col)];
    }
    return r;
}

}  // namespace

const MEulerRotation MEulerRotation::identity;

MEulerRotation::MEulerRotation(const MVector& v, RotationOrder ord)
    : x(v.x), y(v.y), z(v.z), order(ord) {}

MEulerRotation& MEulerRotation::setValue(const MVector& v, RotationOrder ord) {
    return *this = MEulerRotation(v, ord);
}

MEulerRotation& MEulerRotation::setValue(double xx, double yy, double zz, RotationOrder ord) {
    return *this = MEulerRotation(xx, yy, zz, ord);
}

MQuaternion MEulerRotation::asQuaternion() const {
    const AxisSequence axes = axesOf(order);
    return axisQuaternion(axes.first, (*this)[axes.first]) *
           axisQuaternion(axes.second, (*this)[axes.second]) *
           axisQuaternion(axes.third, (*this)[axes.third]);
}

MMatrix MEulerRotation::asMatrix() const {
    const AxisSequence axes = axesOf(order);
    return axisMatrix(axes.first, (*this)[axes.first]) *
           axisMatrix(axes.second, (*this)[axes.second]) *
           axisMatrix(axes.third, (*this)[axes.third]);
}

MVector MEulerRotation::asVector() const {
    return MVector(x, y, z);
}

MEulerRotation MEulerRotation::operator+(const MEulerRotation& o) const {
    return MEulerRotation(x + o.x, y + o.y, z + o.z, order);
}
MEulerRotation& MEulerRotation::operator+=(const MEulerRotation& o) {
    return *this = *this + o;
}
MEulerRotation MEulerRotation::operator-(const MEulerRotation& o) const {
    return MEulerRotation(x - o.x, y - o.y, z - o.z, order);
}
MEulerRotation& MEulerRotation::operator-=(const MEulerRotation& o) {
    return *this = *this - o;
}
MEulerRotation MEulerRotation::operator-() const {
    return MEulerRotation(-x, -y, -z, order);
}
MEulerRotation MEulerRotation::operator*(double s) const {
    return MEulerRotation(x * s, y * s, z * s, order);
}
MEulerRotation& MEulerRotation::operator*=(double s) {
    return *this = *this * s;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
MEulerRotation operator*(double scale, const MEulerRotation& rotation) {
    return rotation * scale;
}
OPENMAYA_NAMESPACE_CLOSE

bool MEulerRotation::operator==(const MEulerRotation& o) const {
    return x == o.x && y == o.y && z == o.z && order == o.order;
}
bool MEulerRotation::operator!=(const MEulerRotation& o) const {
    return !(*this == o);
}

bool MEulerRotation::isEquivalent(const MEulerRotation& o, double tolerance) const {
    return order == o.order && std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance &&
           std::fabs(z - o.z) <= tolerance;
}

bool MEulerRotation::isZero(double tolerance) const {
    return std::fabs(x) <= tolerance && std::fabs(y) <= tolerance && std::fabs(z) <= tolerance;
}

MEulerRotation MEulerRotation::inverse() const {
    return MEulerRotation(-x, -y, -z, reversed(order));
}
MEulerRotation& MEulerRotation::invertIt() {
    return *this = inverse();
}

MEulerRotation MEulerRotation::reorder(RotationOrder ord) const {
    return ord == order ? *this : decompose(asMatrix(), ord);
}
MEulerRotation& MEulerRotation::reorderIt(RotationOrder ord) {
    return *this = reorder(ord);
}

MEulerRotation MEulerRotation::decompose(const MMatrix& matrix, RotationOrder ord) {
    // With column vectors the rotation is R = R_third(c) R_second(b) R_first(a).
    const AxisSequence axes = axesOf(ord);
    const int i = axes.first, j = axes.second, k = axes.third;
    const double sign = axes.even ? 1.0 : -1.0;
    const MMatrix r = columnRotation(matrix);
    const double sineB = std::clamp(-sign * r.matrix[k][i], -1.0, 1.0);
    const double b = std::asin(sineB);
    double a = 0.0;
    double c = 0.0;
    if (std::fabs(sineB) < 1.0 - 1.0e-12) {
        a = std::atan2(sign * r.matrix[k][j], r.matrix[k][k]);
        c = std::atan2(sign * r.matrix[j][i], r.matrix[i][i]);
    } else {
        // Gimbal lock: only a + c (or a - c) is defined; keep c = 0 and read a from
        // R_second(b)^-1 R = R_first(a).
        const MMatrix n = axisMatrix(j, b) * r;
        a = std::atan2(sign * n.matrix[k][j], n.matrix[j][j]);
    }
    MEulerRotation result(0.0, 0.0, 0.0, ord);
    result[static_cast<unsigned int>(i)] = a;
    result[static_cast<unsigned int>(j)] = b;
    result[static_cast<unsigned int>(k)] = c;
    return result;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MEulerRotation& rotation) {
    return out << '[' << rotation.x << ", " << rotation.y << ", " << rotation.z << ']';
}
OPENMAYA_NAMESPACE_CLOSE
