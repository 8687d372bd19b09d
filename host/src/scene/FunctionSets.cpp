// MFnBase, MFnDependencyNode and MFnDagNode.
#include <maya/MFnBase.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>

#include "Access.h"
#include "SceneGraph.h"
#include "Status.h"

using host::FnAccess;
using host::scene::Node;
using host::scene::report;

namespace {

// The living node the function set is attached to, or nullptr.
Node* attachedNode(const MFnBase& fn) {
    return host::scene::liveNodeOf(FnAccess::object(fn));
}

// The attached node with a status: kInvalidParameter when there is none.
Node* attachedNode(const MFnBase& fn, MStatus* status) {
    Node* node = attachedNode(fn);
    report(status, node ? MS::kSuccess : MS::kInvalidParameter);
    return node;
}

// The path the function set answers for: the one it was attached through, else a path to
// its node.
MDagPath pathOf(const MFnDagNode& fn) {
    const MDagPath& attached = FnAccess::path(fn);
    if (attached.length() > 0) return attached;
    return MDagPath::getAPathTo(FnAccess::object(fn));
}

}  // namespace

MFnBase::MFnBase() = default;
MFnBase::~MFnBase() = default;

MFn::Type MFnBase::type() const {
    return MFn::kBase;
}

bool MFnBase::hasObj(MFn::Type type) const {
    return object_.hasFn(type);
}

bool MFnBase::hasObj(const MObject& object) const {
    return object.hasFn(type());
}

MObject MFnBase::object(MStatus* ReturnStatus) const {
    report(ReturnStatus, object_.isNull() ? MS::kInvalidParameter : MS::kSuccess);
    return object_;
}

MStatus MFnBase::setObject(MObject& object) {
    return setObject(static_cast<const MObject&>(object));
}

MStatus MFnBase::setObject(const MObject& object) {
    const Node* node = host::scene::nodeOf(object);
    if (!object.hasFn(type()) || (node && !node->alive)) {
        object_ = MObject();
        return MS::kInvalidParameter;
    }
    object_ = object;
    return MS::kSuccess;
}

const char* MFnBase::className() {
    return "MFnBase";
}

MFnDependencyNode::MFnDependencyNode() = default;

MFnDependencyNode::MFnDependencyNode(MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnDependencyNode::MFnDependencyNode(const MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnDependencyNode::~MFnDependencyNode() = default;

MFn::Type MFnDependencyNode::type() const {
    return MFn::kDependencyNode;
}

const char* MFnDependencyNode::className() {
    return "MFnDependencyNode";
}

MString MFnDependencyNode::name(MStatus* ReturnStatus) const {
    const Node* node = attachedNode(*this, ReturnStatus);
    return MString(node ? node->name.c_str() : "");
}

MString MFnDependencyNode::setName(const MString& name, bool /*createNamespace*/,
                                   MStatus* ReturnStatus) {
    return setName(name, ReturnStatus);
}

MString MFnDependencyNode::setName(const MString& name, MStatus* ReturnStatus) {
    Node* node = attachedNode(*this);
    if (!node || name.length() == 0) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MString();
    }
    report(ReturnStatus, MS::kSuccess);
    return MString(host::scene::Scene::get().rename(*node, name.asChar()).c_str());
}

MString MFnDependencyNode::typeName(MStatus* ReturnStatus) const {
    const Node* node = attachedNode(*this, ReturnStatus);
    return MString(node ? node->nodeType() : "");
}

MPlug MFnDependencyNode::findPlug(const MString& attrName, bool /*wantNetworkedPlug*/,
                                  MStatus* ReturnStatus) const {
    const Node* node = attachedNode(*this);
    const host::scene::AttributeInfo* info =
        node ? node->findAttribute(attrName.asChar()) : nullptr;
    if (!info) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MPlug();
    }
    report(ReturnStatus, MS::kSuccess);
    return host::PlugAccess::make(FnAccess::object(*this), info->longName);
}

MPlug MFnDependencyNode::findPlug(const MObject& attr, bool wantNetworkedPlug,
                                  MStatus* ReturnStatus) const {
    const auto* attribute =
        dynamic_cast<const host::scene::AttributeData*>(host::ObjectAccess::data(attr).get());
    if (!attribute) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MPlug();
    }
    return findPlug(MString(attribute->info.longName), wantNetworkedPlug, ReturnStatus);
}

