// A transformation kept as its parts: scale, rotation and translation, composed as
// S * R * T in the row-vector convention (scale first, translation last). Built from a matrix,
// the parts are read back from it: translation = row 3, scale = row lengths, rotation = the
// normalised rows. Shear and pivots are not kept.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MQuaternion.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MTransformationMatrix {
public:
    enum RotationOrder { kInvalid, kXYZ, kYZX, kZXY, kXZY, kYXZ, kZYX, kLast };

    // The identity transformation.
    MTransformationMatrix();
    MTransformationMatrix(const MTransformationMatrix& other) = default;
    // Decomposes `matrix`; a mirroring matrix gets a negative x scale.
    MTransformationMatrix(const MMatrix& matrix);
    ~MTransformationMatrix() = default;

    MTransformationMatrix& operator=(const MTransformationMatrix& other) = default;
    MTransformationMatrix& operator=(const MMatrix& matrix);

    // S * R * T.
    MMatrix asMatrix() const;
    // The transformation scaled towards the identity: scale and translation interpolated
    // linearly, rotation spherically; 0 gives the identity, 1 the full transformation.
    MMatrix asMatrix(double percent) const;
    MMatrix asMatrixInverse() const;
    MMatrix asScaleMatrix() const;
    MMatrix asRotateMatrix() const;

    // The translation part (every space means the same for a lone transformation).
    MStatus setTranslation(const MVector& vector, MSpace::Space space);
    MStatus addTranslation(const MVector& vector, MSpace::Space space);
    MVector getTranslation(MSpace::Space space, MStatus* ReturnStatus = nullptr) const;
    [[deprecated("use getTranslation")]] MVector translation(MSpace::Space space,
                                                             MStatus* ReturnStatus = nullptr) const;

    // Scale factors along x, y, z. kFailure on a null pointer.
    MStatus setScale(const double scale[3], MSpace::Space space);
    MStatus getScale(double scale[3], MSpace::Space space) const;
    // Multiplies the current scale factors by `scale`.
    MStatus addScale(const double scale[3], MSpace::Space space);

    MQuaternion rotation() const;
    // Sets the rotation; the rotation order is kept.
    MTransformationMatrix& rotateTo(const MQuaternion& q);
    // Sets the rotation and takes the Euler angles' order as the rotation order.
    MTransformationMatrix& rotateTo(const MEulerRotation& e);
    // Adds a rotation: after the current one for kTransform/kWorld/kPostTransform, before it
    // for kObject/kPreTransform.
    MTransformationMatrix& rotateBy(const MQuaternion& q, MSpace::Space space,
                                    MStatus* ReturnStatus = nullptr);
    MTransformationMatrix& rotateBy(const MEulerRotation& e, MSpace::Space space,
                                    MStatus* ReturnStatus = nullptr);
    // The rotation as Euler angles in the current rotation order.
    MEulerRotation eulerRotation() const;
    MStatus setRotationQuaternion(double x, double y, double z, double w);
    MStatus setRotationQuaternion(double x, double y, double z, double w, MSpace::Space space);
    MStatus getRotationQuaternion(double& x, double& y, double& z, double& w) const;
    MStatus getRotationQuaternion(double& x, double& y, double& z, double& w,
                                  MSpace::Space space) const;
    // Sets a rotation of `rotation` radians about `axis`.
    MStatus setToRotationAxis(const MVector& axis, double rotation);
    // Euler angles in radians and their order. kFailure on a null pointer or kInvalid order.
    MStatus getRotation(double rotation[3], RotationOrder& order) const;
    MStatus setRotation(const double rotation[3], RotationOrder order);
    RotationOrder rotationOrder(MStatus* ReturnStatus = nullptr) const;
    // Changes the order while keeping the same rotation.
    MStatus reorderRotation(const RotationOrder& order);

    // True when the composed matrices agree within `tolerance`.
    bool isEquivalent(const MTransformationMatrix& other, double tolerance = MMatrix_kTol) const;
    bool operator==(const MTransformationMatrix& other) const;
    bool operator!=(const MTransformationMatrix& other) const;

    static const MTransformationMatrix identity;

private:
    void setFromMatrix(const MMatrix& matrix);

    double scale_[3];
    MQuaternion rotation_;
    // The same rotation as Euler angles, kept exactly when they were what was set.
    MEulerRotation euler_;
    MVector translation_;
};

OPENMAYA_NAMESPACE_CLOSE
