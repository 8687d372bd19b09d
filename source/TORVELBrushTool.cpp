#include "TORVELBrushTool.h"

#include <maya/MArgDatabase.h>
#include <maya/MArgList.h>
#include <maya/MFnMesh.h>

#include <type_traits>

#include "TORVELBrushHost.h"
#include "TORVELBrushSettings.h"

namespace {

// The tool command is registered without a syntax function, so it declares the setting flags
// itself when it reads its arguments.
MSyntax settingsSyntax() {
    MSyntax syntax;
    for (const torvel::SettingFlag& flag : torvel::kSettingFlags) {
        syntax.addFlag(flag.shortName, flag.longName, flag.argType);
    }
    return syntax;
}

}  // namespace

TORVELBrushTool::TORVELBrushTool() {
    setCommandString("TORVELBrushCmd");
    torvel::applyDefaultSettings(*this);
}

TORVELBrushTool::~TORVELBrushTool() {}

void* TORVELBrushTool::creator() {
    return new TORVELBrushTool;
}

bool TORVELBrushTool::isUndoable() const {
    return true;
}

MStatus TORVELBrushTool::doIt(const MArgList& args) {
    MStatus status = readArguments(args);
    if (!status) TORVEL_REPORT(status);
    return status;
}

// A list that does not fit the flags (the host has reported why) fails as a whole, before any
// setting changes, so that the host keeps no undo entry for it.
MStatus TORVELBrushTool::readArguments(const MArgList& args) {
    MStatus parsed;
    MArgDatabase database(settingsSyntax(), args, &parsed);
    if (!parsed) return parsed;
    MStatus failure = MS::kSuccess;
    torvel::forEachSetting(*this, [&](int index, const torvel::SettingFlag& flag, auto& value) {
        if (!failure || index == torvel::kDepthIndex || !database.isFlagSet(flag.shortName)) return;
        using Value = std::decay_t<decltype(value)>;
        MStatus status;
        if constexpr (std::is_same_v<Value, float>) {
            double component = 0.0;
            status = database.getFlagArgument(flag.shortName, 0, component);
            if (status) {
                value = static_cast<float>(component);
                color.a = 1.0f;
            }
        } else {
            status = database.getFlagArgument(flag.shortName, 0, value);
        }
        if (!status) {
            TORVEL_REPORT(status);
            failure = status;
        }
    });
    return failure;
}

MStatus TORVELBrushTool::undoIt() {
    return writePoints(oldPoints);
}

MStatus TORVELBrushTool::redoIt() {
    return writePoints(newPoints);
}

MStatus TORVELBrushTool::writePoints(MPointArray& points) {
    if (points.length() == 0) return MS::kSuccess;
    MStatus status;
    MFnMesh mesh(meshPath, &status);
    if (!status) {
        TORVEL_REPORT(status);
        return status;
    }
    // A mesh whose topology changed since the stroke would receive positions for the wrong
    // vertices: refuse rather than write a wrong-sized array.
    const int vertexCount = mesh.numVertices();
    if (vertexCount != static_cast<int>(points.length())) {
        MString message("TORVELBrush: ");
        message += meshPath.fullPathName();
        message += " has ";
        message += vertexCount;
        message += " vertices but the stroke recorded ";
        message += points.length();
        message += "; nothing was written.";
        MGlobal::displayError(message);
        return MS::kFailure;
    }
    mesh.setPoints(points, MSpace::kObject);
    return MS::kSuccess;
}

MStatus TORVELBrushTool::finalize() {
    MGlobal::setOptionVarValue("TORVELBrushContext1", torvel::settingsCommand(*this));
    MArgList command;
    command.addArg(commandString());
    return MPxToolCommand::doFinalize(command);
}
