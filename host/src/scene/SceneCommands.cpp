// The scene's script commands: polygon and NURBS primitives, rename and OBJ import.
#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "Creation.h"
#include "Primitives.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Progress.h"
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

// A flag taking one argument, as a creation command declares it.
struct CreationFlag {
    const char* shortName;
    const char* longName;
    MSyntax::MArgType type;
};

// The most vertices a creation command builds: far above any mesh a session sculpts, far below
// what would exhaust memory (about 1.5 GB of mesh data) or overflow the int vertex ids.
constexpr int kMaxVertices = 10000000;

// The parsed arguments of a creation command: -name, -constructionHistory and its own flags.
// Errors name the command.
class CreationArgs {
public:
    CreationArgs(std::string command, const Invocation& invocation,
                 std::initializer_list<CreationFlag> flags)
        : command_(std::move(command)), parser_(parse(invocation, flags)) {}

    // A size flag's value; throws when it is not greater than 0.
    double size(const char* flag, double fallback) const {
        const double size = flagDouble(parser_, flag, fallback);
        if (!(size > 0.0)) {
            throw Error(command_ + ": " + std::string(flag + 1) + " must be greater than 0.");
        }
        return size;
    }

    // A subdivision count; counts below the minimum are raised to it, as the host does.
    int subdivisions(const char* flag, int fallback, int minimum) const {
        return std::max(minimum, flagInt(parser_, flag, fallback));
    }

    // Throws when a mesh of that many vertices is more than the stand-in builds.
    void checkVertexCount(double vertices) const {
        if (vertices <= kMaxVertices) return;
        throw Error(command_ + ": The subdivisions ask for " + mel::numberText(vertices) +
                    " vertices; the limit is " + std::to_string(kMaxVertices) + ".");
    }

    // The command's name, for messages.
    const std::string& commandName() const { return command_; }

    // The new transform's name: -name (made unique) or the numbered stem.
    std::string objectName(const std::string& stem) const {
        const std::string wanted = flagString(parser_, "-name");
        if (wanted.empty()) return Scene::get().numberedName(stem);
        if (!isNodeName(wanted)) throw Error(command_ + ": Invalid object name: " + wanted);
        return wanted;
    }

private:
    static MArgParser parse(const Invocation& invocation,
                            std::initializer_list<CreationFlag> flags) {
        MSyntax syntax;
        syntax.addFlag("-n", "-name", MSyntax::kString);
        syntax.addFlag("-ch", "-constructionHistory", MSyntax::kBoolean);
        for (const CreationFlag& flag : flags) {
            syntax.addFlag(flag.shortName, flag.longName, flag.type);
        }
        return parseWords(syntax, invocation.words);
    }

    std::string command_;
    MArgParser parser_;
};

// Hands a new transform to the creation hook; the command's result is its name.
Value created(TransformNode& transform) {
    notifyCreated(transform);
    return std::vector<std::string>{transform.name};
}

// Meshes of this many vertices take long enough to build that their progress is shown.
constexpr std::size_t kLargeMesh = 100000;

bool allFinite(const std::vector<geometry::Vec3>& points) {
    return std::all_of(points.begin(), points.end(), [](const geometry::Vec3& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    });
}

Value createPolygon(const CreationArgs& args, const std::string& stem, const MeshArrays& arrays) {
    if (!allFinite(arrays.points)) {
        throw Error(args.commandName() +
                    ": The size is too large: vertex positions would not be finite numbers.");
    }
    const std::string name = args.objectName(stem);
    std::unique_ptr<Progress> progress;
    if (arrays.points.size() >= kLargeMesh) {
        progress = std::make_unique<Progress>(args.commandName(), 1.0);
    }
    geometry::PolyMesh mesh(arrays.points, arrays.counts, arrays.connects, [&](double built) {
        if (progress) progress->set(built);
    });
    return created(createMeshObject(name, std::move(mesh)));
}

Value polyPlane(const Invocation& invocation) {
    const CreationArgs args("polyPlane", invocation,
                            {{"-w", "-width", MSyntax::kDouble},
                             {"-h", "-height", MSyntax::kDouble},
                             {"-sx", "-subdivisionsX", MSyntax::kLong},
                             {"-sy", "-subdivisionsY", MSyntax::kLong}});
    const int sx = args.subdivisions("-subdivisionsX", 10, 1);
    const int sy = args.subdivisions("-subdivisionsY", 10, 1);
    args.checkVertexCount(planeVertexCount(sx, sy));
    const MeshArrays arrays =
        planeArrays(args.size("-width", 1.0), args.size("-height", 1.0), sx, sy);
    return createPolygon(args, "pPlane", arrays);
}

Value polyCube(const Invocation& invocation) {
    const CreationArgs args("polyCube", invocation,
                            {{"-w", "-width", MSyntax::kDouble},
                             {"-h", "-height", MSyntax::kDouble},
                             {"-d", "-depth", MSyntax::kDouble},
                             {"-sx", "-subdivisionsX", MSyntax::kLong},
                             {"-sy", "-subdivisionsY", MSyntax::kLong},
                             {"-sz", "-subdivisionsZ", MSyntax::kLong}});
    const int sx = args.subdivisions("-subdivisionsX", 1, 1);
    const int sy = args.subdivisions("-subdivisionsY", 1, 1);
    const int sz = args.subdivisions("-subdivisionsZ", 1, 1);
    args.checkVertexCount(cubeVertexCount(sx, sy, sz));
    const MeshArrays arrays = cubeArrays(args.size("-width", 1.0), args.size("-height", 1.0),
                                         args.size("-depth", 1.0), sx, sy, sz);
    return createPolygon(args, "pCube", arrays);
}

