#include <maya/MTransformationMatrix.h>

#include <cmath>

namespace {

MEulerRotation::RotationOrder eulerOrder(MTransformationMatrix::RotationOrder order) {
    return static_cast<MEulerRotation::RotationOrder>(order - MTransformationMatrix::kXYZ);
}

MTransformationMatrix::RotationOrder matrixOrder(MEulerRotation::RotationOrder order) {
    return static_cast<MTransformationMatrix::RotationOrder>(order + MTransformationMatrix::kXYZ);
}

bool isValid(MTransformationMatrix::RotationOrder order) {
    return order > MTransformationMatrix::kInvalid && order < MTransformationMatrix::kLast;
}

bool isValid(MSpace::Space space) {
    return space > MSpace::kInvalid && space < MSpace::kLast;
}

MStatus statusFor(MSpace::Space space) {
    return isValid(space) ? MStatus::kSuccess : MStatus::kInvalidParameter;
}

void setStatus(MStatus* status, MStatus value) {
    if (status) *status = value;
}

}  // namespace

const MTransformationMatrix MTransformationMatrix::identity;

MTransformationMatrix::MTransformationMatrix() : scale_{1.0, 1.0, 1.0} {}

MTransformationMatrix::MTransformationMatrix(const MMatrix& matrix) {
    setFromMatrix(matrix);
}

MTransformationMatrix& MTransformationMatrix::operator=(const MMatrix& matrix) {
    setFromMatrix(matrix);
    return *this;
}

void MTransformationMatrix::setFromMatrix(const MMatrix& matrix) {
    translation_ = MVector(matrix.matrix[3][0], matrix.matrix[3][1], matrix.matrix[3][2]);
    // A mirroring matrix is read as a negative x scale so that the rest stays a rotation.
    const double mirror = matrix.det3x3() < 0.0 ? -1.0 : 1.0;
    MMatrix rotationRows;
    for (int row = 0; row < 3; ++row) {
        MVector axis(matrix.matrix[row]);
        scale_[row] = axis.length() * (row == 0 ? mirror : 1.0);
        axis = axis.normal() * (row == 0 ? mirror : 1.0);
        for (int col = 0; col < 3; ++col) rotationRows.matrix[row][col] = axis[col];
    }
    euler_ = MEulerRotation::decompose(rotationRows, MEulerRotation::kXYZ);
    rotation_ = euler_.asQuaternion();
}

MMatrix MTransformationMatrix::asMatrix() const {
    MMatrix result = rotation_.asMatrix();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) result.matrix[row][col] *= scale_[row];
    }
    for (int col = 0; col < 3; ++col) result.matrix[3][col] = translation_[col];
    return result;
}

MMatrix MTransformationMatrix::asMatrix(double percent) const {
    MTransformationMatrix partial;
    for (int i = 0; i < 3; ++i) partial.scale_[i] = 1.0 + (scale_[i] - 1.0) * percent;
    partial.rotateTo(slerp(MQuaternion::identity, rotation_, percent));
    partial.translation_ = translation_ * percent;
    return partial.asMatrix();
}

MMatrix MTransformationMatrix::asMatrixInverse() const {
    return asMatrix().inverse();
}

MMatrix MTransformationMatrix::asScaleMatrix() const {
    MMatrix result;
    for (int i = 0; i < 3; ++i) result.matrix[i][i] = scale_[i];
    return result;
}

MMatrix MTransformationMatrix::asRotateMatrix() const {
    return rotation_.asMatrix();
}

MStatus MTransformationMatrix::setTranslation(const MVector& vector, MSpace::Space space) {
    if (!isValid(space)) return MStatus::kInvalidParameter;
    translation_ = vector;
    return MStatus::kSuccess;
}

MStatus MTransformationMatrix::addTranslation(const MVector& vector, MSpace::Space space) {
    if (!isValid(space)) return MStatus::kInvalidParameter;
    translation_ += vector;
    return MStatus::kSuccess;
}

MVector MTransformationMatrix::getTranslation(MSpace::Space space, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, statusFor(space));
    return isValid(space) ? translation_ : MVector();
}

MVector MTransformationMatrix::translation(MSpace::Space space, MStatus* ReturnStatus) const {
    return getTranslation(space, ReturnStatus);
}

MStatus MTransformationMatrix::setScale(const double scale[3], MSpace::Space space) {
    if (scale == nullptr) return MStatus::kFailure;
    if (!isValid(space)) return MStatus::kInvalidParameter;
    for (int i = 0; i < 3; ++i) scale_[i] = scale[i];
    return MStatus::kSuccess;
}

