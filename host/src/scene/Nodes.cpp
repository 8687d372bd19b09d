// What each node type is: its API type chain, its attributes and its matrix.
#include <maya/MEulerRotation.h>

#include <algorithm>
#include <cmath>

#include "SceneGraph.h"

namespace host::scene {
namespace {

constexpr double kMillimetresPerInch = 25.4;

const char* apiTypeName(MFn::Type type) {
    switch (type) {
        case MFn::kTransform:
            return "kTransform";
        case MFn::kMesh:
            return "kMesh";
        case MFn::kNurbsSurface:
            return "kNurbsSurface";
        case MFn::kCamera:
            return "kCamera";
        default:
            return "kDagNode";
    }
}

const std::vector<AttributeInfo> kNodeAttributes = {
    {"visibility", "v", AttrType::Bool},
};

const std::vector<AttributeInfo> kTransformAttributes = {
    {"visibility", "v", AttrType::Bool},    {"translateX", "tx", AttrType::Double},
    {"translateY", "ty", AttrType::Double}, {"translateZ", "tz", AttrType::Double},
    {"rotateX", "rx", AttrType::Double},    {"rotateY", "ry", AttrType::Double},
    {"rotateZ", "rz", AttrType::Double},    {"scaleX", "sx", AttrType::Double},
    {"scaleY", "sy", AttrType::Double},     {"scaleZ", "sz", AttrType::Double},
};

const std::vector<AttributeInfo> kShapeAttributes = {
    {"visibility", "v", AttrType::Bool},
    {"intermediateObject", "io", AttrType::Bool},
};

const std::vector<AttributeInfo> kCameraAttributes = {
    {"visibility", "v", AttrType::Bool},
    {"intermediateObject", "io", AttrType::Bool},
    {"nearClipPlane", "ncp", AttrType::Double},
    {"farClipPlane", "fcp", AttrType::Double},
    {"focalLength", "fl", AttrType::Double},
    {"centerOfInterest", "coi", AttrType::Double},
    {"horizontalFilmAperture", "hfa", AttrType::Double},
    {"verticalFilmAperture", "vfa", AttrType::Double},
    {"orthographic", "o", AttrType::Bool},
    {"orthographicWidth", "ow", AttrType::Double},
};

// The member behind a transform attribute ("translateY" -> translate[1]), or nullptr.
template <class Transform>
auto transformSlot(Transform& node, const std::string& name) -> decltype(&node.translate[0]) {
    static const char* const groups[] = {"translate", "rotate", "scale"};
    decltype(&node.translate[0]) const slots[] = {node.translate, node.rotate, node.scale};
    for (int group = 0; group < 3; ++group) {
        const std::string prefix = groups[group];
        if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const char axis = name.back();
        if (axis >= 'X' && axis <= 'Z') return slots[group] + (axis - 'X');
    }
    return nullptr;
}

// The member behind a camera attribute, or nullptr (orthographic is handled apart).
template <class Camera>
auto cameraSlot(Camera& node, const std::string& name) -> decltype(&node.nearClip) {
    if (name == "nearClipPlane") return &node.nearClip;
    if (name == "farClipPlane") return &node.farClip;
    if (name == "focalLength") return &node.focalLength;
    if (name == "centerOfInterest") return &node.centerOfInterest;
    if (name == "horizontalFilmAperture") return &node.horizontalFilmAperture;
    if (name == "verticalFilmAperture") return &node.verticalFilmAperture;
    if (name == "orthographicWidth") return &node.orthographicWidth;
    return nullptr;
}

// Makes a copy of a node standalone: no parent, no children, alive, named `name`.
template <class T>
std::shared_ptr<Node> standaloneCopy(const T& node, const std::string& name) {
    auto copy = std::make_shared<T>(node);
    copy->name = name;
    copy->parent = nullptr;
    copy->children.clear();
    copy->alive = true;
    return copy;
}

}  // namespace

const char* Node::typeName() const {
    return apiTypeName(apiType());
}

bool Node::hasFn(MFn::Type type) const {
    const auto& chain = typeChain();
    return std::find(chain.begin(), chain.end(), type) != chain.end();
}

const std::vector<AttributeInfo>& Node::attributes() const {
    return kNodeAttributes;
}

bool Node::readAttribute(const std::string& longName, double& value) const {
    if (longName != "visibility") return false;
    value = visibility ? 1.0 : 0.0;
    return true;
}

bool Node::writeAttribute(const std::string& longName, double value) {
    if (longName != "visibility") return false;
    visibility = value != 0.0;
    return true;
}

const AttributeInfo* Node::findAttribute(const std::string& attrName) const {
    for (const AttributeInfo& info : attributes()) {
        if (attrName == info.longName || attrName == info.shortName) return &info;
    }
    return nullptr;
}

MObject Node::handle() {
    return ObjectAccess::make(shared_from_this());
}

MMatrix TransformNode::localMatrix() const {
    MMatrix matrix = MEulerRotation(rotate[0], rotate[1], rotate[2]).asMatrix();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) matrix[row][col] *= scale[row];
        matrix[3][row] = translate[row];
    }
    return matrix;
}

