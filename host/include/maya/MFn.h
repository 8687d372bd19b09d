// The type tags of host objects. An object "has" a function-set type when it is that type or
// derives from it (a mesh shape has kMesh, kShape, kDagNode and kDependencyNode).
#pragma once

#include <maya/MApiNamespace.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFn {
public:
    // The numbers are the host's; code names the values and never relies on the numbers.
    enum Type {
        kInvalid = 0,
        kBase = 1,
        kNamedObject = 2,
        kDependencyNode = 4,
        kDagNode = 107,
        kWorld = 108,
        kTransform = 110,
        kShape = 248,
        kCamera = 250,
        kGeometric = 265,
        kCurve = 266,
        kNurbsCurve = 267,
        kSurface = 293,
        kNurbsSurface = 294,
        kNurbsSurfaceGeom = 295,
        kMesh = 296,
        kMeshGeom = 297,
        kPluginDependNode = 455,
        kPlugin = 456,
        kComponent = 528,
        kMeshEdgeComponent = 551,
        kMeshPolygonComponent = 552,
        kMeshVertComponent = 554,
        kData = 580,
        kMeshData = 589,
        kNurbsSurfaceData = 590,
        kPluginData = 593,
        kSingleIndexedComponent = 705,
        kDoubleIndexedComponent = 706,
        kLast = 1100
    };
};

OPENMAYA_NAMESPACE_CLOSE
