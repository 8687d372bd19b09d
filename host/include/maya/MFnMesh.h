// Function set for polygon mesh shapes: counts, points, normals, topology, ray intersection,
// creation and copies, and colour sets. Object space is the shape's own frame; world space
// (MSpace::kWorld) needs the function set to be attached through an MDagPath and uses the
// path's inclusive matrix. Distances in centimetres.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MColor.h>
#include <maya/MColorArray.h>
#include <maya/MDagPath.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVector.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

namespace host {
struct AccelParamsAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

#define kMFnMeshTolerance 1.0e-3
#define kMFnMeshPointTolerance 1.0e-10
#define kMFnMeshInstanceUnspecified -1

class MDGModifier;
class MMeshIsectAccelParams;
class MSelectionList;

class MFnMesh : public MFnDagNode {
public:
    MFnMesh();
    // Attaches to a mesh; *ReturnStatus is kInvalidParameter for anything else.
    MFnMesh(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnMesh(const MObject& object, MStatus* ReturnStatus = nullptr);
    MFnMesh(const MDagPath& object, MStatus* ReturnStatus = nullptr);
    ~MFnMesh() override;

    MFn::Type type() const override;
    static const char* className();

    // Makes a mesh shape from object-space points, the vertex count of each polygon and their
    // vertex ids. Under a given transform the new shape is returned; with a null parent a new
    // transform is made too and returned. The function set is attached to the new shape.
    // kInvalidParameter (and a null object) for inconsistent arrays.
    MObject create(int numVertices, int numPolygons, const MFloatPointArray& vertexArray,
                   const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                   MObject parentOrOwner = MObject::kNullObj, MStatus* ReturnStatus = nullptr);
    MObject create(int numVertices, int numPolygons, const MPointArray& vertexArray,
                   const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                   MObject parentOrOwner = MObject::kNullObj, MStatus* ReturnStatus = nullptr);
    // Copies the mesh `source` (points, polygons, colour sets) into a new shape; parent and
    // result as for create.
    MObject copy(const MObject& source, MObject parentOrOwner = MObject::kNullObj,
                 MStatus* ReturnStatus = nullptr);

    int numVertices(MStatus* ReturnStatus = nullptr) const;
    int numEdges(MStatus* ReturnStatus = nullptr) const;
    int numPolygons(MStatus* ReturnStatus = nullptr) const;
    // Number of polygon corners over all polygons.
    int numFaceVertices(MStatus* ReturnStatus = nullptr) const;

    // All points, indexed by vertex id; the array is resized to numVertices().
    MStatus getPoints(MFloatPointArray& vertexArray, MSpace::Space space = MSpace::kObject) const;
    MStatus getPoints(MPointArray& vertexArray, MSpace::Space space = MSpace::kObject) const;
    // Replaces all points; kInvalidParameter and nothing changed when the array's length is
    // not numVertices().
    MStatus setPoints(MFloatPointArray& vertexArray, MSpace::Space space = MSpace::kObject);
    MStatus setPoints(MPointArray& vertexArray, MSpace::Space space = MSpace::kObject);
    // One point; kInvalidParameter for a vertex id out of range.
    MStatus setPoint(int vertexId, const MPoint& pos, MSpace::Space space = MSpace::kObject);
    MStatus getPoint(int vertexId, MPoint& pos, MSpace::Space space = MSpace::kObject) const;

    // Unit vertex normals, indexed by vertex id: the adjacent face normals averaged, weighted
    // by the face corner angle when angleWeighted. World space uses the inverse transpose.
    MStatus getVertexNormals(bool angleWeighted, MFloatVectorArray& normals,
                             MSpace::Space space = MSpace::kObject) const;
    MStatus getVertexNormal(int vertexId, bool angleWeighted, MVector& normal,
                            MSpace::Space space = MSpace::kObject) const;
    // The unweighted average.
    MStatus getVertexNormal(int vertexId, MVector& normal,
                            MSpace::Space space = MSpace::kObject) const;
    MStatus getPolygonNormal(int polygonId, MVector& normal,
                             MSpace::Space space = MSpace::kObject) const;

    // Vertex ids of a polygon in winding order.
    MStatus getPolygonVertices(int polygonId, MIntArray& vertexList) const;
    int polygonVertexCount(int polygonId, MStatus* ReturnStatus = nullptr) const;
    // The two end vertices of an edge.
    MStatus getEdgeVertices(int edgeId, int2& vertexList) const;
    // The vertex count of each polygon and all polygons' vertex ids.
    MStatus getVertices(MIntArray& vertexCount, MIntArray& vertexList) const;
    // Tells the host that the mesh changed; nothing to do here.
    MStatus updateSurface();

    // Ray queries. The ray is raySource + param * rayDirection in `space`; hits come back in
    // the same space with the same params. Only params in [0, maxParam] count, or
    // |param| <= maxParam with testBothDirections. faceIds (with triIds: pairs of polygon and
    // local triangle) restrict the faces. accelParams asks for a cached grid accelerator.
    // They return whether there was a hit; a miss leaves the outputs unchanged.
    bool closestIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                             const MIntArray* faceIds, const MIntArray* triIds, bool idsSorted,
                             MSpace::Space space, float maxParam, bool testBothDirections,
                             MMeshIsectAccelParams* accelParams, MFloatPoint& hitPoint,
                             float* hitRayParam, int* hitFace, int* hitTriangle, float* hitBary1,
                             float* hitBary2, float tolerance = 1e-6,
                             MStatus* ReturnStatus = nullptr);
    bool anyIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                         const MIntArray* faceIds, const MIntArray* triIds, bool idsSorted,
                         MSpace::Space space, float maxParam, bool testBothDirections,
                         MMeshIsectAccelParams* accelParams, MFloatPoint& hitPoint,
                         float* hitRayParam, int* hitFace, int* hitTriangle, float* hitBary1,
                         float* hitBary2, float tolerance = 1e-6, MStatus* ReturnStatus = nullptr);
    // Every crossing, sorted by param when sortHits; the arrays are cleared and filled in
    // parallel.
    bool allIntersections(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                          const MIntArray* faceIds, const MIntArray* triIds, bool idsSorted,
                          MSpace::Space space, float maxParam, bool testBothDirections,
                          MMeshIsectAccelParams* accelParams, bool sortHits,
                          MFloatPointArray& hitPoints, MFloatArray* hitRayParams,
                          MIntArray* hitFaces, MIntArray* hitTriangles, MFloatArray* hitBary1,
                          MFloatArray* hitBary2, float tolerance = 1e-6,
                          MStatus* ReturnStatus = nullptr);

