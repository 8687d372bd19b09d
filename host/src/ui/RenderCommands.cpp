// hostRender: a PNG picture of the active view; hostSnapshot: the reference positions of
// compare pictures.
#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include <cctype>
#include <string>

#include "UiCommands.h"
#include "ViewState.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Ui.h"

namespace host::ui {
namespace {

MSyntax hostRenderSyntax() {
    MSyntax syntax;
    syntax.addFlag("-f", "-file", MSyntax::kString);
    syntax.addFlag("-s", "-size", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-wf", "-wireframe");
    syntax.addFlag("-c", "-compare");
    return syntax;
}

// True when the path ends in ".png", in any case.
bool isPngName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

// Draws the picture; returns the file's path.
mel::Value hostRenderCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(hostRenderSyntax(), invocation.words);
    std::string path;
    if (!flagText(parser, "-file", path) || path.empty()) {
        throw mel::Error("hostRender: give -file with the path of the PNG to write");
    }
    if (!isPngName(path)) {
        throw mel::Error("hostRender: cannot write " + path +
                         ": only PNG pictures are written (give a name ending in .png)");
    }
    RenderSettings settings;
    settings.width = portWidth();
    settings.height = portHeight();
    parser.getFlagArgument("-size", 0, settings.width);
    parser.getFlagArgument("-size", 1, settings.height);
    settings.wireframe = parser.isFlagSet("-wireframe");
    settings.compare = parser.isFlagSet("-compare");
    std::string problem;
    if (!renderPicture(path, settings, &problem)) throw mel::Error("hostRender: " + problem);
    return path;
}

// Records every mesh's points (returning how many meshes), or with -clear forgets them.
mel::Value hostSnapshotCommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-cl", "-clear");
    const MArgParser parser = parseWords(syntax, invocation.words);
    if (parser.isFlagSet("-clear")) {
        clearMeshSnapshots();
        return {};
    }
    return takeMeshSnapshot();
}

}  // namespace

void defineRenderCommands() {
    mel::interpreter().define("hostRender", hostRenderCommand);
    mel::interpreter().define("hostSnapshot", hostSnapshotCommand);
}

}  // namespace host::ui
