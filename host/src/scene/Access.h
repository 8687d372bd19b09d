// Reaches the private state of the API classes from inside the scene layer.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFnBase.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>

#include <string>
#include <vector>

#include "geometry/UniformGrid.h"

namespace host {

struct DagPathAccess {
    static const std::vector<MObject>& nodes(const MDagPath& path) { return path.nodes_; }
    static std::vector<MObject>& nodes(MDagPath& path) { return path.nodes_; }
};

struct FnAccess {
    static const MObject& object(const MFnBase& fn) { return fn.object_; }
    static void setObject(MFnBase& fn, const MObject& object) { fn.object_ = object; }
    static const MDagPath& path(const MFnDagNode& fn) { return fn.path_; }
    static void setPath(MFnDagNode& fn, const MDagPath& path) { fn.path_ = path; }
};

struct AccelParamsAccess {
    // The grid divisions a ray query is asked to use.
    static geometry::GridDivisions divisions(const MMeshIsectAccelParams& params) {
        return {params.xDiv, params.yDiv, params.zDiv};
    }
};

struct PlugAccess {
    static MPlug make(const MObject& node, const std::string& attribute) {
        MPlug plug;
        plug.node_ = node;
        plug.attribute_ = attribute;
        return plug;
    }
};

}  // namespace host
