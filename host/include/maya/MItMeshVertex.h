// Iterates the vertices of a mesh, all of them in id order or those of a vertex component in
// ascending order. World-space queries need the iterator to be made from an MDagPath.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <memory>

namespace host::scene {
class MeshCursor;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MItMeshVertex {
public:
    // *ReturnStatus is kInvalidParameter when the object is not a mesh (the iterator is then
    // done at once).
    MItMeshVertex(MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshVertex(const MDagPath& polyObject, MObject& component = MObject::kNullObj,
                  MStatus* ReturnStatus = nullptr);
    virtual ~MItMeshVertex();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    MStatus reset(MObject& polyObject);
    MStatus reset(const MDagPath& polyObject, MObject& component = MObject::kNullObj);
    // Number of vertices visited: the component's elements, or the mesh's vertices.
    int count(MStatus* ReturnStatus = nullptr);

    // The current vertex id.
    int index(MStatus* ReturnStatus = nullptr);
    MPoint position(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus setPosition(const MPoint& point, MSpace::Space space = MSpace::kObject);
    // Jumps to vertex `index` (whole-mesh iteration); prevIndex gets the previous vertex id.
    // kInvalidParameter for an id out of range.
    MStatus setIndex(int index, int& prevIndex);

    // Neighbours of the current vertex; the arrays are cleared and filled in ascending order
    // of the connecting edge (vertices, edges) or of the face id (faces).
    MStatus getConnectedVertices(MIntArray& vertexList);
    MStatus getConnectedFaces(MIntArray& faceList);
    MStatus getConnectedEdges(MIntArray& edgeList);
    MStatus numConnectedEdges(int& edgeCount) const;
    MStatus numConnectedFaces(int& faceCount) const;
    // True when the vertex lies on a border edge.
    bool onBoundary(MStatus* ReturnStatus = nullptr);
    // The angle-weighted vertex normal, or the normal of one adjacent face.
    MStatus getNormal(MVector& normal, MSpace::Space space = MSpace::kObject);
    MStatus getNormal(MVector& normal, int faceIndex, MSpace::Space space = MSpace::kObject);

    static const char* className();

private:
    MItMeshVertex(const MItMeshVertex&) = delete;
    MItMeshVertex& operator=(const MItMeshVertex&) = delete;

    std::unique_ptr<host::scene::MeshCursor> cursor_;  // the target and the position in it
};

OPENMAYA_NAMESPACE_CLOSE
