// The type tags of host objects. An object "has" a function-set type when it is that type or
// derives from it (a mesh shape has kMesh, kShape, kDagNode and kDependencyNode).
#pragma once

class MFn {
public:
    // Only names are part of the contract; the numbers may differ between host versions.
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
        kMeshEdgeComponent = 544,
        kMeshPolygonComponent = 545,
        kMeshVertComponent = 547,
        kData = 580,
        kMeshData = 589,
        kNurbsSurfaceData = 590,
        kPluginData = 593,
        kSingleIndexedComponent = 705,
        kDoubleIndexedComponent = 706,
        kLast = 1100
    };
};
