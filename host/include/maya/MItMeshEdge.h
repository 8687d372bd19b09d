// Iterates the edges of a mesh, all of them in id order or those of an edge component in
// ascending order. World-space queries need the iterator to be made from an MDagPath.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <memory>

namespace host::scene {
class MeshCursor;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MItMeshEdge {
public:
    // *ReturnStatus is kInvalidParameter when the object is not a mesh.
    MItMeshEdge(MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshEdge(MObject& polyObject, MObject& component, MStatus* ReturnStatus = nullptr);
    MItMeshEdge(const MDagPath& polyObject, MObject& component = MObject::kNullObj,
                MStatus* ReturnStatus = nullptr);
    virtual ~MItMeshEdge();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    MStatus reset(MObject& polyObject, MObject& component = MObject::kNullObj);
    MStatus reset(const MDagPath& polyObject, MObject& component = MObject::kNullObj);
    int count(MStatus* ReturnStatus = nullptr);

    // The current edge id.
    int index(MStatus* ReturnStatus = nullptr) const;
    // The vertex id of end 0 or 1 of the current edge; -1 and kInvalidParameter otherwise.
    int index(int index, MStatus* ReturnStatus = nullptr);
    // The position of end 0 or 1.
    MPoint point(int index, MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    // The midpoint of the edge.
    MPoint center(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getLength(double& length, MSpace::Space space = MSpace::kObject);
    // Jumps to edge `index`; prevIndex gets the previous edge id. kInvalidParameter for an id
    // out of range.
    MStatus setIndex(int index, int& prevIndex);

    // True when only one face uses the edge.
    bool onBoundary(MStatus* ReturnStatus = nullptr);
    // Faces using the edge, and edges sharing an end with it; both return the count.
    int getConnectedFaces(MIntArray& faceList, MStatus* ReturnStatus = nullptr) const;
    int getConnectedEdges(MIntArray& edgeList, MStatus* ReturnStatus = nullptr) const;

    static const char* className();

private:
    MItMeshEdge(const MItMeshEdge&) = delete;
    MItMeshEdge& operator=(const MItMeshEdge&) = delete;

    std::unique_ptr<host::scene::MeshCursor> cursor_;  // the target and the position in it
};

OPENMAYA_NAMESPACE_CLOSE