MPlug MFnDependencyNode::findPlug(const MString& attrName, MStatus* ReturnStatus) const {
    return findPlug(attrName, false, ReturnStatus);
}

MPlug MFnDependencyNode::findPlug(const MObject& attr, MStatus* ReturnStatus) const {
    return findPlug(attr, false, ReturnStatus);
}

MFnDagNode::MFnDagNode() = default;

MFnDagNode::MFnDagNode(MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnDagNode::MFnDagNode(const MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnDagNode::MFnDagNode(const MDagPath& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnDagNode::~MFnDagNode() = default;

MFn::Type MFnDagNode::type() const {
    return MFn::kDagNode;
}

const char* MFnDagNode::className() {
    return "MFnDagNode";
}

MStatus MFnDagNode::setObject(const MDagPath& path) {
    MDagPath target = path;
    if (target.isValid() && !target.hasFn(type())) {
        // A transform path stands for its shape when that shape suits the function set.
        MDagPath shape = target;
        if (shape.extendToShape() && shape.hasFn(type())) target = shape;
    }
    if (!target.isValid() || !target.hasFn(type())) {
        FnAccess::setObject(*this, MObject());
        path_ = MDagPath();
        return MS::kInvalidParameter;
    }
    FnAccess::setObject(*this, target.node());
    path_ = target;
    return MS::kSuccess;
}

MStatus MFnDagNode::setObject(MObject& object) {
    return setObject(static_cast<const MObject&>(object));
}

MStatus MFnDagNode::setObject(const MObject& object) {
    path_ = MDagPath();
    return MFnDependencyNode::setObject(object);
}

MStatus MFnDagNode::getPath(MDagPath& path) const {
    if (!attachedNode(*this)) return MS::kInvalidParameter;
    path = pathOf(*this);
    return MS::kSuccess;
}

MDagPath MFnDagNode::dagPath(MStatus* ReturnStatus) const {
    MDagPath path;
    report(ReturnStatus, getPath(path));
    return path;
}

MString MFnDagNode::fullPathName(MStatus* ReturnStatus) const {
    return dagPath(ReturnStatus).fullPathName();
}

MString MFnDagNode::partialPathName(MStatus* ReturnStatus) const {
    return dagPath(ReturnStatus).partialPathName();
}

bool MFnDagNode::isIntermediateObject(MStatus* ReturnStatus) const {
    const auto* shape =
        dynamic_cast<const host::scene::ShapeNode*>(attachedNode(*this, ReturnStatus));
    return shape && shape->intermediateObject;
}

MStatus MFnDagNode::setIntermediateObject(bool isIntermediate) {
    Node* node = attachedNode(*this);
    if (!node) return MS::kInvalidParameter;
    return node->writeAttribute("intermediateObject", isIntermediate ? 1.0 : 0.0)
               ? MS::kSuccess
               : MS::kInvalidParameter;
}

unsigned int MFnDagNode::childCount(MStatus* ReturnStatus) const {
    const Node* node = attachedNode(*this, ReturnStatus);
    return node ? static_cast<unsigned int>(node->children.size()) : 0u;
}

MObject MFnDagNode::child(unsigned int i, MStatus* ReturnStatus) const {
    const Node* node = attachedNode(*this);
    if (!node || i >= node->children.size()) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    report(ReturnStatus, MS::kSuccess);
    return node->children[i]->handle();
}

unsigned int MFnDagNode::parentCount(MStatus* ReturnStatus) const {
    return attachedNode(*this, ReturnStatus) ? 1u : 0u;
}

MObject MFnDagNode::parent(unsigned int i, MStatus* ReturnStatus) const {
    Node* node = attachedNode(*this);
    if (!node || i != 0) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    report(ReturnStatus, MS::kSuccess);
    return node->parent ? node->parent->handle() : host::scene::worldHandle();
}

MMatrix MFnDagNode::transformationMatrix(MStatus* ReturnStatus) const {
    const Node* node = attachedNode(*this, ReturnStatus);
    return node ? node->localMatrix() : MMatrix();
}