Value polySphere(const Invocation& invocation) {
    const CreationArgs args("polySphere", invocation,
                            {{"-r", "-radius", MSyntax::kDouble},
                             {"-sx", "-subdivisionsX", MSyntax::kLong},
                             {"-sy", "-subdivisionsY", MSyntax::kLong}});
    const int sx = args.subdivisions("-subdivisionsX", 20, 3);
    const int sy = args.subdivisions("-subdivisionsY", 20, 2);
    args.checkVertexCount(sphereVertexCount(sx, sy));
    const MeshArrays arrays = sphereArrays(args.size("-radius", 1.0), sx, sy);
    return createPolygon(args, "pSphere", arrays);
}

Value polyCylinder(const Invocation& invocation) {
    const CreationArgs args("polyCylinder", invocation,
                            {{"-r", "-radius", MSyntax::kDouble},
                             {"-h", "-height", MSyntax::kDouble},
                             {"-sx", "-subdivisionsX", MSyntax::kLong},
                             {"-sy", "-subdivisionsY", MSyntax::kLong},
                             {"-sz", "-subdivisionsZ", MSyntax::kLong}});
    const int sx = args.subdivisions("-subdivisionsX", 20, 3);
    const int sy = args.subdivisions("-subdivisionsY", 1, 1);
    const int sz = args.subdivisions("-subdivisionsZ", 1, 0);
    args.checkVertexCount(cylinderVertexCount(sx, sy, sz));
    const MeshArrays arrays =
        cylinderArrays(args.size("-radius", 1.0), args.size("-height", 2.0), sx, sy, sz);
    return createPolygon(args, "pCylinder", arrays);
}

Value nurbsPlane(const Invocation& invocation) {
    const CreationArgs args("nurbsPlane", invocation,
                            {{"-w", "-width", MSyntax::kDouble},
                             {"-lr", "-lengthRatio", MSyntax::kDouble},
                             {"-u", "-patchesU", MSyntax::kLong},
                             {"-v", "-patchesV", MSyntax::kLong},
                             {"-d", "-degree", MSyntax::kLong}});
    // Every argument is checked before anything enters the scene.
    const std::string name = args.objectName("nurbsPlane");
    auto surface = std::make_shared<NurbsSurfaceNode>("");
    surface->width = args.size("-width", 1.0);
    surface->lengthRatio = args.size("-lengthRatio", 1.0);
    surface->patchesU = args.subdivisions("-patchesU", 1, 1);
    surface->patchesV = args.subdivisions("-patchesV", 1, 1);
    surface->degree = args.subdivisions("-degree", 3, 1);
    auto& scene = Scene::get();
    TransformNode& transform = scene.add(std::make_shared<TransformNode>(name), nullptr);
    surface->name = shapeNameFor(transform.name);
    scene.add(std::move(surface), &transform);
    return created(transform);
}

// One node's name before and after a rename.
struct NameChange {
    MObject node;
    std::string before;
    std::string after;
};

void giveNames(const std::vector<NameChange>& changes, bool after) {
    for (const NameChange& change : changes) {
        if (Node* node = liveNodeOf(change.node)) {
            Scene::get().rename(*node, after ? change.after : change.before);
        }
    }
}

// Renames and remembers the change.
void renameNode(Node& node, const std::string& wanted, std::vector<NameChange>& changes) {
    const std::string before = node.name;
    changes.push_back({node.handle(), before, Scene::get().rename(node, wanted)});
}

void recordRenames(const Invocation& invocation, std::vector<NameChange> changes) {
    std::vector<NameChange> backwards(changes.rbegin(), changes.rend());
    recordSceneChange(mel::callText(invocation),
                      {[backwards] { giveNames(backwards, false); },
                       [changes] { giveNames(changes, true); }});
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
    std::vector<NameChange> changes;
    renameNode(*node, wanted, changes);
    const std::string newName = node->name;
    if (!parser.isFlagSet("-ignoreShape")) {
        // Shapes named after their transform follow its new name.
        for (const auto& child : node->children) {
            if (child->isShape() && child->name == oldShapeName) {
                renameNode(*child, shapeNameFor(newName), changes);
            }
        }
    }
    recordRenames(invocation, std::move(changes));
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
    const std::string transform = importObj(objects[0]);
    recordCreation(mel::callText(invocation), {findNode(transform)});
    return objects[0];
}

// A creation command whose result names the new transform: undo removes it, redo puts the
// same nodes back.
mel::Handler undoableCreation(mel::Handler create) {
    return [create](const Invocation& invocation) {
        Value result = create(invocation);
        recordCreation(mel::callText(invocation), {findNode(result.elements().at(0))});
        return result;
    };
}

}  // namespace

void defineSceneCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define("polyPlane", undoableCreation(polyPlane));
    interpreter.define("polyCube", undoableCreation(polyCube));
    interpreter.define("polySphere", undoableCreation(polySphere));
    interpreter.define("polyCylinder", undoableCreation(polyCylinder));
    interpreter.define("nurbsPlane", undoableCreation(nurbsPlane));
    interpreter.define("rename", rename);
    interpreter.define("file", file);
}

}  // namespace host::scene