MStatus MTransformationMatrix::getScale(double scale[3], MSpace::Space space) const {
    if (scale == nullptr) return MStatus::kFailure;
    if (!isValid(space)) return MStatus::kInvalidParameter;
    for (int i = 0; i < 3; ++i) scale[i] = scale_[i];
    return MStatus::kSuccess;
}

MStatus MTransformationMatrix::addScale(const double scale[3], MSpace::Space space) {
    if (scale == nullptr) return MStatus::kFailure;
    if (!isValid(space)) return MStatus::kInvalidParameter;
    for (int i = 0; i < 3; ++i) scale_[i] *= scale[i];
    return MStatus::kSuccess;
}

MQuaternion MTransformationMatrix::rotation() const {
    return rotation_;
}

MTransformationMatrix& MTransformationMatrix::rotateTo(const MQuaternion& q) {
    rotation_ = q.normal();
    euler_ = MEulerRotation::decompose(rotation_.asMatrix(), euler_.order);
    return *this;
}

MTransformationMatrix& MTransformationMatrix::rotateTo(const MEulerRotation& e) {
    euler_ = e;
    rotation_ = e.asQuaternion();
    return *this;
}

MTransformationMatrix& MTransformationMatrix::rotateBy(const MQuaternion& q, MSpace::Space space,
                                                       MStatus* ReturnStatus) {
    setStatus(ReturnStatus, statusFor(space));
    if (!isValid(space)) return *this;
    const bool beforeCurrent = space == MSpace::kPreTransform;
    return rotateTo(beforeCurrent ? q * rotation_ : rotation_ * q);
}

MTransformationMatrix& MTransformationMatrix::rotateBy(const MEulerRotation& e, MSpace::Space space,
                                                       MStatus* ReturnStatus) {
    return rotateBy(e.asQuaternion(), space, ReturnStatus);
}

MEulerRotation MTransformationMatrix::eulerRotation() const {
    return euler_;
}

MStatus MTransformationMatrix::setRotationQuaternion(double x, double y, double z, double w) {
    rotateTo(MQuaternion(x, y, z, w));
    return MStatus::kSuccess;
}

MStatus MTransformationMatrix::setRotationQuaternion(double x, double y, double z, double w,
                                                     MSpace::Space space) {
    if (!isValid(space)) return MStatus::kInvalidParameter;
    return setRotationQuaternion(x, y, z, w);
}

MStatus MTransformationMatrix::getRotationQuaternion(double& x, double& y, double& z,
                                                     double& w) const {
    x = rotation_.x;
    y = rotation_.y;
    z = rotation_.z;
    w = rotation_.w;
    return MStatus::kSuccess;
}

MStatus MTransformationMatrix::getRotationQuaternion(double& x, double& y, double& z, double& w,
                                                     MSpace::Space space) const {
    if (!isValid(space)) return MStatus::kInvalidParameter;
    return getRotationQuaternion(x, y, z, w);
}

MStatus MTransformationMatrix::setToRotationAxis(const MVector& axis, double rotation) {
    if (axis.length() == 0.0) return MStatus::kInvalidParameter;
    rotateTo(MQuaternion(rotation, axis));
    return MStatus::kSuccess;
}

MStatus MTransformationMatrix::getRotation(double rotation[3], RotationOrder& order) const {
    if (rotation == nullptr) return MStatus::kFailure;
    for (unsigned int i = 0; i < 3; ++i) rotation[i] = euler_[i];
    order = matrixOrder(euler_.order);
    return MStatus::kSuccess;
}

MStatus MTransformationMatrix::setRotation(const double rotation[3], RotationOrder order) {
    if (rotation == nullptr) return MStatus::kFailure;
    if (!isValid(order)) return MStatus::kInvalidParameter;
    rotateTo(MEulerRotation(rotation[0], rotation[1], rotation[2], eulerOrder(order)));
    return MStatus::kSuccess;
}

MTransformationMatrix::RotationOrder MTransformationMatrix::rotationOrder(
    MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, MStatus::kSuccess);
    return matrixOrder(euler_.order);
}

MStatus MTransformationMatrix::reorderRotation(const RotationOrder& order) {
    if (!isValid(order)) return MStatus::kInvalidParameter;
    euler_ = euler_.reorder(eulerOrder(order));
    return MStatus::kSuccess;
}

bool MTransformationMatrix::isEquivalent(const MTransformationMatrix& other,
                                         double tolerance) const {
    return asMatrix().isEquivalent(other.asMatrix(), tolerance);
}

bool MTransformationMatrix::operator==(const MTransformationMatrix& other) const {
    return isEquivalent(other);
}

bool MTransformationMatrix::operator!=(const MTransformationMatrix& other) const {
    return !isEquivalent(other);
}
