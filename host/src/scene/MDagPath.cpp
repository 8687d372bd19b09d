#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>

#include "Access.h"
#include "SceneGraph.h"
#include "Status.h"

using host::scene::Node;
using host::scene::report;

namespace {

// The shapes directly below a node, in child order.
std::vector<Node*> shapesBelow(const Node& node) {
    std::vector<Node*> shapes;
    for (const auto& child : node.children) {
        if (child->alive && child->isShape()) shapes.push_back(child.get());
    }
    return shapes;
}

// The nodes of a valid path, top first; empty when the path is not valid.
std::vector<Node*> validNodes(const std::vector<MObject>& handles) {
    std::vector<Node*> nodes;
    nodes.reserve(handles.size());
    for (const MObject& handle : handles) {
        Node* node = host::scene::liveNodeOf(handle);
        const Node* expectedParent = nodes.empty() ? nullptr : nodes.back();
        if (!node || node->parent != expectedParent) return {};
        nodes.push_back(node);
    }
    return nodes;
}

MMatrix productOf(const std::vector<Node*>& nodes, size_t count) {
    MMatrix matrix;
    // Row vectors: the lowest node's matrix applies first, so it stands leftmost.
    for (size_t i = count; i-- > 0;) matrix *= nodes[i]->localMatrix();
    return matrix;
}

}  // namespace

MDagPath::MDagPath() = default;
MDagPath::MDagPath(const MDagPath& src) = default;
MDagPath::~MDagPath() = default;
MDagPath& MDagPath::operator=(const MDagPath& src) = default;

MStatus MDagPath::set(const MDagPath& src) {
    nodes_ = src.nodes_;
    return MS::kSuccess;
}

MStatus MDagPath::getAPathTo(const MObject& node, MDagPath& path) {
    Node* target = host::scene::liveNodeOf(node);
    if (!target) return MS::kInvalidParameter;
    std::vector<MObject> nodes;
    for (Node* each = target; each; each = each->parent) nodes.push_back(each->handle());
    path.nodes_.assign(nodes.rbegin(), nodes.rend());
    return MS::kSuccess;
}

MDagPath MDagPath::getAPathTo(const MObject& node, MStatus* ReturnStatus) {
    MDagPath path;
    report(ReturnStatus, getAPathTo(node, path));
    return path;
}

MStatus MDagPath::getAllPathsTo(const MObject& node, MDagPathArray& allPaths) {
    allPaths.clear();
    MDagPath path;
    const MStatus status = getAPathTo(node, path);
    if (status) allPaths.append(path);
    return status;
}

bool MDagPath::hasFn(MFn::Type type, MStatus* ReturnStatus) const {
    if (!isValid(ReturnStatus)) return false;
    return nodes_.back().hasFn(type);
}

MFn::Type MDagPath::apiType(MStatus* ReturnStatus) const {
    if (!isValid(ReturnStatus)) return MFn::kInvalid;
    return nodes_.back().apiType();
}

bool MDagPath::isValid(MStatus* ReturnStatus) const {
    const bool valid = !nodes_.empty() && !validNodes(nodes_).empty();
    report(ReturnStatus, valid ? MS::kSuccess : MS::kInvalidParameter);
    return valid;
}

MObject MDagPath::node(MStatus* ReturnStatus) const {
    if (nodes_.empty()) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    report(ReturnStatus, MS::kSuccess);
    return nodes_.back();
}

MObject MDagPath::transform(MStatus* ReturnStatus) const {
    for (size_t i = nodes_.size(); i-- > 0;) {
        if (nodes_[i].hasFn(MFn::kTransform)) {
            report(ReturnStatus, MS::kSuccess);
            return nodes_[i];
        }
    }
    report(ReturnStatus, MS::kInvalidParameter);
    return MObject();
}

unsigned int MDagPath::length(MStatus* ReturnStatus) const {
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(nodes_.size());
}

MStatus MDagPath::extendToShape() {
    const std::vector<Node*> nodes = validNodes(nodes_);
    if (nodes.empty()) return MS::kInvalidParameter;
    if (nodes.back()->isShape()) return MS::kSuccess;
    const std::vector<Node*> shapes = shapesBelow(*nodes.back());
    if (shapes.size() != 1) return MS::kFailure;
    nodes_.push_back(shapes.front()->handle());
    return MS::kSuccess;
}

MStatus MDagPath::extendToShapeDirectlyBelow(unsigned int index) {
    const std::vector<Node*> nodes = validNodes(nodes_);
    if (nodes.empty()) return MS::kInvalidParameter;
    const std::vector<Node*> shapes = shapesBelow(*nodes.back());
    if (index >= shapes.size()) return MS::kInvalidParameter;
    nodes_.push_back(shapes[index]->handle());
    return MS::kSuccess;
}

