// polyColorSet and polyColorPerVertex: colour sets and per-vertex colours of meshes.
#include <maya/MColorArray.h>
#include <maya/MFnMesh.h>
#include <maya/MStringArray.h>
#include <maya/MSyntax.h>

#include <algorithm>

#include "CommandSupport.h"
#include "SelectionCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Scene.h"

namespace host::selection {
namespace {

using mel::Error;
using mel::Invocation;
using mel::Value;

// The meshes the command works on with the vertices it touches (every vertex for a whole
// object).
struct Target {
    MDagPath mesh;
    std::vector<int> vertices;
};

std::vector<Target> meshTargets(const MArgParser& parser, const std::string& command) {
    std::vector<Target> targets;
    const MSelectionList objects = objectsOrSelection(parser);
    for (const Item& item : itemsOf(objects)) {
        if (item.kind != Item::Kind::Dag) continue;
        for (const MDagPath& mesh : meshesOf(item.path)) {
            targets.push_back({mesh, vertexIdsOf(mesh, item.component)});
        }
    }
    if (targets.empty()) throw Error(command + ": No polygon object is selected or named.");
    return targets;
}

// The colours of the targets' meshes, which the colour commands change.
std::vector<std::pair<MObject, NodePart>> colorParts(const std::vector<Target>& targets) {
    std::vector<std::pair<MObject, NodePart>> parts;
    for (const Target& target : targets) parts.emplace_back(target.mesh.node(), NodePart::Colors);
    return parts;
}

std::vector<std::string> colorSetNames(const MFnMesh& mesh) {
    MStringArray names;
    mesh.getColorSetNames(names);
    std::vector<std::string> result;
    for (unsigned int i = 0; i < names.length(); ++i) result.push_back(names[i].asChar());
    return result;
}

// "colorSet1", "colorSet2", ...: the first that the mesh does not have.
std::string freeColorSetName(const MFnMesh& mesh) {
    const std::vector<std::string> taken = colorSetNames(mesh);
    for (int number = 1;; ++number) {
        const std::string name = "colorSet" + std::to_string(number);
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
    }
}

std::string createColorSet(MFnMesh& mesh, const std::string& wanted) {
    const std::string name = wanted.empty() ? freeColorSetName(mesh) : wanted;
    if (!mesh.createColorSetWithName(MString(name.c_str()))) {
        throw Error("polyColorSet: Color set " + name + " already exists on " +
                    mesh.partialPathName().asChar() + ".");
    }
    mesh.setCurrentColorSetName(MString(name.c_str()));
    return name;
}

Value colorSetQuery(const MArgParser& parser, const std::vector<Target>& targets) {
    std::vector<std::string> names;
    for (const Target& target : targets) {
        MFnMesh mesh(target.mesh);
        if (parser.isFlagSet("-allColorSets")) {
            for (const std::string& name : colorSetNames(mesh)) names.push_back(name);
        } else if (parser.isFlagSet("-currentColorSet")) {
            const MString current = mesh.currentColorSetName();
            if (current.length() > 0) names.push_back(current.asChar());
        } else {
            throw Error("polyColorSet: Query needs -allColorSets or -currentColorSet.");
        }
    }
    return names;
}

Value editColorSets(const MArgParser& parser, const std::vector<Target>& targets) {
    std::string setName;
    flagText(parser, "-colorSet", setName);
    std::vector<std::string> created;
    for (const Target& target : targets) {
        MFnMesh mesh(target.mesh);
        if (parser.isFlagSet("-create")) {
            created.push_back(createColorSet(mesh, setName));
        } else if (parser.isFlagSet("-delete") && !mesh.deleteColorSet(MString(setName.c_str()))) {
            throw Error("polyColorSet: No color set " + setName + " to delete.");
        } else if (parser.isFlagSet("-currentColorSet") &&
                   !mesh.setCurrentColorSetName(MString(setName.c_str()))) {
            throw Error("polyColorSet: No color set " + setName + " to make current.");
        }
    }
    if (parser.isFlagSet("-create")) return created;
    return {};
}

Value polyColorSet(const Invocation& invocation) {
    MSyntax syntax;
    syntax.enableQuery();
    syntax.addFlag("-cr", "-create");
    syntax.addFlag("-d", "-delete");
    syntax.addFlag("-cs", "-colorSet", MSyntax::kString);
    syntax.addFlag("-ccs", "-currentColorSet");
    syntax.addFlag("-acs", "-allColorSets");
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::vector<Target> targets = meshTargets(parser, "polyColorSet");
    if (parser.isQuery()) return colorSetQuery(parser, targets);
    const bool edits = parser.isFlagSet("-create") || parser.isFlagSet("-delete") ||
                       parser.isFlagSet("-currentColorSet");
    if (!edits) return {};
    return changeInPlace(mel::callText(invocation), colorParts(targets),
                         [&] { return editColorSets(parser, targets); });
}

// The colour a vertex gets: the given channels over what it had (alpha 1 when unset).
MColor paintedColor(const MColor& old, const double* rgb, const double* alpha) {
    const bool wasSet = old.a >= 0.0f;
    MColor color = wasSet ? old : MColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (rgb)
        color = MColor(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                       static_cast<float>(rgb[2]), color.a);
    if (alpha) color.a = static_cast<float>(*alpha);
    return color;
}

void paint(const Target& target, const double* rgb, const double* alpha) {
    MFnMesh mesh(target.mesh);
    if (mesh.numColorSets() == 0) createColorSet(mesh, "");
    MColorArray old;
    mesh.getVertexColors(old);
    MColorArray colors;
    MIntArray vertices;
    for (int vertex : target.vertices) {
        colors.append(paintedColor(old[static_cast<unsigned int>(vertex)], rgb, alpha));
        vertices.append(vertex);
    }
    mesh.setVertexColors(colors, vertices);
}

Value polyColorPerVertex(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-rgb", "-colorRGB", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-a", "-alpha", MSyntax::kDouble);
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    double rgb[3];
    double alpha = 1.0;
    const bool hasRgb = flagTriple(parser, "-colorRGB", rgb);
    const bool hasAlpha = parser.getFlagArgument("-alpha", 0, alpha) == MS::kSuccess;
    if (!hasRgb && !hasAlpha) throw Error("polyColorPerVertex: No color given (-rgb or -alpha).");
    const std::vector<Target> targets = meshTargets(parser, "polyColorPerVertex");
    return changeInPlace(mel::callText(invocation), colorParts(targets), [&]() -> Value {
        for (const Target& target : targets) {
            paint(target, hasRgb ? rgb : nullptr, hasAlpha ? &alpha : nullptr);
        }
        return {};
    });
}

}  // namespace

void defineColorCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define("polyColorSet", polyColorSet);
    interpreter.define("polyColorPerVertex", polyColorPerVertex);
}

}  // namespace host::selection
