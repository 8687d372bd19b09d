// A path from the world down to a node of the scene graph: the nodes passed on the way, top
// first. A path is a value; it becomes invalid when a node on it is deleted.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MFn.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <vector>

namespace host {
struct DagPathAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MDagPathArray;

class MDagPath {
public:
    // An empty, invalid path.
    MDagPath();
    MDagPath(const MDagPath& src);
    ~MDagPath();
    MDagPath& operator=(const MDagPath& src);
    MStatus set(const MDagPath& src);

    // A path to a DAG node; kInvalidParameter for a null, dead or non-DAG object.
    static MStatus getAPathTo(const MObject& node, MDagPath& path);
    static MDagPath getAPathTo(const MObject& node, MStatus* ReturnStatus = nullptr);
    // Every path to the node (one: nodes are not instanced).
    static MStatus getAllPathsTo(const MObject& node, MDagPathArray& allPaths);

    // Type tests of the last node; false / kInvalid for an invalid path.
    bool hasFn(MFn::Type type, MStatus* ReturnStatus = nullptr) const;
    MFn::Type apiType(MStatus* ReturnStatus = nullptr) const;
    // True when the path is not empty, every node on it is alive and each is the parent of the
    // next.
    bool isValid(MStatus* ReturnStatus = nullptr) const;
    // The last node; null for an empty path.
    MObject node(MStatus* ReturnStatus = nullptr) const;
    // The lowest transform on the path (the last node when it is one).
    MObject transform(MStatus* ReturnStatus = nullptr) const;
    // Number of nodes, the world not counted.
    unsigned int length(MStatus* ReturnStatus = nullptr) const;

    // A path ending in a shape stays; one ending in a transform with exactly one shape
    // directly below (intermediate shapes counted) gets that shape. kFailure otherwise, and
    // the path is unchanged.
    MStatus extendToShape();
    // Appends the index-th shape directly below the last node; kInvalidParameter when there
    // is no such shape.
    MStatus extendToShapeDirectlyBelow(unsigned int index);
    // Number of shapes directly below the last node, intermediate ones included.
    MStatus numberOfShapesDirectlyBelow(unsigned int& num) const;
    // Appends a child of the last node (a top-level node for an empty path).
    MStatus push(const MObject& child);
    // Removes the last `num` nodes; kInvalidParameter when the path is shorter.
    MStatus pop(unsigned int num = 1);
    // Children of the last node.
    unsigned int childCount(MStatus* ReturnStatus = nullptr) const;
    MObject child(unsigned int i, MStatus* ReturnStatus = nullptr) const;

    // Object-to-world matrix: the product of every node's local matrix, last node first
    // (row-vector convention). The exclusive forms leave out the last node.
    MMatrix inclusiveMatrix(MStatus* ReturnStatus = nullptr) const;
    MMatrix exclusiveMatrix(MStatus* ReturnStatus = nullptr) const;
    MMatrix inclusiveMatrixInverse(MStatus* ReturnStatus = nullptr) const;
    MMatrix exclusiveMatrixInverse(MStatus* ReturnStatus = nullptr) const;

    // True when both paths pass the same nodes.
    bool operator==(const MDagPath& other) const;

    // "|pPlane1|pPlaneShape1"; empty for an empty path.
    MString fullPathName(MStatus* ReturnStatus = nullptr) const;
    // The shortest name that identifies the last node (node names are unique: its name).
    MString partialPathName(MStatus* ReturnStatus = nullptr) const;

    // Instancing queries: every node has exactly one path.
    unsigned int pathCount(MStatus* ReturnStatus = nullptr) const;
    MStatus getPath(MDagPath& path, unsigned int i = 0) const;
    bool isInstanced(MStatus* ReturnStatus = nullptr) const;
    unsigned int instanceNumber(MStatus* ReturnStatus = nullptr) const;
    // True when every node on the path is visible (and no shape is an intermediate object).
    bool isVisible(MStatus* ReturnStatus = nullptr) const;
    bool isTemplated(MStatus* ReturnStatus = nullptr) const;

    static const char* className();

private:
    friend struct host::DagPathAccess;
    std::vector<MObject> nodes_;
};

OPENMAYA_NAMESPACE_CLOSE
