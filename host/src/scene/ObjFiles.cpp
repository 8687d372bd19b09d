// OBJ import into a new mesh object and export of mesh shapes (host/Scene.h).
#include <maya/MGlobal.h>

#include <cctype>
#include <stdexcept>

#include "Creation.h"
#include "MeshSupport.h"
#include "geometry/Obj.h"
#include "geometry/ReplaceFile.h"
#include "host/Interpreter.h"
#include "host/Progress.h"
#include "host/Scene.h"

namespace host::scene {
namespace {

const MColor kUnsetColor(-1.0f, -1.0f, -1.0f, -1.0f);

// A node name made of any text: characters a name cannot hold become '_', and a name that
// would start with a digit (or be empty) gets a leading '_'.
std::string nodeNameFrom(std::string name) {
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name.insert(0, "_");
    return name;
}

// A file's base name: "dir/my mesh.obj" -> "my mesh".
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// The imported object's name: the object statement's, else the first group's (files that
// name their object with a group alone), else the file's base name.
std::string importedName(const geometry::ObjMesh& read, const std::string& path) {
    if (!read.objectName.empty()) return nodeNameFrom(read.objectName);
    const std::vector<std::string>& groups = read.faceData.groups;
    if (!groups.empty()) return nodeNameFrom(groups[0].substr(0, groups[0].find(' ')));
    return nodeNameFrom(baseName(path));
}

void addImportedColors(MeshNode& mesh, const geometry::VertexColors& colors) {
    ColorSet set{kObjColorSetName, {}, colors.assigned};
    set.colors.reserve(colors.rgb.size());
    for (std::size_t v = 0; v < colors.rgb.size(); ++v) {
        const geometry::VertexColors::Rgb& c = colors.rgb[v];
        set.colors.push_back(colors.assigned[v] ? MColor(c.r, c.g, c.b, 1.0f) : kUnsetColor);
    }
    mesh.colorSets.push_back(std::move(set));
    mesh.currentColorSetIndex = static_cast<int>(mesh.colorSets.size()) - 1;
}

// The colours of the set that imported vertex colours go to; empty when the mesh has none.
geometry::VertexColors exportedColors(MeshNode& mesh) {
    geometry::VertexColors colors;
    const ColorSet* set = mesh.findColorSet(kObjColorSetName);
    if (!set || set->colors.size() != static_cast<std::size_t>(mesh.mesh.vertexCount())) {
        return colors;
    }
    colors.assigned = set->assigned;
    for (const MColor& c : set->colors) colors.rgb.push_back({c.r, c.g, c.b});
    return colors;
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

// Refuses a mesh whose world positions are not all finite numbers, naming the first vertices.
void checkFinite(const std::vector<geometry::Vec3>& points, const MDagPath& shape) {
    constexpr int kNamed = 3;
    const std::vector<int> bad = geometry::nonFiniteVertices(points, kNamed + 1);
    if (bad.empty()) return;
    const std::string shapeName = nodeOf(shape.node())->name;
    std::string names;
    for (std::size_t i = 0; i < bad.size() && i < kNamed; ++i) {
        if (i > 0) names += ", ";
        names += shapeName + ".vtx[" + std::to_string(bad[i]) + "]";
    }
    if (bad.size() > kNamed) names += " and more";
    throw mel::Error("Cannot export " + shapeName + ": the positions of " + names +
                     " are not finite numbers. Nothing was written.");
}

}  // namespace
}  // namespace host::scene

namespace host {

std::string importObj(const std::string& path) {
    Progress progress("file -import", 1.0);
    geometry::ObjReadResult read =
        geometry::readObj(path, [&progress](double read) { progress.set(0.5 * read); });
    if (!read.ok()) throw mel::Error(read.error);
    const std::string name = scene::importedName(read.mesh, path);
    geometry::PolyMesh mesh;
    try {
        mesh = geometry::PolyMesh(std::move(read.mesh.points), std::move(read.mesh.faceCounts),
                                  std::move(read.mesh.faceConnects),
                                  [&progress](double built) { progress.set(0.5 + 0.5 * built); });
        mesh.setFaceData(std::move(read.mesh.faceData));
    } catch (const std::invalid_argument& problem) {
        throw mel::Error(path + ": " + problem.what());
    }
    scene::TransformNode& transform = scene::createMeshObject(name, std::move(mesh));
    if (!read.mesh.colors.empty()) {
        scene::addImportedColors(*transform.children.front()->asMesh(), read.mesh.colors);
    }
    if (!read.warning.empty()) MGlobal::displayWarning(read.warning.c_str());
    return transform.name;
}

void exportObj(const std::string& path, const std::vector<MDagPath>& meshes) {
    std::vector<std::vector<geometry::Vec3>> points;
    std::vector<geometry::VertexColors> colors;
    points.reserve(meshes.size());
    colors.reserve(meshes.size());
    std::vector<geometry::ObjExportMesh> exports;
    for (const MDagPath& shape : meshes) {
        scene::MeshNode* mesh = scene::liveMeshOf(shape.node());
        if (!mesh || !shape.isValid())
            throw mel::Error("Cannot export an object that is not a mesh");
        points.push_back(scene::worldPoints(*mesh, shape));
        scene::checkFinite(points.back(), shape);
        colors.push_back(scene::exportedColors(*mesh));
        exports.push_back(
            {scene::transformNameOf(shape), &mesh->mesh, &points.back(), &colors.back()});
    }
    Progress progress("file -exportSelected", 1.0);
    const std::string failure = geometry::replaceFile(path, [&](std::ostream& out) {
        return geometry::writeObj(out, exports, [&progress](double done) { progress.set(done); });
    });
    if (!failure.empty()) {
        throw mel::Error("Cannot write file: " + path + ": " + failure +
                         ". Any file that was there is unchanged.");
    }
}

}  // namespace host
