// Commands that plug-ins register: each invocation makes a command object through the
// plug-in's creator, runs doIt with the argument list, and keeps an undoable command on the
// undo queue.
#include <maya/MArgList.h>
#include <maya/MPxCommand.h>

#include <algorithm>
#include <map>
#include <memory>

#include "Plugins.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Ui.h"

namespace host::plugin {
namespace {

mel::Value runPluginCommand(const std::string& owner, MCreatorFunction creator,
                            MCreateSyntaxFunction syntaxCreator,
                            const mel::Invocation& invocation) {
    const MSyntax syntax = syntaxCreator ? syntaxCreator() : MSyntax();
    if (syntaxCreator) parseWords(syntax, invocation.words);
    std::unique_ptr<MPxCommand> command(static_cast<MPxCommand*>(creator()));
    if (!command) throw mel::Error("Cannot create the command " + invocation.name);
    CommandAccess::setSyntax(*command, syntax);
    CommandAccess::setOwner(*command, owner);

    clearCommandResult();
    const PluginCodeRunning running(owner);
    const MStatus status = command->doIt(argListFromWords(invocation.words));
    mel::Value result = takeCommandResult();
    if (!status) throw mel::Error("Command " + invocation.name + " failed");
    if (command->isUndoable() && undoRecording()) pushUndoEntry(command.release(), mel::callText(invocation));
    return result;
}

}  // namespace

void defineCommand(PluginData& plugin, const std::string& name, MCreatorFunction creator,
                   MCreateSyntaxFunction syntaxCreator) {
    plugin.commands.push_back(name);
    const std::string owner = plugin.name;
    mel::interpreter().define(name, [owner, creator, syntaxCreator](const mel::Invocation& call) {
        return runPluginCommand(owner, creator, syntaxCreator, call);
    });
}

namespace {

std::map<std::string, int>& runningCode() {
    static std::map<std::string, int> depth;
    return depth;
}

}  // namespace

PluginCodeRunning::PluginCodeRunning(std::string plugin) : plugin_(std::move(plugin)) {
    ++runningCode()[plugin_];
}

PluginCodeRunning::~PluginCodeRunning() {
    if (--runningCode()[plugin_] == 0) runningCode().erase(plugin_);
}

bool pluginCodeRunning(const std::string& plugin) {
    return runningCode().count(plugin) > 0 || ui::pluginContextInUse(plugin);
}

void removeCommand(PluginData& plugin, const std::string& name) {
    mel::interpreter().undefine(name);
    plugin.commands.erase(std::remove(plugin.commands.begin(), plugin.commands.end(), name),
                          plugin.commands.end());
}

}  // namespace host::plugin
