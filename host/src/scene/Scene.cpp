// The scene's extension API (host/Scene.h), object creation and MGlobal::deleteNode.
#include "host/Scene.h"
#include "host/Progress.h"

#include <maya/MEulerRotation.h>
#include <maya/MGlobal.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "Creation.h"
#include "MeshSupport.h"
#include "geometry/Obj.h"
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

// A node name made of a file's base name: "dir/my mesh.obj" -> "my_mesh".
std::string nodeNameForFile(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name.insert(0, "_");
    return name;
}

// World positions of a mesh shape reached by `path`.
std::vector<geometry::Vec3> worldPoints(const MeshNode& mesh, const MDagPath& path) {
    const Affine toWorld(path.inclusiveMatrix());
    std::vector<geometry::Vec3> points;
    points.reserve(mesh.mesh.points().size());
    for (const geometry::Vec3& p : mesh.mesh.points()) points.push_back(toWorld.point(p));
    return points;
}

std::string transformNameOf(const MDagPath& shape) {
    const Node* parent = nodeOf(shape.node())->parent;
    return parent ? parent->name : nodeOf(shape.node())->name;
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

std::string importObj(const std::string& path) {
    Progress progress("file -import", 1.0);
    geometry::ObjReadResult read =
        geometry::readObj(path, [&progress](double read) { progress.set(0.5 * read); });
    if (!read.ok()) throw mel::Error(read.error);
    geometry::PolyMesh mesh;
    try {
        mesh = geometry::PolyMesh(std::move(read.mesh.points), std::move(read.mesh.faceCounts),
                                  std::move(read.mesh.faceConnects),
                                  [&progress](double built) { progress.set(0.5 + 0.5 * built); });
    } catch (const std::invalid_argument& problem) {
        throw mel::Error(path + ": " + problem.what());
    }
    return scene::createMeshObject(scene::nodeNameForFile(path), std::move(mesh)).name;
}

void exportObj(const std::string& path, const std::vector<MDagPath>& meshes) {
    std::vector<std::vector<geometry::Vec3>> points;
    points.reserve(meshes.size());
    std::vector<geometry::ObjExportMesh> exports;
    for (const MDagPath& shape : meshes) {
        const scene::MeshNode* mesh = scene::liveMeshOf(shape.node());
        if (!mesh || !shape.isValid())
            throw mel::Error("Cannot export an object that is not a mesh");
        points.push_back(scene::worldPoints(*mesh, shape));
        exports.push_back({scene::transformNameOf(shape), &mesh->mesh, &points.back()});
    }
    std::ofstream out(path);
    if (!out || !geometry::writeObj(out, exports)) throw mel::Error("Cannot write file: " + path);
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
