// The plugin layer's loader, used by its commands and host/Host.h.
#pragma once

#include <maya/MObject.h>
#include <maya/MStatus.h>

#include <string>
#include <vector>

namespace host::plugin {

// Loads a plug-in by path or by name on the plug-in path; reports host-style errors.
MStatus loadPlugin(const std::string& nameOrPath, std::string* loadedName = nullptr);
// Unloads a plug-in; with `force` it is removed even when uninitializePlugin fails.
MStatus unloadPlugin(const std::string& name, bool force = false);
void unloadAllPlugins();
std::vector<std::string> loadedPlugins();
// The folders searched for a plug-in given by name, before those of MAYA_PLUG_IN_PATH.
void setPluginPath(std::vector<std::string> directories);
const std::vector<std::string>& pluginPath();
MObject pluginObject(const std::string& name);

}  // namespace host::plugin
