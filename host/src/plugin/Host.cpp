// The reset of the whole host and the commands of the plugin layer.
#include "host/Host.h"

#include <maya/MStringArray.h>

#include "PluginLoader.h"
#include "Plugins.h"
#include "host/Commands.h"
#include "host/Journal.h"
#include "host/Scene.h"
#include "host/Selection.h"
#include "host/Threads.h"
#include "host/Ui.h"

namespace host {
namespace {

std::vector<std::string>& scriptDirectories() {
    static std::vector<std::string> directories;
    return directories;
}

MSyntax pluginNameSyntax() {
    MSyntax syntax;
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    return syntax;
}

mel::Value loadPluginCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(pluginNameSyntax(), invocation.words);
    const std::string target = ArgParserAccess::parsed(parser).objects[0].text;
    std::string name;
    if (!plugin::loadPlugin(target, &name)) throw mel::Error("Cannot load the plug-in " + target);
    return mel::Value(std::vector<std::string>{name});
}

mel::Value unloadPluginCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(pluginNameSyntax(), invocation.words);
    const std::string name = ArgParserAccess::parsed(parser).objects[0].text;
    if (!plugin::unloadPlugin(name)) throw mel::Error("Cannot unload the plug-in " + name);
    return {};
}

MSyntax pluginInfoSyntax() {
    MSyntax syntax;
    syntax.enableQuery();
    syntax.addFlag("-l", "-loaded");
    syntax.addFlag("-v", "-version");
    syntax.addFlag("-vd", "-vendor");
    syntax.addFlag("-p", "-path");
    syntax.addFlag("-c", "-command");
    syntax.addFlag("-ls", "-listPlugins");
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    return syntax;
}

mel::Value pluginInfoCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(pluginInfoSyntax(), invocation.words);
    if (parser.isFlagSet("-listPlugins")) return mel::Value(plugin::loadedPlugins());
    const auto& objects = ArgParserAccess::parsed(parser).objects;
    const std::string name = objects.empty() ? std::string() : objects[0].text;
    plugin::PluginData* data = plugin::pluginOf(plugin::pluginObject(name));
    if (parser.isFlagSet("-loaded")) return mel::Value(data ? 1 : 0);
    if (!data) throw mel::Error("Plug-in " + name + " is not loaded");
    if (parser.isFlagSet("-version")) return mel::Value(data->version);
    if (parser.isFlagSet("-vendor")) return mel::Value(data->vendor);
    if (parser.isFlagSet("-path")) return mel::Value(data->path);
    if (parser.isFlagSet("-command")) return mel::Value(data->commands);
    return {};
}

void definePluginCommands() {
    mel::CommandTraits changesScene{true};
    mel::interpreter().define("loadPlugin", loadPluginCommand, changesScene);
    mel::interpreter().define("unloadPlugin", unloadPluginCommand, changesScene);
    mel::interpreter().define("pluginInfo", pluginInfoCommand);
}

}  // namespace

void resetHost() {
    plugin::unloadAllPlugins();
    plugin::resetContextCommands();
    resetCommands();
    threads::resetThreads();
    mel::interpreter().setScriptPath(scriptDirectories());
    resetScene();
    resetSelection();
    resetUi();
    definePluginCommands();
    clearJournal();
}

void setScriptPath(std::vector<std::string> directories) {
    scriptDirectories() = directories;
    mel::interpreter().setScriptPath(std::move(directories));
}

void setPluginPath(std::vector<std::string> directories) {
    plugin::setPluginPath(std::move(directories));
}

MStatus loadPlugin(const std::string& nameOrPath) {
    return plugin::loadPlugin(nameOrPath);
}

MStatus unloadPlugin(const std::string& name) {
    return plugin::unloadPlugin(name);
}

std::vector<std::string> loadedPlugins() {
    return plugin::loadedPlugins();
}

mel::Outcome run(const std::string& script, bool printResults) {
    mel::RunOptions options;
    options.printResults = printResults;
    return mel::interpreter().run(script, options);
}

}  // namespace host
