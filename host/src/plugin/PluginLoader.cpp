// Loading and unloading plug-in libraries as the host does: dlopen, the API version check,
// the entry points, and the clean-up of everything a plug-in added before its code goes away.
#include "PluginLoader.h"

#include <dlfcn.h>
#include <maya/MFnPlugin.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Plugins.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Journal.h"
#include "host/Ui.h"

namespace host::plugin {
namespace {

#define TORVEL_TEXT_(value) #value
#define TORVEL_TEXT(value) TORVEL_TEXT_(value)
const char* const kApiVersion = TORVEL_TEXT(MAYA_API_VERSION);

// An entry point as the C++ compiler names it: `function(MObject)`, whose MObject parameter is
// the API's, declared in the versioned namespace, so the version is part of the name.
std::string entrySymbol(const std::string& function) {
    const std::string versioned = TORVEL_TEXT(OPENMAYA_NAMESPACE);
    return "_Z" + std::to_string(function.size()) + function + "N8Autodesk4Maya" +
           std::to_string(versioned.size()) + versioned + "7MObjectE";
}

std::vector<std::shared_ptr<PluginData>>& loaded() {
    static std::vector<std::shared_ptr<PluginData>> plugins;
    return plugins;
}

std::vector<std::string>& searchPath() {
    static std::vector<std::string> directories;
    return directories;
}

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folders searched for a plug-in given by name: those the host was given (the build's
// plug-in folder), then those of MAYA_PLUG_IN_PATH, separated by ':', as the host reads it.
std::vector<std::string> searchedFolders() {
    std::vector<std::string> folders = searchPath();
    const char* variable = std::getenv("MAYA_PLUG_IN_PATH");
    MStringArray parts;
    MString(variable ? variable : "").split(':', parts);
    for (unsigned int i = 0; i < parts.length(); ++i) folders.push_back(parts[i].asChar());
    return folders;
}

// The file for a plug-in name or path: a path is taken as it is; a bare name is looked up on
// the plug-in path, with and without the library extension.
std::string resolve(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) return isFile(nameOrPath) ? nameOrPath : "";
    for (const std::string& directory : searchedFolders()) {
        for (const std::string& file : {nameOrPath + ".so", nameOrPath}) {
            const std::string candidate = directory + "/" + file;
            if (isFile(candidate)) return candidate;
        }
    }
    return "";
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::shared_ptr<PluginData> findLoaded(const std::string& name) {
    for (const auto& plugin : loaded()) {
        if (plugin->name == name) return plugin;
    }
    return nullptr;
}

// The library's version check and entry points; an error text when it is no plug-in of ours.
std::string checkLibrary(void* handle, const std::string& path, PluginData& data) {
    const char* version = static_cast<const char*>(dlsym(handle, "MApiVersion"));
    if (!version) return path + " is not a plug-in: it exports no API version";
    if (std::strcmp(version, kApiVersion) != 0) {
        return path + " was built for API version " + version + ", this host runs " + kApiVersion;
    }
    data.initialize = reinterpret_cast<EntryPoint>(dlsym(handle, entrySymbol("initializePlugin").c_str()));
    data.uninitialize = reinterpret_cast<EntryPoint>(dlsym(handle, entrySymbol("uninitializePlugin").c_str()));
    if (!data.initialize) return path + " is not a plug-in: it has no initializePlugin function";
    return "";
}

void runProcedure(const std::string& procedure) {
    if (!procedure.empty()) mel::interpreter().run(procedure + ";");
}

// Removes everything the plug-in still has in the host, then its library; returns how many
// undo entries of its commands went with it.
std::size_t discard(const std::shared_ptr<PluginData>& plugin) {
    const std::vector<std::string> commands = plugin->commands;
    // The commands go first, so that no script run while the contexts are deleted can make
    // another one.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        removeCommand(*plugin, *it);
        removeContextCommand(*it);
    }
    ui::deleteContextsOfPlugin(plugin->name);
    const std::size_t dropped = releaseCommandsOf(plugin->name);
    loaded().erase(std::remove(loaded().begin(), loaded().end(), plugin), loaded().end());
    if (plugin->handle) dlclose(plugin->handle);
    plugin->handle = nullptr;
    return dropped;
}

// Unloads a loaded plug-in; `announce` says how many undo entries the unload took from the
// queue (the user's unload does, the host's own reset does not).
MStatus unload(const std::shared_ptr<PluginData>& plugin, bool force, bool announce) {
    if (pluginCodeRunning(plugin->name)) {
        report(JournalKind::Error,
               "Plug-in " + plugin->name + " cannot be unloaded while its own code is running.");
        return MS::kFailure;
    }
    runProcedure(plugin->uiDeletion);
    MStatus status;
    if (plugin->uninitialize) {
        const PluginCodeRunning running(plugin->name);
        status = plugin->uninitialize(ObjectAccess::make(plugin));
    }
    if (!status) {
        report(JournalKind::Error, "uninitializePlugin function failed (" + plugin->name + ")");
        if (!force) return status;
    }
    const std::size_t dropped = discard(plugin);
    if (announce && dropped > 0) {
        report(JournalKind::Warning, "Unloading " + plugin->name + " removed " +
                                         std::to_string(dropped) + " of its commands from the " +
                                         "undo queue; they can no longer be undone or redone.");
    }
    return status;
}

}  // namespace

MStatus loadPlugin(const std::string& nameOrPath, std::string* loadedName) {
    const std::string path = resolve(nameOrPath);
    if (path.empty()) {
        report(JournalKind::Error,
               "Plug-in, \"" + nameOrPath + "\", was not found on the plug-in path.");
        return MS::kNotFound;
    }
    const std::string name = baseName(path);
    if (loadedName) *loadedName = name;
    if (findLoaded(name)) {
        report(JournalKind::Warning, "Plug-in " + name + " is already loaded.");
        return MS::kSuccess;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        report(JournalKind::Error, "Unable to dynamically load " + path + ": " + dlerror());
        return MS::kFailure;
    }
    auto plugin = std::make_shared<PluginData>();
    plugin->name = name;
    plugin->path = path;
    plugin->handle = handle;
    const std::string problem = checkLibrary(handle, path, *plugin);
    if (!problem.empty()) {
        report(JournalKind::Error, problem);
        dlclose(handle);
        return MS::kFailure;
    }
    loaded().push_back(plugin);
    MStatus status;
    {
        const PluginCodeRunning running(name);
        status = plugin->initialize(ObjectAccess::make(plugin));
    }
    if (!status) {
        report(JournalKind::Error, "initializePlugin function failed (" + name + ")");
        discard(plugin);
        return status;
    }
    runProcedure(plugin->uiCreation);
    return MS::kSuccess;
}

MStatus unloadPlugin(const std::string& name, bool force) {
    const std::shared_ptr<PluginData> plugin = findLoaded(baseName(name));
    if (!plugin) {
        report(JournalKind::Error, "Plug-in " + name + " is not loaded.");
        return MS::kNotFound;
    }
    return unload(plugin, force, true);
}

void unloadAllPlugins() {
    const std::vector<std::shared_ptr<PluginData>> plugins = loaded();
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it) unload(*it, true, false);
}

std::vector<std::string> loadedPlugins() {
    std::vector<std::string> names;
    for (const auto& plugin : loaded()) names.push_back(plugin->name);
    return names;
}

void setPluginPath(std::vector<std::string> directories) {
    searchPath() = std::move(directories);
}

const std::vector<std::string>& pluginPath() {
    return searchPath();
}

MObject pluginObject(const std::string& name) {
    const std::shared_ptr<PluginData> plugin = findLoaded(name);
    return plugin ? ObjectAccess::make(plugin) : MObject();
}

}  // namespace host::plugin

MObject MFnPlugin::findPlugin(const MString& pluginName) {
    return host::plugin::pluginObject(pluginName.asChar());
}
