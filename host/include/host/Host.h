// The whole stand-in host as tests and torvel-host use it: a reset to a freshly started host,
// plug-in loading, the search paths and running script text.
#pragma once

#include <maya/MStatus.h>

#include <string>
#include <vector>

#include "host/Interpreter.h"

namespace host {

// Back to a freshly started host: plug-ins unloaded (their uninitializePlugin runs), an empty
// scene with the default camera and view, nothing selected, the select tool current, an empty
// undo queue, no option variables, an empty journal. The script and plug-in paths are kept.
void resetHost();

// Directories searched by "source" and procedure auto-sourcing, and by "loadPlugin NAME"
// (before the folders of the MAYA_PLUG_IN_PATH environment variable, as the host searches).
// Both survive resetHost.
void setScriptPath(std::vector<std::string> directories);
void setPluginPath(std::vector<std::string> directories);

// Loads or unloads a plug-in as the loadPlugin and unloadPlugin commands do.
MStatus loadPlugin(const std::string& nameOrPath);
MStatus unloadPlugin(const std::string& name);
std::vector<std::string> loadedPlugins();

// Runs script text as the script editor does (results printed when asked).
mel::Outcome run(const std::string& script, bool printResults = false);

}  // namespace host
