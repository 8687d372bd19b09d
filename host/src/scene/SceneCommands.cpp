// The scene's script commands: polygon and NURBS primitives, rename and OBJ import.
#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <cctype>

#include "Creation.h"
#include "Primitives.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Scene.h"

namespace host::scene {
namespace {

using mel::Error;
using mel::Invocation;
using mel::Value;

std::vector<std::string> objectsOf(const MArgParser& parser) {
    std::vector<std::string> names;
    for (const ParsedArg& arg : ArgParserAccess::parsed(parser).objects) names.push_back(arg.text);
    return names;
}

double flagDouble(const MArgParser& parser, const char* flag, double fallback) {
    double value = fallback;
    parser.getFlagArgument(flag, 0, value);
    return value;
}

int flagInt(const MArgParser& parser, const char* flag, int fallback) {
    int value = fallback;
    parser.getFlagArgument(flag, 0, value);
    return value;
}

std::string flagString(const MArgParser& parser, const char* flag) {
    std::string text;
    flagText(parser, flag, text);
    return text;
}

// A node name as the host accepts it: a letter or underscore, then letters, digits and
// underscores.
bool isNodeName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// The transform name a creation command uses: -name (made unique) or the numbered stem.
std::string objectName(const std::string& command, const MArgParser& parser,
                       const std::string& stem) {
    const std::string wanted = flagString(parser, "-name");
    if (wanted.empty()) return Scene::get().numberedName(stem);
    if (!isNodeName(wanted)) throw Error(command + ": Invalid object name: " + wanted);
    return wanted;
}

double positiveSize(const std::string& command, const MArgParser& parser, const char* flag,
                    double fallback) {
    const double size = flagDouble(parser, flag, fallback);
    if (!(size > 0.0)) {
        throw Error(command + ": " + std::string(flag + 1) + " must be greater than 0.");
    }
    return size;
}

// Subdivision counts below the minimum are raised to it, as the host does.
int subdivisions(const MArgParser& parser, const char* flag, int fallback, int minimum) {
    return std::max(minimum, flagInt(parser, flag, fallback));
}

MSyntax creationSyntax() {
    MSyntax syntax;
    syntax.addFlag("-n", "-name", MSyntax::kString);
    syntax.addFlag("-ch", "-constructionHistory", MSyntax::kBoolean);
    return syntax;
}

Value createPolygon(const std::string& command, const MArgParser& parser, const std::string& stem,
                    const MeshArrays& arrays) {
    const std::string name = objectName(command, parser, stem);
    TransformNode& transform =
        createMeshObject(name, geometry::PolyMesh(arrays.points, arrays.counts, arrays.connects));
    notifyCreated(transform);
    return std::vector<std::string>{transform.name};
}

Value polyPlane(const Invocation& invocation) {
    MSyntax syntax = creationSyntax();
    syntax.addFlag("-w", "-width", MSyntax::kDouble);
    syntax.addFlag("-h", "-height", MSyntax::kDouble);
    syntax.addFlag("-sx", "-subdivisionsX", MSyntax::kLong);
    syntax.addFlag("-sy", "-subdivisionsY", MSyntax::kLong);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const MeshArrays arrays = planeArrays(positiveSize("polyPlane", parser, "-width", 1.0),
                                          positiveSize("polyPlane", parser, "-height", 1.0),
                                          subdivisions(parser, "-subdivisionsX", 10, 1),
                                          subdivisions(parser, "-subdivisionsY", 10, 1));
    return createPolygon("polyPlane", parser, "pPlane", arrays);
}

Value polyCube(const Invocation& invocation) {
    MSyntax syntax = creationSyntax();
    syntax.addFlag("-w", "-width", MSyntax::kDouble);
    syntax.addFlag("-h", "-height", MSyntax::kDouble);
    syntax.addFlag("-d", "-depth", MSyntax::kDouble);
    syntax.addFlag("-sx", "-subdivisionsX", MSyntax::kLong);
    syntax.addFlag("-sy", "-subdivisionsY", MSyntax::kLong);
    syntax.addFlag("-sz", "-subdivisionsZ", MSyntax::kLong);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const MeshArrays arrays = cubeArrays(positiveSize("polyCube", parser, "-width", 1.0),
                                         positiveSize("polyCube", parser, "-height", 1.0),
                                         positiveSize("polyCube", parser, "-depth", 1.0),
                                         subdivisions(parser, "-subdivisionsX", 1, 1),
                                         subdivisions(parser, "-subdivisionsY", 1, 1),
                                         subdivisions(parser, "-subdivisionsZ", 1, 1));
    return createPolygon("polyCube", parser, "pCube", arrays);
}

Value polySphere(const Invocation& invocation) {
    MSyntax syntax = creationSyntax();
    syntax.addFlag("-r", "-radius", MSyntax::kDouble);
    syntax.addFlag("-sx", "-subdivisionsX", MSyntax::kLong);
    syntax.addFlag("-sy", "-subdivisionsY", MSyntax::kLong);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const MeshArrays arrays = sphereArrays(positiveSize("polySphere", parser, "-radius", 1.0),
                                           subdivisions(parser, "-subdivisionsX", 20, 3),
                                           subdivisions(parser, "-subdivisionsY", 20, 2));
    return createPolygon("polySphere", parser, "pSphere", arrays);
}

Value nurbsPlane(const Invocation& invocation) {
    MSyntax syntax = creationSyntax();
    syntax.addFlag("-w", "-width", MSyntax::kDouble);
    syntax.addFlag("-lr", "-lengthRatio", MSyntax::kDouble);
    syntax.addFlag("-u", "-patchesU", MSyntax::kLong);
    syntax.addFlag("-v", "-patchesV", MSyntax::kLong);
    syntax.addFlag("-d", "-degree", MSyntax::kLong);
    const MArgParser parser = parseWords(syntax, invocation.words);
    auto& scene = Scene::get();
    auto shapeless =
        std::make_shared<TransformNode>(objectName("nurbsPlane", parser, "nurbsPlane"));
    TransformNode& transform = scene.add(std::move(shapeless), nullptr);
    auto surface = std::make_shared<NurbsSurfaceNode>(shapeNameFor(transform.name));
    surface->width = positiveSize("nurbsPlane", parser, "-width", 1.0);
    surface->lengthRatio = positiveSize("nurbsPlane", parser, "-lengthRatio", 1.0);
    surface->patchesU = subdivisions(parser, "-patchesU", 1, 1);
    surface->patchesV = subdivisions(parser, "-patchesV", 1, 1);
    surface->degree = subdivisions(parser, "-degree", 3, 1);
    scene.add(std::move(surface), &transform);
    notifyCreated(transform);
    return std::vector<std::string>{transform.name};
}

Value rename(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-is", "-ignoreShape");
    syntax.setObjectType(MSyntax::kStringObjects, 2, 2);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::vector<std::string> names = objectsOf(parser);
    const std::string& oldName = names[0];
    const std::string& wanted = names[1];
    Node* node = Scene::get().find(oldName);
    if (!node) throw Error("No object matches name: " + oldName);
    if (!isNodeName(wanted)) throw Error("rename: Invalid new name: " + wanted);
    const std::string oldShapeName = shapeNameFor(node->name);
    const std::string newName = Scene::get().rename(*node, wanted);
    if (parser.isFlagSet("-ignoreShape")) return newName;
    // Shapes named after their transform follow its new name.
    for (const auto& child : node->children) {
        if (child->isShape() && child->name == oldShapeName) {
            Scene::get().rename(*child, shapeNameFor(newName));
        }
    }
    return newName;
}

Value file(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-i", "-import");
    syntax.addFlag("-typ", "-type", MSyntax::kString);
    syntax.addFlag("-f", "-force");
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::vector<std::string> objects = objectsOf(parser);
    if (!parser.isFlagSet("-import")) throw Error("file: Only -import is supported.");
    if (objects.empty()) throw Error("file: No file name given to -import.");
    importObj(objects[0]);
    return objects[0];
}

}  // namespace

void defineSceneCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    const mel::CommandTraits changesScene{true};
    interpreter.define("polyPlane", polyPlane, changesScene);
    interpreter.define("polyCube", polyCube, changesScene);
    interpreter.define("polySphere", polySphere, changesScene);
    interpreter.define("nurbsPlane", nurbsPlane, changesScene);
    interpreter.define("rename", rename, changesScene);
    interpreter.define("file", file, changesScene);
}

}  // namespace host::scene