const std::vector<AttributeInfo>& TransformNode::attributes() const {
    return kTransformAttributes;
}

bool TransformNode::readAttribute(const std::string& longName, double& value) const {
    const double* slot = transformSlot(*this, longName);
    if (!slot) return Node::readAttribute(longName, value);
    value = *slot;
    return true;
}

bool TransformNode::writeAttribute(const std::string& longName, double value) {
    double* slot = transformSlot(*this, longName);
    if (!slot) return Node::writeAttribute(longName, value);
    *slot = value;
    transformsChanged();
    return true;
}

std::shared_ptr<Node> TransformNode::clone(const std::string& cloneName) const {
    return standaloneCopy(*this, cloneName);
}

const std::vector<MFn::Type>& TransformNode::typeChain() const {
    static const std::vector<MFn::Type> chain = {
        MFn::kTransform, MFn::kDagNode, MFn::kDependencyNode, MFn::kNamedObject, MFn::kBase};
    return chain;
}

const std::vector<AttributeInfo>& ShapeNode::attributes() const {
    return kShapeAttributes;
}

bool ShapeNode::readAttribute(const std::string& longName, double& value) const {
    if (longName != "intermediateObject") return Node::readAttribute(longName, value);
    value = intermediateObject ? 1.0 : 0.0;
    return true;
}

bool ShapeNode::writeAttribute(const std::string& longName, double value) {
    if (longName != "intermediateObject") return Node::writeAttribute(longName, value);
    intermediateObject = value != 0.0;
    return true;
}

ColorSet* MeshNode::findColorSet(const std::string& setName) {
    for (ColorSet& set : colorSets) {
        if (set.name == setName) return &set;
    }
    return nullptr;
}

ColorSet* MeshNode::currentColorSet() {
    if (currentColorSetIndex < 0) return nullptr;
    return &colorSets[static_cast<size_t>(currentColorSetIndex)];
}

std::shared_ptr<Node> MeshNode::clone(const std::string& cloneName) const {
    auto copy = standaloneCopy(*this, cloneName);
    auto& mesh = static_cast<MeshNode&>(*copy);
    mesh.acceleratorCached = false;
    mesh.mesh.dropIntersectionGrid();
    mesh.creationPoints = mesh.mesh.points();
    return copy;
}

const std::vector<MFn::Type>& MeshNode::typeChain() const {
    static const std::vector<MFn::Type> chain = {
        MFn::kMesh,    MFn::kSurface,        MFn::kGeometric,   MFn::kShape,
        MFn::kDagNode, MFn::kDependencyNode, MFn::kNamedObject, MFn::kBase};
    return chain;
}

std::shared_ptr<Node> NurbsSurfaceNode::clone(const std::string& cloneName) const {
    return standaloneCopy(*this, cloneName);
}

const std::vector<MFn::Type>& NurbsSurfaceNode::typeChain() const {
    static const std::vector<MFn::Type> chain = {
        MFn::kNurbsSurface, MFn::kSurface,        MFn::kGeometric,   MFn::kShape,
        MFn::kDagNode,      MFn::kDependencyNode, MFn::kNamedObject, MFn::kBase};
    return chain;
}

const std::vector<AttributeInfo>& CameraNode::attributes() const {
    return kCameraAttributes;
}

bool CameraNode::readAttribute(const std::string& longName, double& value) const {
    if (longName == "orthographic") {
        value = orthographic ? 1.0 : 0.0;
        return true;
    }
    const double* slot = cameraSlot(*this, longName);
    if (!slot) return ShapeNode::readAttribute(longName, value);
    value = *slot;
    return true;
}

bool CameraNode::writeAttribute(const std::string& longName, double value) {
    if (longName == "orthographic") {
        orthographic = value != 0.0;
        return true;
    }
    double* slot = cameraSlot(*this, longName);
    if (!slot) return ShapeNode::writeAttribute(longName, value);
    *slot = value;
    return true;
}

std::shared_ptr<Node> CameraNode::clone(const std::string& cloneName) const {
    return standaloneCopy(*this, cloneName);
}

double CameraNode::horizontalFieldOfView() const {
    return 2.0 * std::atan(0.5 * horizontalFilmAperture * kMillimetresPerInch / focalLength);
}

double CameraNode::verticalFieldOfView() const {
    return 2.0 * std::atan(0.5 * verticalFilmAperture * kMillimetresPerInch / focalLength);
}

void CameraNode::setHorizontalFieldOfView(double radians) {
    focalLength = 0.5 * horizontalFilmAperture * kMillimetresPerInch / std::tan(0.5 * radians);
}

const std::vector<MFn::Type>& CameraNode::typeChain() const {
    static const std::vector<MFn::Type> chain = {MFn::kCamera,      MFn::kShape,
                                                 MFn::kDagNode,     MFn::kDependencyNode,
                                                 MFn::kNamedObject, MFn::kBase};
    return chain;
}

bool WorldData::hasFn(MFn::Type type) const {
    return type == MFn::kWorld || type == MFn::kBase;
}

}  // namespace host::scene
