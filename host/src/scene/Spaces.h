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
    // p * M. Inline: whole-mesh reads and writes map every point.
    geometry::Vec3 point(const geometry::Vec3& p) const {
        if (identity_) return p;
        return affinePoint(p);
    }
    // p * M computed in full, also for the identity (where it can turn -0 into +0): for loops
    // that test isIdentity once.
    geometry::Vec3 affinePoint(const geometry::Vec3& p) const {
        return {p.x * m_[0][0] + p.y * m_[1][0] + p.z * m_[2][0] + m_[3][0],
                p.x * m_[0][1] + p.y * m_[1][1] + p.z * m_[2][1] + m_[3][1],
                p.x * m_[0][2] + p.y * m_[1][2] + p.z * m_[2][2] + m_[3][2]};
    }
    // v * M without the translation.
    geometry::Vec3 vector(const geometry::Vec3& v) const {
        if (identity_) return v;
        return {v.x * m_[0][0] + v.y * m_[1][0] + v.z * m_[2][0],
                v.x * m_[0][1] + v.y * m_[1][1] + v.z * m_[2][1],
                v.x * m_[0][2] + v.y * m_[1][2] + v.z * m_[2][2]};
    }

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
// The same maps without a copy (per-vertex queries ask for them many times), or null where
// spaceMaps is false. Valid until the next call of either function.
const SpaceMaps* sharedSpaceMaps(const MDagPath& path, MSpace::Space space);

}  // namespace host::scene
