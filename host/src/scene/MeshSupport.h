// Shared helpers of the MFnMesh implementation files.
#pragma once

#include <maya/MFloatPoint.h>
#include <maya/MFnMesh.h>
#include <maya/MPoint.h>

#include "Access.h"
#include "SceneGraph.h"
#include "Spaces.h"
#include "Status.h"
#include "host/Threads.h"

namespace host::scene {

// The living mesh the function set is attached to, or nullptr. Also nullptr inside a thread-pool
// task: the host's mesh function sets are not thread-safe, so their use from a task fails.
inline MeshNode* meshOf(const MFnMesh& fn) {
    if (threads::refuseFromTask()) return nullptr;
    return liveMeshOf(FnAccess::object(fn));
}

// As above, reporting kInvalidParameter when there is none.
inline MeshNode* meshOf(const MFnMesh& fn, MStatus* status) {
    MeshNode* mesh = meshOf(fn);
    report(status, mesh ? MS::kSuccess : MS::kInvalidParameter);
    return mesh;
}

// The space maps of the function set's path; false for world space without a path.
inline bool spaceMapsOf(const MFnMesh& fn, MSpace::Space space, SpaceMaps& maps) {
    return spaceMaps(FnAccess::path(fn), space, maps);
}
inline const SpaceMaps* sharedSpaceMapsOf(const MFnMesh& fn, MSpace::Space space) {
    return sharedSpaceMaps(FnAccess::path(fn), space);
}

// A homogeneous point as a cartesian one.
inline geometry::Vec3 toVec3(const MPoint& p) {
    if (p.w == 1.0 || p.w == 0.0) return {p.x, p.y, p.z};
    return {p.x / p.w, p.y / p.w, p.z / p.w};
}

inline geometry::Vec3 toVec3(const MFloatPoint& p) {
    if (p.w == 1.0f || p.w == 0.0f) return {p.x, p.y, p.z};
    return {static_cast<double>(p.x) / p.w, static_cast<double>(p.y) / p.w,
            static_cast<double>(p.z) / p.w};
}

}  // namespace host::scene