MStatus MDagPath::numberOfShapesDirectlyBelow(unsigned int& num) const {
    const std::vector<Node*> nodes = validNodes(nodes_);
    if (nodes.empty()) return MS::kInvalidParameter;
    num = static_cast<unsigned int>(shapesBelow(*nodes.back()).size());
    return MS::kSuccess;
}

MStatus MDagPath::push(const MObject& child) {
    Node* node = host::scene::liveNodeOf(child);
    if (!node) return MS::kInvalidParameter;
    if (nodes_.empty()) {
        if (node->parent) return MS::kInvalidParameter;
    } else if (!node->parent || host::scene::liveNodeOf(nodes_.back()) != node->parent) {
        return MS::kInvalidParameter;
    }
    nodes_.push_back(child);
    return MS::kSuccess;
}

MStatus MDagPath::pop(unsigned int num) {
    if (num > nodes_.size()) return MS::kInvalidParameter;
    nodes_.resize(nodes_.size() - num);
    return MS::kSuccess;
}

unsigned int MDagPath::childCount(MStatus* ReturnStatus) const {
    const std::vector<Node*> nodes = validNodes(nodes_);
    if (nodes.empty()) {
        report(ReturnStatus, MS::kInvalidParameter);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(nodes.back()->children.size());
}

MObject MDagPath::child(unsigned int i, MStatus* ReturnStatus) const {
    const std::vector<Node*> nodes = validNodes(nodes_);
    if (nodes.empty() || i >= nodes.back()->children.size()) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    report(ReturnStatus, MS::kSuccess);
    return nodes.back()->children[i]->handle();
}

MMatrix MDagPath::inclusiveMatrix(MStatus* ReturnStatus) const {
    const std::vector<Node*> nodes = validNodes(nodes_);
    report(ReturnStatus, nodes.empty() ? MS::kInvalidParameter : MS::kSuccess);
    return productOf(nodes, nodes.size());
}

MMatrix MDagPath::exclusiveMatrix(MStatus* ReturnStatus) const {
    const std::vector<Node*> nodes = validNodes(nodes_);
    report(ReturnStatus, nodes.empty() ? MS::kInvalidParameter : MS::kSuccess);
    return productOf(nodes, nodes.empty() ? 0 : nodes.size() - 1);
}

MMatrix MDagPath::inclusiveMatrixInverse(MStatus* ReturnStatus) const {
    return inclusiveMatrix(ReturnStatus).inverse();
}

MMatrix MDagPath::exclusiveMatrixInverse(MStatus* ReturnStatus) const {
    return exclusiveMatrix(ReturnStatus).inverse();
}

bool MDagPath::operator==(const MDagPath& other) const {
    return nodes_ == other.nodes_;
}

MString MDagPath::fullPathName(MStatus* ReturnStatus) const {
    std::string path;
    for (const MObject& handle : nodes_) {
        const Node* node = host::scene::nodeOf(handle);
        path += "|" + (node ? node->name : std::string());
    }
    report(ReturnStatus, isValid() ? MS::kSuccess : MS::kInvalidParameter);
    return MString(path.c_str());
}

MString MDagPath::partialPathName(MStatus* ReturnStatus) const {
    const Node* node = nodes_.empty() ? nullptr : host::scene::nodeOf(nodes_.back());
    report(ReturnStatus, isValid() ? MS::kSuccess : MS::kInvalidParameter);
    return MString(node ? node->name.c_str() : "");
}

unsigned int MDagPath::pathCount(MStatus* ReturnStatus) const {
    const bool valid = isValid(ReturnStatus);
    return valid ? 1u : 0u;
}

MStatus MDagPath::getPath(MDagPath& path, unsigned int i) const {
    if (i != 0 || !isValid()) return MS::kInvalidParameter;
    path = *this;
    return MS::kSuccess;
}

bool MDagPath::isInstanced(MStatus* ReturnStatus) const {
    isValid(ReturnStatus);
    return false;
}

unsigned int MDagPath::instanceNumber(MStatus* ReturnStatus) const {
    isValid(ReturnStatus);
    return 0;
}

bool MDagPath::isVisible(MStatus* ReturnStatus) const {
    const std::vector<Node*> nodes = validNodes(nodes_);
    report(ReturnStatus, nodes.empty() ? MS::kInvalidParameter : MS::kSuccess);
    if (nodes.empty()) return false;
    for (const Node* node : nodes) {
        if (!node->visibility) return false;
        const auto* shape = dynamic_cast<const host::scene::ShapeNode*>(node);
        if (shape && shape->intermediateObject) return false;
    }
    return true;
}

bool MDagPath::isTemplated(MStatus* ReturnStatus) const {
    isValid(ReturnStatus);
    return false;
}

const char* MDagPath::className() {
    return "MDagPath";
}
