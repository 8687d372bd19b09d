// Iterates the polygons of a mesh, all of them in id order or those of a polygon component in
// ascending order. World-space queries need the iterator to be made from an MDagPath.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <memory>

namespace host::scene {
class MeshCursor;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MItMeshPolygon {
public:
    // *ReturnStatus is kInvalidParameter when the object is not a mesh.
    MItMeshPolygon(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshPolygon(const MDagPath& polyObject, MObject& component = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);
    virtual ~MItMeshPolygon();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    MStatus reset(const MObject& polyObject);
    MStatus reset(const MDagPath& polyObject, MObject& component = MObject::kNullObj);
    unsigned int count(MStatus* ReturnStatus = nullptr);

    // The current polygon id.
    unsigned int index(MStatus* ReturnStatus = nullptr);
    // Jumps to polygon `index`; prevIndex gets the previous polygon id. kInvalidParameter for
    // an id out of range.
    MStatus setIndex(int index, int& prevIndex);

    // Vertex ids in winding order (cleared and filled).
    MStatus getVertices(MIntArray& vertices);
    // The vertex id of corner `index`.
    unsigned int vertexIndex(int index, MStatus* ReturnStatus = nullptr);
    unsigned int polygonVertexCount(MStatus* ReturnStatus = nullptr);
    // Edge ids in winding order: edge i joins corner i to corner i + 1.
    MStatus getEdges(MIntArray& edges);
    // The position of corner `index`, all corner positions, and their average.
    MPoint point(int index, MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getPoints(MPointArray& pointArray, MSpace::Space space = MSpace::kObject);
    MPoint center(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    // The unit polygon normal.
    MStatus getNormal(MVector& normal, MSpace::Space space = MSpace::kObject) const;
    // True when one of the polygon's edges is a border edge.
    bool onBoundary(MStatus* ReturnStatus = nullptr);
    // Vertices joined by an edge to the polygon's vertices but not on it, ascending.
    MStatus getConnectedVertices(MIntArray& vertexList);
    // Polygons sharing an edge with this one, ascending.
    MStatus getConnectedFaces(MIntArray& faceList);

    static const char* className();

private:
    MItMeshPolygon(const MItMeshPolygon&) = delete;
    MItMeshPolygon& operator=(const MItMeshPolygon&) = delete;

    std::unique_ptr<host::scene::MeshCursor> cursor_;  // the target and the position in it
};

OPENMAYA_NAMESPACE_CLOSE
