// Host declarations shared by every unit of the plug-in: the API headers it uses, the reporting
// of failed host calls, script commands and the library-wide constants.
#pragma once

#include <maya/MGlobal.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <string>

// Version passed to the host at load and unload.
extern const std::string versionString;
// Name of the mesh colour set whose painted vertices the brush keeps still or slows down.
extern const MString freezeSetName;

// Reports a failed host call with the source file name and the line of the call.
#define TORVEL_REPORT(status) (status).pAPIerror("TORVELBrush", __LINE__)

namespace torvel {

// Runs a host script command: not echoed, not undoable, result ignored.
inline void runScript(const MString& command) {
    MGlobal::executeCommand(command, false, false);
}

// The in-view message procedure that matches the `message` setting.
inline MString inViewMessageProcedure(bool show) {
    return show ? MString("TORVELBrushShowInViewMessage") : MString("TORVELBrushHideInViewMessage");
}

}  // namespace torvel
