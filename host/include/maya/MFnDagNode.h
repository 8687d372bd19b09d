// Function set for nodes of the scene graph: paths, parents and children, the intermediate
// flag and the local matrix. Attached through an MDagPath it can also answer in world space.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFnDagNode : public MFnDependencyNode {
public:
    MFnDagNode();
    // Attaches to the node (no path: world-space queries fail).
    MFnDagNode(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnDagNode(const MObject& object, MStatus* ReturnStatus = nullptr);
    // Attaches through the path. A transform path whose only shape has the function set's
    // type is extended to that shape. kInvalidParameter for an invalid or unsuitable path.
    MFnDagNode(const MDagPath& object, MStatus* ReturnStatus = nullptr);
    ~MFnDagNode() override;

    MFn::Type type() const override;
    static const char* className();

    virtual MStatus setObject(const MDagPath& path);
    MStatus setObject(MObject& object) override;
    MStatus setObject(const MObject& object) override;

    // The path attached through, or a path to the attached node.
    MStatus getPath(MDagPath& path) const;
    MDagPath dagPath(MStatus* ReturnStatus = nullptr) const;
    MString fullPathName(MStatus* ReturnStatus = nullptr) const;
    MString partialPathName(MStatus* ReturnStatus = nullptr) const;

    // Whether the node is a hidden helper shape (not drawn or rendered).
    bool isIntermediateObject(MStatus* ReturnStatus = nullptr) const;
    MStatus setIntermediateObject(bool isIntermediate);

    unsigned int childCount(MStatus* ReturnStatus = nullptr) const;
    MObject child(unsigned int i, MStatus* ReturnStatus = nullptr) const;
    // One parent: the transform above, or the world for a top-level node.
    unsigned int parentCount(MStatus* ReturnStatus = nullptr) const;
    MObject parent(unsigned int i, MStatus* ReturnStatus = nullptr) const;
    // The node's own local matrix (the identity for a shape).
    MMatrix transformationMatrix(MStatus* ReturnStatus = nullptr) const;

private:
    MFnDagNode(const MFnDagNode&);
    MFnDagNode& operator=(const MFnDagNode&);
    MFnDagNode* operator&() const;

    friend struct host::FnAccess;
    MDagPath path_;
};

OPENMAYA_NAMESPACE_CLOSE