    // Accelerator parameters: a grid of given divisions, or of automatic size.
    static MMeshIsectAccelParams uniformGridParams(int xDiv, int yDiv, int zDiv);
    static MMeshIsectAccelParams autoUniformGridParams();
    // Sorts face ids ascending, keeping triangle ids paired with them.
    MStatus sortIntersectionFaceTriIds(MIntArray* faceIds, MIntArray* triIds);
    // Releases the accelerator cached by earlier queries.
    MStatus freeCachedIntersectionAccelerator();
    // A description of the cached accelerator; empty when none.
    MString cachedIntersectionAcceleratorInfo(MStatus* ReturnStatus = nullptr);
    // A description of every cached accelerator of the scene.
    static MString globalIntersectionAcceleratorsInfo();
    static void clearGlobalIntersectionAcceleratorInfo();

    // Colour sets: named per-vertex colours with one current set.
    int numColorSets(MStatus* ReturnStatus = nullptr) const;
    // "" when the mesh has no colour set.
    MString currentColorSetName(int instance = kMFnMeshInstanceUnspecified,
                                MStatus* ReturnStatus = nullptr) const;
    MString currentColorSetName(MStatus* ReturnStatus) const;
    // Names in creation order.
    MStatus getColorSetNames(MStringArray& setNames) const;
    // kInvalidParameter when there is no set of that name.
    MStatus setCurrentColorSetName(const MString& setName, MDGModifier* modifier = nullptr,
                                   MSelectionList* currentSelection = nullptr);
    // A new empty set; it becomes current when the mesh had none. kInvalidParameter when the
    // name is empty or taken.
    MStatus createColorSetWithName(const MString& colorSetName, MDGModifier* modifier = nullptr,
                                   MIntArray* instances = nullptr);
    MStatus deleteColorSet(const MString& colorSetName, MDGModifier* modifier = nullptr,
                           MSelectionList* currentSelection = nullptr);
    // One colour per vertex from the named (or current) set; vertices without a colour get
    // *defaultUnsetColor, or (-1, -1, -1, -1). kInvalidParameter for an unknown set.
    MStatus getVertexColors(MColorArray& colors, const MString* colorSet = nullptr,
                            const MColor* defaultUnsetColor = nullptr);
    // Writes the current set; kInvalidParameter without one or for an id out of range.
    MStatus setVertexColor(MColor& color, int vertexId, MDGModifier* modifier = nullptr);
    MStatus setVertexColors(MColorArray& colors, MIntArray& vertexList,
                            MDGModifier* modifier = nullptr);

private:
    MFnMesh(const MFnMesh&);
    MFnMesh& operator=(const MFnMesh&);
    MFnMesh* operator&() const;
};

// How ray queries are accelerated; made by MFnMesh::uniformGridParams and
// autoUniformGridParams.
class MMeshIsectAccelParams {
public:
    MMeshIsectAccelParams() : type(0), xDiv(0), yDiv(0), zDiv(0), verbose(false) {}

private:
    friend class MFnMesh;
    friend struct host::AccelParamsAccess;
    int type;
    int xDiv;
    int yDiv;
    int zDiv;
    bool verbose;
};

OPENMAYA_NAMESPACE_CLOSE
