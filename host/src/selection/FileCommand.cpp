// file: -import of an OBJ file, and -exportSelected of the selected meshes to one.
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

Value exportSelected(const MArgParser& parser, const std::string& path) {
    std::string type;
    flagText(parser, "-type", type);
    if (type != "OBJexport") throw Error("file: Cannot export files of type \"" + type + "\".");
    if (fileExists(path) && !parser.isFlagSet("-force")) {
        throw Error("file: File already exists: " + path + " (use -force to overwrite it).");
    }
    const std::vector<MDagPath> meshes = selectedMeshes();
    if (meshes.empty()) throw Error("file: No meshes are selected to export.");
    host::exportObj(path, meshes);
    return path;
}

Value file(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-i", "-import");
    syntax.addFlag("-es", "-exportSelected");
    syntax.addFlag("-f", "-force");
    syntax.addFlag("-typ", "-type", MSyntax::kString);
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::vector<std::string> names = objectNames(parser);
    if (names.empty() || names[0].empty()) throw Error("file: No file name given.");
    if (parser.isFlagSet("-exportSelected")) return exportSelected(parser, names[0]);
    if (!parser.isFlagSet("-import")) throw Error("file: Use -import or -exportSelected.");
    const std::string transform = host::importObj(names[0]);
    host::recordCreation(mel::callText(invocation), {host::findNode(transform)});
    return names[0];
}

}  // namespace

void defineFileCommand() {
    mel::interpreter().define("file", file);
}

}  // namespace host::selection
