// file: -import of an OBJ file, -exportSelected of the selected meshes to one, and -new.
#include <maya/MFnDagNode.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <fstream>

#include "Active.h"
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

// The mesh shapes of the active selection, each once, in selection order; a selected
// component stands for its whole mesh.
std::vector<MDagPath> selectedMeshes() {
    std::vector<MDagPath> meshes;
    for (const Item& item : itemsOf(activeSelection())) {
        if (item.kind != Item::Kind::Dag) continue;
        for (const MDagPath& mesh : meshesOf(item.path)) {
            const bool seen = std::any_of(meshes.begin(), meshes.end(),
                                          [&mesh](const MDagPath& each) { return each == mesh; });
            if (!seen) meshes.push_back(mesh);
        }
    }
    return meshes;
}

bool fileExists(const std::string& path) {
    return std::ifstream(path).good();
}

// The file type -exportSelected writes, and what the errors say it accepts.
constexpr const char* kExportType = "OBJexport";

Value exportSelected(const MArgParser& parser, const std::string& path) {
    std::string type;
    if (!flagText(parser, "-type", type)) {
        throw Error(std::string("file: -exportSelected needs the file type: -type \"") +
                    kExportType + "\" is the one this host exports.");
    }
    if (type != kExportType) {
        throw Error("file: Cannot export files of type \"" + type + "\". -type \"" +
                    kExportType + "\" is the one this host exports.");
    }
    if (fileExists(path) && !parser.isFlagSet("-force")) {
        throw Error("file: File already exists: " + path + " (use -force to overwrite it).");
    }
    const std::vector<MDagPath> meshes = selectedMeshes();
    if (meshes.empty()) throw Error("file: No meshes are selected to export.");
    host::exportObj(path, meshes);
    return path;
}

// True for a camera shape, or a transform with only camera shapes below it: what a new scene
// holds.
bool isCameraNode(const MObject& node) {
    if (node.hasFn(MFn::kCamera)) return true;
    if (!node.hasFn(MFn::kTransform)) return false;
    const MFnDagNode dag(node);
    if (dag.childCount() == 0) return false;
    for (unsigned int i = 0; i < dag.childCount(); ++i) {
        if (!dag.child(i).hasFn(MFn::kCamera)) return false;
    }
    return true;
}

// Whether the scene holds anything a new scene would lose: objects beside the cameras, or
// changes that undo could take back.
bool sceneModified() {
    if (host::undoQueueLength() > 0) return true;
    const std::vector<MObject> nodes = host::sceneNodes();
    return !std::all_of(nodes.begin(), nodes.end(), isCameraNode);
}

// A new, empty scene: every object deleted, the selection and the undo queue emptied, as the
// host does; refused while the scene has changes, unless forced.
Value newScene(const MArgParser& parser) {
    if (!parser.isFlagSet("-force") && sceneModified()) {
        throw Error("file: Unsaved changes. Use -force to discard them.");
    }
    host::newScene();
    setActiveSelection(MSelectionList(), {});
    host::flushUndoQueue();
    return std::string("untitled");
}

Value file(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-i", "-import");
    syntax.addFlag("-es", "-exportSelected");
    syntax.addFlag("-new", "-newFile");
    syntax.addFlag("-f", "-force");
    syntax.addFlag("-typ", "-type", MSyntax::kString);
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::vector<std::string> names = objectNames(parser);
    if (parser.isFlagSet("-newFile")) return newScene(parser);
    if (names.empty() || names[0].empty()) throw Error("file: No file name given.");
    if (parser.isFlagSet("-exportSelected")) return exportSelected(parser, names[0]);
    if (!parser.isFlagSet("-import")) {
        throw Error("file: Use -import, -exportSelected or -newFile.");
    }
    const std::string transform = host::importObj(names[0]);
    host::recordCreation(mel::callText(invocation), {host::findNode(transform)});
    return names[0];
}

}  // namespace

void defineFileCommand() {
    mel::interpreter().define("file", file);
}

}  // namespace host::selection
