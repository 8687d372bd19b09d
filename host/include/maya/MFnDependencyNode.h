// Function set for any node: its name, type name and attributes (plugs).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFnDependencyNode : public MFnBase {
public:
    MFnDependencyNode();
    // Attaches to `object`; *ReturnStatus is kInvalidParameter when it is not a node.
    MFnDependencyNode(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnDependencyNode(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnDependencyNode() override;

    MFn::Type type() const override;
    static const char* className();

    // The node's name without a path; empty when not attached.
    MString name(MStatus* ReturnStatus = nullptr) const;
    // Renames the node; a name already in use gets a number appended. Returns the new name.
    MString setName(const MString& name, bool createNamespace = false,
                    MStatus* ReturnStatus = nullptr);
    MString setName(const MString& name, MStatus* ReturnStatus);
    // The host's node type name: "transform", "mesh", "camera", "nurbsSurface".
    MString typeName(MStatus* ReturnStatus = nullptr) const;

    // The plug of an attribute given by long or short name, or by attribute object; a null
    // plug and kInvalidParameter when the node has no such attribute.
    MPlug findPlug(const MString& attrName, bool wantNetworkedPlug,
                   MStatus* ReturnStatus = nullptr) const;
    MPlug findPlug(const MObject& attr, bool wantNetworkedPlug,
                   MStatus* ReturnStatus = nullptr) const;
    // Deprecated forms of the above, with wantNetworkedPlug false.
    [[deprecated("pass wantNetworkedPlug")]] MPlug findPlug(const MString& attrName,
                                                            MStatus* ReturnStatus = nullptr) const;
    [[deprecated("pass wantNetworkedPlug")]] MPlug findPlug(const MObject& attr,
                                                            MStatus* ReturnStatus = nullptr) const;

private:
    MFnDependencyNode(const MFnDependencyNode&);
    MFnDependencyNode& operator=(const MFnDependencyNode&);
    MFnDependencyNode* operator&() const;
};

OPENMAYA_NAMESPACE_CLOSE
