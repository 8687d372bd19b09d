// Entry points of the plug-in library: registration of the context command and its tool command
// at load, clean-up and deregistration at unload. Including MFnPlugin.h here (in this unit only)
// also defines the exported MApiVersion text and the signature block.
#include <maya/MFnPlugin.h>

#include <string>

#include "TORVELBrushContextCmd.h"
#include "TORVELBrushHost.h"
#include "TORVELBrushTool.h"

const std::string versionString("3.1.1");
const MString freezeSetName("TORVELBrushFreezeSet");

namespace {
const char* const kVendor = "TORVEL";
}

MStatus initializePlugin(MObject obj) {
    MStatus status;
    MFnPlugin plugin(obj, kVendor, versionString.c_str(), "Any");
    status = plugin.registerContextCommand("TORVELBrushContext", TORVELBrushContextCmd::creator,
                                           "TORVELBrushCmd", TORVELBrushTool::creator);
    if (!status) status.perror("Register TORVELBrushContext failed.");
    return status;
}

MStatus uninitializePlugin(MObject obj) {
    MStatus status;
    MFnPlugin plugin(obj, kVendor, versionString.c_str(), "Any");
    torvel::runScript("source TORVELBrushToolCtx; TORVELBrushToolCtxDelete;");
    status = plugin.deregisterContextCommand("TORVELBrushContext", "TORVELBrushCmd");
    if (!status) status.perror("Deregister TORVELBrushContext failed.");
    return status;
}
