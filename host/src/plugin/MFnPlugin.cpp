#include <maya/MFnPlugin.h>

#include <algorithm>

#include "Plugins.h"
#include "host/Interpreter.h"

namespace host::plugin {

PluginData* pluginOf(const MObject& object) {
    return dynamic_cast<PluginData*>(ObjectAccess::data(object).get());
}

}  // namespace host::plugin

namespace {

using host::plugin::PluginData;

bool nameTaken(const MString& name) {
    return name.length() == 0 || host::mel::interpreter().isDefined(name.asChar());
}

void attach(MObject& plugin, const MObject& object, const char* vendor, const char* version,
            const char* requiredApiVersion, MStatus* status) {
    PluginData* data = host::plugin::pluginOf(object);
    if (status) *status = data ? MS::kSuccess : MS::kInvalidParameter;
    if (!data) return;
    plugin = object;
    if (vendor) data->vendor = vendor;
    if (version) data->version = version;
    if (requiredApiVersion) data->requiredApiVersion = requiredApiVersion;
}

}  // namespace

MFnPlugin::MFnPlugin() = default;

MFnPlugin::MFnPlugin(MObject& object, const char* vendor, const char* version,
                     const char* requiredApiVersion, MStatus* ReturnStatus) {
    attach(plugin_, object, vendor, version, requiredApiVersion, ReturnStatus);
}

MFnPlugin::MFnPlugin(const MObject& object, const char* vendor, const char* version,
                     const char* requiredApiVersion, MStatus* ReturnStatus) {
    attach(plugin_, object, vendor, version, requiredApiVersion, ReturnStatus);
}

MFnPlugin::~MFnPlugin() = default;

MFn::Type MFnPlugin::type() const {
    return MFn::kPlugin;
}

namespace {

// The plug-in the function set is attached to, with the status of the lookup.
PluginData* attached(const MObject& plugin, MStatus* status) {
    PluginData* data = host::plugin::pluginOf(plugin);
    if (status) *status = data ? MS::kSuccess : MS::kFailure;
    return data;
}

MString text(PluginData* data, std::string PluginData::*field) {
    return data ? MString((data->*field).c_str()) : MString();
}

}  // namespace

MString MFnPlugin::vendor(MStatus* ReturnStatus) const {
    return text(attached(plugin_, ReturnStatus), &PluginData::vendor);
}

MString MFnPlugin::version(MStatus* ReturnStatus) const {
    return text(attached(plugin_, ReturnStatus), &PluginData::version);
}

MString MFnPlugin::apiVersion(MStatus* ReturnStatus) const {
    return text(attached(plugin_, ReturnStatus), &PluginData::requiredApiVersion);
}

MString MFnPlugin::name(MStatus* ReturnStatus) const {
    return text(attached(plugin_, ReturnStatus), &PluginData::name);
}

MString MFnPlugin::loadPath(MStatus* ReturnStatus) const {
    PluginData* data = attached(plugin_, ReturnStatus);
    if (!data) return MString();
    const std::size_t slash = data->path.find_last_of('/');
    return MString(slash == std::string::npos ? "." : data->path.substr(0, slash).c_str());
}

MStatus MFnPlugin::setName(const MString& newName, bool) {
    PluginData* data = attached(plugin_, nullptr);
    if (!data || newName.length() == 0) return MS::kFailure;
    data->name = newName.asChar();
    return MS::kSuccess;
}

MStatus MFnPlugin::setVersion(const MString& newVersion) {
    PluginData* data = attached(plugin_, nullptr);
    if (!data) return MS::kFailure;
    data->version = newVersion.asChar();
    return MS::kSuccess;
}

MStatus MFnPlugin::registerCommand(const MString& commandName, MCreatorFunction creatorFunction,
                                   MCreateSyntaxFunction createSyntaxFunction) {
    PluginData* data = attached(plugin_, nullptr);
    if (!data || !creatorFunction || nameTaken(commandName)) return MS::kFailure;
    host::plugin::defineCommand(*data, commandName.asChar(), creatorFunction, createSyntaxFunction);
    return MS::kSuccess;
}

MStatus MFnPlugin::deregisterCommand(const MString& commandName) {
    PluginData* data = attached(plugin_, nullptr);
    const std::string name = commandName.asChar();
    if (!data ||
        std::find(data->commands.begin(), data->commands.end(), name) == data->commands.end()) {
        return MS::kFailure;
    }
    host::plugin::removeCommand(*data, name);
    return MS::kSuccess;
}

MStatus MFnPlugin::registerContextCommand(const MString& commandName,
                                          MCreatorFunction creatorFunction) {
    PluginData* data = attached(plugin_, nullptr);
    if (!data || !creatorFunction || nameTaken(commandName)) return MS::kFailure;
    host::plugin::defineContextCommand(*data, commandName.asChar(), creatorFunction, nullptr,
                                       nullptr);
    return MS::kSuccess;
}

MStatus MFnPlugin::registerContextCommand(const MString& commandName,
                                          MCreatorFunction creatorFunction,
                                          const MString& toolCmdName,
                                          MCreatorFunction toolCmdCreator,
                                          MCreateSyntaxFunction toolCmdSyntax) {
    PluginData* data = attached(plugin_, nullptr);
    if (!data || !creatorFunction || !toolCmdCreator || nameTaken(commandName) ||
        nameTaken(toolCmdName) || commandName == toolCmdName) {
        return MS::kFailure;
    }
    host::plugin::defineContextCommand(*data, commandName.asChar(), creatorFunction, toolCmdCreator,
                                       toolCmdSyntax);
    host::plugin::defineCommand(*data, toolCmdName.asChar(), toolCmdCreator, toolCmdSyntax);
    return MS::kSuccess;
}

MStatus MFnPlugin::deregisterContextCommand(const MString& commandName) {
    PluginData* data = attached(plugin_, nullptr);
    const std::string name = commandName.asChar();
    if (!data ||
        std::find(data->commands.begin(), data->commands.end(), name) == data->commands.end()) {
        return MS::kFailure;
    }
    // The command first: scripts that deleting the contexts runs cannot make new ones.
    host::plugin::removeCommand(*data, name);
    host::plugin::removeContextCommand(name);
    return MS::kSuccess;
}

MStatus MFnPlugin::deregisterContextCommand(const MString& commandName,
                                            const MString& toolCmdName) {
    PluginData* data = attached(plugin_, nullptr);
    const std::string tool = toolCmdName.asChar();
    if (!data ||
        std::find(data->commands.begin(), data->commands.end(), tool) == data->commands.end()) {
        return MS::kFailure;
    }
    const MStatus status = deregisterContextCommand(commandName);
    if (!status) return status;
    host::plugin::removeCommand(*data, tool);
    return MS::kSuccess;
}

// The host runs the creation procedure after the plug-in has loaded and the deletion procedure
// before it unloads (the batch forms are not used: this host always has its interface).
MStatus MFnPlugin::registerUI(const MString& creationProc, const MString& deletionProc,
                              const MString&, const MString&) {
    PluginData* data = attached(plugin_, nullptr);
    if (!data) return MS::kFailure;
    data->uiCreation = creationProc.asChar();
    data->uiDeletion = deletionProc.asChar();
    return MS::kSuccess;
}

const char* MFnPlugin::className() {
    return "MFnPlugin";
}
