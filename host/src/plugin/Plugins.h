// What the plugin layer knows of a loaded plug-in library.
#pragma once

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <memory>
#include <string>
#include <vector>

#include "host/ObjectData.h"

namespace host::plugin {

using EntryPoint = MStatus (*)(MObject);

struct PluginData : ObjectData {
    std::string name;  // the library's base name: "TORVELBrush"
    std::string path;  // the file that was loaded
    void* handle = nullptr;
    EntryPoint initialize = nullptr;
    EntryPoint uninitialize = nullptr;
    std::string vendor = "Unknown";
    std::string version = "Unknown";
    std::string requiredApiVersion = "Any";
    std::vector<std::string> commands;  // every command name it registered, in order
    std::string uiCreation;             // procedures named with registerUI
    std::string uiDeletion;

    MFn::Type apiType() const override { return MFn::kPlugin; }
    bool hasFn(MFn::Type type) const override { return type == MFn::kPlugin || type == MFn::kBase; }
    const char* typeName() const override { return "kPlugin"; }
};

// The plug-in an MObject refers to, or nullptr.
PluginData* pluginOf(const MObject& object);

// Registers the handler of a plug-in command (with its syntax creator, may be null).
void defineCommand(PluginData& plugin, const std::string& name, MCreatorFunction creator,
                   MCreateSyntaxFunction syntaxCreator);
// Registers the handler of a context command whose contexts make `toolName` commands.
void defineContextCommand(PluginData& plugin, const std::string& name, MCreatorFunction creator,
                          MCreatorFunction toolCreator, MCreateSyntaxFunction toolSyntax);
// Deletes every context made through the context command, then forgets the command.
void removeContextCommand(const std::string& name);
// Removes a command of the plug-in from the interpreter.
void removeCommand(PluginData& plugin, const std::string& name);

// Deletes every context and command object left from plug-ins (host reset).
void resetContextCommands();

// Marks the plug-in's own code as running (a command, an edit or query of a context, its entry
// points) for as long as this object lives; a plug-in cannot be unloaded meanwhile.
class PluginCodeRunning {
public:
    explicit PluginCodeRunning(std::string plugin);
    ~PluginCodeRunning();
    PluginCodeRunning(const PluginCodeRunning&) = delete;
    PluginCodeRunning& operator=(const PluginCodeRunning&) = delete;

private:
    std::string plugin_;
};

// True while code of the plug-in runs: a PluginCodeRunning, or one of its contexts in use.
bool pluginCodeRunning(const std::string& plugin);

}  // namespace host::plugin
