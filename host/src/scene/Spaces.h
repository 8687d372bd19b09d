// Moving points, directions and normals between a shape's object space and another space,
// with the affine part of a matrix only (row-vector convention, as MMatrix).
#pragma once

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>
#include <maya/MTypes.h>

#include "geometry/Vec3.h"

namespace host::scene {

class Affine {
public:
    // The identity.
    Affine() = default;
    // The upper 3x4 of `matrix` (its last column is taken to be (0, 0, 0, 1)).
    explicit Affine(const MMatrix& matrix);

    bool isIdentity() const { return identity_; }
    // p * M.
    geometry::Vec3 point(const geometry::Vec3& p) const;
    // v * M without the translation.
    geometry::Vec3 vector(const geometry::Vec3& v) const;

private:
    double m_[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    bool identity_ = true;
};

// The maps between object space and `space` for a shape reached by `path`: the identity for
// object space, the path's inclusive matrix (and its inverse) for world space. False when
// world space is asked and the path is not valid.
struct SpaceMaps {
    Affine toSpace;
    Affine toObject;
    // For normals: object to space by the inverse transpose.
    Affine normalToSpace;
};
bool spaceMaps(const MDagPath& path, MSpace::Space space, SpaceMaps& maps);

}  // namespace host::scene
