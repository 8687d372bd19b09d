// The scene's extension API (host/Scene.h) but OBJ files, object creation and
// MGlobal::deleteNode.
#include "host/Scene.h"

#include <maya/MEulerRotation.h>
#include <maya/MGlobal.h>

#include <cctype>
#include <cmath>

#include "Creation.h"
#include "MeshSupport.h"
#include "host/Interpreter.h"

namespace host::scene {
namespace {

std::function<void(const MObject&)>& creationHook() {
    static std::function<void(const MObject&)> hook;
    return hook;
}

constexpr double kDefaultFieldOfViewDegrees = 54.43;

CameraNode* defaultCamera() {
    Node* shape = Scene::get().find("|persp|perspShape");
    return dynamic_cast<CameraNode*>(shape);
}

void createDefaultCamera() {
    auto& scene = Scene::get();
    TransformNode& transform = scene.add(std::make_shared<TransformNode>("persp"), nullptr);
    CameraNode& camera = scene.add(std::make_shared<CameraNode>("perspShape"), &transform);
    camera.setHorizontalFieldOfView(kDefaultFieldOfViewDegrees * M_PI / 180.0);
    host::setCameraPlacement(MPoint(0.0, 0.0, 20.0), MPoint(0.0, 0.0, 0.0), MVector(0.0, 1.0, 0.0));
}

}  // namespace

TransformNode& createMeshObject(const std::string& transformName, geometry::PolyMesh mesh) {
    auto& scene = Scene::get();
    TransformNode& transform = scene.add(std::make_shared<TransformNode>(transformName), nullptr);
    scene.add(std::make_shared<MeshNode>(shapeNameFor(transform.name), std::move(mesh)),
              &transform);
    return transform;
}

void notifyCreated(Node& transform) {
    if (creationHook()) creationHook()(transform.handle());
}

}  // namespace host::scene

namespace host {

using scene::Node;
using scene::Scene;

void resetScene() {
    Scene::get().clear();
    scene::acceleratorCounters() = scene::AcceleratorCounters();
    setPlainRayQueries(false);
    scene::creationHook() = nullptr;
    scene::createDefaultCamera();
    scene::defineSceneCommands();
}

void newScene() {
    Scene::get().clear();
    scene::createDefaultCamera();
}

MObject findNode(const std::string& nameOrPath) {
    Node* node = Scene::get().find(nameOrPath);
    return node ? node->handle() : MObject();
}

MDagPath findPath(const std::string& nameOrPath) {
    return MDagPath::getAPathTo(findNode(nameOrPath));
}

std::vector<MObject> sceneNodes() {
    std::vector<MObject> nodes;
    Scene::get().forEach([&nodes](Node& node) { nodes.push_back(node.handle()); });
    return nodes;
}

MDagPath addMesh(const std::string& transformName, const std::vector<MPoint>& points,
                 const std::vector<std::vector<int>>& faces) {
    std::vector<geometry::Vec3> positions;
    for (const MPoint& p : points) positions.push_back(scene::toVec3(p));
    std::vector<int> counts;
    std::vector<int> connects;
    for (const std::vector<int>& face : faces) {
        counts.push_back(static_cast<int>(face.size()));
        connects.insert(connects.end(), face.begin(), face.end());
    }
    geometry::PolyMesh mesh(std::move(positions), std::move(counts), std::move(connects));
    scene::TransformNode& transform = scene::createMeshObject(transformName, std::move(mesh));
    return MDagPath::getAPathTo(transform.children.front()->handle());
}

MObject duplicateTransform(const MObject& transform) {
    const auto* original = dynamic_cast<const scene::TransformNode*>(scene::liveNodeOf(transform));
    if (!original) return MObject();
    auto& graph = Scene::get();
    Node& copy = graph.add(original->clone(graph.uniqueName(original->name)), original->parent);
    for (const auto& child : original->children) {
        if (child->alive && child->isShape()) {
            graph.add(child->clone(scene::shapeNameFor(copy.name)), &copy);
        }
    }
    return copy.handle();
}

bool isNodeName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

void setCreationHook(std::function<void(const MObject& transform)> hook) {
    scene::creationHook() = std::move(hook);
}

AcceleratorCounts acceleratorCounts() {
    return {scene::acceleratorCounters().builds, scene::acceleratorCounters().frees};
}

bool hasCachedAccelerator(const MDagPath& mesh) {
    const scene::MeshNode* node = scene::liveMeshOf(mesh.node());
    return node && node->acceleratorCached;
}

std::vector<MPoint> creationPoints(const MDagPath& mesh) {
    const scene::MeshNode* node = scene::liveMeshOf(mesh.node());
    std::vector<MPoint> points;
    if (!node) return points;
    points.reserve(node->creationPoints.size());
    for (const geometry::Vec3& p : node->creationPoints) points.emplace_back(p.x, p.y, p.z);
    return points;
}

MDagPath cameraPath() {
    return findPath("|persp|perspShape");
}

bool setCameraPlacement(const MPoint& eye, const MPoint& lookAt, const MVector& up) {
    scene::CameraNode* camera = scene::defaultCamera();
    if (!camera) return false;
    const MVector view = lookAt - eye;
    const MVector right = view ^ up;
    if (view.length() == 0.0 || right.length() < 1e-12 * view.length() * up.length()) return false;
    const MVector x = right.normal();
    const MVector z = -view.normal();
    const MVector y = z ^ x;
    const double rows[4][4] = {
        {x.x, x.y, x.z, 0.0}, {y.x, y.y, y.z, 0.0}, {z.x, z.y, z.z, 0.0}, {0.0, 0.0, 0.0, 1.0}};
    const MEulerRotation rotation = MEulerRotation::decompose(MMatrix(rows), MEulerRotation::kXYZ);
    auto* transform = dynamic_cast<scene::TransformNode*>(camera->parent);
    if (!transform) return false;
    const double position[3] = {eye.x, eye.y, eye.z};
    for (int axis = 0; axis < 3; ++axis) {
        transform->translate[axis] = position[axis];
        transform->rotate[axis] = rotation[static_cast<unsigned int>(axis)];
        transform->scale[axis] = 1.0;
    }
    camera->centerOfInterest = view.length();
    scene::transformsChanged();
    return true;
}

bool setCameraLens(double horizontalFieldOfView, double nearClip, double farClip) {
    scene::CameraNode* camera = scene::defaultCamera();
    if (!camera || !(horizontalFieldOfView > 0.0 && horizontalFieldOfView < M_PI) ||
        !(nearClip > 0.0 && nearClip < farClip)) {
        return false;
    }
    camera->setHorizontalFieldOfView(horizontalFieldOfView);
    camera->nearClip = nearClip;
    camera->farClip = farClip;
    return true;
}

}  // namespace host

MStatus MGlobal::deleteNode(MObject& node) {
    host::scene::Node* target = host::scene::liveNodeOf(node);
    if (!target) {
        // Already out of the scene (deleted, or below a deleted node that an undo entry keeps):
        // it stays out when that is put back.
        if (host::scene::Node* dead = host::scene::nodeOf(node)) dead->discarded = true;
        return MS::kInvalidParameter;
    }
    host::scene::Scene::get().remove(*target);
    return MS::kSuccess;
}
