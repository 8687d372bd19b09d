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

// Where a mesh iterator stands: its target and a position among the elements visited. The
// vertex, edge and polygon iterators share it and differ only in the element kind.
class MeshCursor {
public:
    explicit MeshCursor(MeshElement kind);

    // Starts over on a mesh node, or on the mesh a path leads to, with an optional component.
    // The status of resolveIteration; on failure the cursor is done at once.
    MStatus start(const MObject& mesh, const MObject& component);
    MStatus start(const MDagPath& path, const MObject& component);

    // True past the last element, or once the mesh has been deleted.
    bool isDone() const;
    // Steps to the next element; stays put past the last one.
    void next();
    // Back to the first element of the same target.
    void rewind();
    // Number of elements visited: the component's, or the mesh's at start; 0 after a failure.
    int count() const;
    // The element id at the position; valid only while !isDone().
    int current() const;
    // Moves to element `id`; prevId gets the element id it stood on (-1 past the end).
    // kInvalidParameter for an id outside the mesh or, with a component, not in it.
    MStatus moveTo(int id, int& prevId);

    // The living mesh, or nullptr once it has been deleted (or was never found).
    MeshNode* mesh() const;
    // The path to the mesh shape; empty when the cursor was started on a node.
    const MDagPath& path() const;

private:
    MStatus begin(const MObject& mesh, const MDagPath* path, const MObject& component);

    MeshElement kind_;
    IterationTarget target_;
    // The mesh of target_.mesh, found once: the handle keeps the node's memory, so only its
    // liveness needs checking on each use.
    MeshNode* node_ = nullptr;
    int position_ = 0;
    int end_ = 0;
};

}  // namespace host::scene
