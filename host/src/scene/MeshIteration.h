// What a mesh iterator walks: a mesh, the path it was reached by (for world space), and either
// every element or the ids of a component.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>

#include <vector>

#include "SceneGraph.h"

namespace host::scene {

enum class MeshElement { Vertex, Edge, Polygon };

struct IterationTarget {
    MObject mesh;
    MDagPath path;
    std::vector<int> elements;  // the component's ids within range; unused for whole meshes
    bool wholeMesh = true;
};

// Resolves a mesh (given as a node or as a path, a transform path standing for its only shape)
// and an optional component of the matching type. kInvalidParameter when the object is not a
// living mesh or the component is of another type.
MStatus resolveIteration(const MObject& object, const MDagPath* path, const MObject& component,
                         MeshElement kind, IterationTarget& target);

// Number of elements of that kind in the mesh.
int elementCount(const geometry::PolyMesh& mesh, MeshElement kind);

}  // namespace host::scene
