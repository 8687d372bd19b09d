// Context commands of plug-ins, used the host's way: "cmd [flags] [name]" creates a context
// (named cmd1, cmd2, ... when no name is given) and returns its name; "cmd -edit flags name"
// and "cmd -query -flag name" reach the command object that made the context. The host itself
// handles -exists and the image flags.
#include "ContextCommands.h"

#include <maya/MPxContext.h>
#include <maya/MPxContextCommand.h>

#include <map>
#include <memory>

#include "Plugins.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Ui.h"

namespace host::plugin {
namespace {

struct ContextCommandType {
    std::string owner;
    MCreatorFunction creator = nullptr;
    MCreatorFunction toolCreator = nullptr;
    MCreateSyntaxFunction toolSyntax = nullptr;
};

// A context with the command object that made it; that object serves its edits and queries.
struct Bound {
    std::string type;
    MPxContext* context = nullptr;
    // Shared, so that an edit keeps the object alive when a script it runs deletes the context.
    std::shared_ptr<MPxContextCommand> command;
};

std::map<std::string, ContextCommandType>& types() {
    static std::map<std::string, ContextCommandType> all;
    return all;
}

std::map<std::string, Bound>& bound() {
    static std::map<std::string, Bound> all;
    return all;
}

// Forgets command objects whose context the host has deleted since (deleteUI).
void dropDeletedContexts() {
    for (auto it = bound().begin(); it != bound().end();) {
        if (ui::findContext(it->first) == it->second.context) {
            ++it;
        } else {
            it = bound().erase(it);
        }
    }
}

const char* const kImageFlags[3][2] = {{"-i1", "-image1"}, {"-i2", "-image2"}, {"-i3", "-image3"}};

MSyntax hostContextSyntax() {
    MSyntax syntax;
    syntax.enableQuery();
    syntax.enableEdit();
    syntax.addFlag("-e", "-edit");
    syntax.addFlag("-q", "-query");
    syntax.addFlag("-ex", "-exists");
    for (const auto& flag : kImageFlags) syntax.addFlag(flag[0], flag[1], MSyntax::kString);
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    return syntax;
}

bool hasPluginFlags(const ParsedArgs& parsed) {
    for (const auto& use : parsed.uses) {
        if (use.first != "-ex" && use.first != "-i1" && use.first != "-i2" && use.first != "-i3") {
            return true;
        }
    }
    return false;
}

void applyImageFlags(const MArgParser& parser, MPxContext& context) {
    for (int slot = 0; slot < 3; ++slot) {
        std::string image;
        if (flagText(parser, kImageFlags[slot][0], image)) {
            context.setImage(image.c_str(), static_cast<MPxContext::ImageIndex>(slot));
        }
    }
}

// The query of the host's own image flags, when one is asked for.
bool queryImage(const MArgParser& parser, MPxContext& context, mel::Value& result) {
    for (int slot = 0; slot < 3; ++slot) {
        if (parser.isFlagSet(kImageFlags[slot][0])) {
            result = std::string(context.image(static_cast<MPxContext::ImageIndex>(slot)).asChar());
            return true;
        }
    }
    return false;
}

Bound& contextOfType(const std::string& type, const std::string& name) {
    dropDeletedContexts();
    auto found = bound().find(name);
    if (name.empty())
        throw mel::Error(type + " needs the name of a context in edit and query mode");
    if (found == bound().end() || found->second.type != type) {
        throw mel::Error("Object '" + name + "' not found");
    }
    return found->second;
}

// The context and its command object stay alive through the call, whatever the scripts that
// the edit runs delete.
mel::Value editOrQuery(const std::string& type, const std::string& name, const MArgParser& parser) {
    const Bound& target = contextOfType(type, name);
    const std::shared_ptr<MPxContextCommand> command = target.command;
    MPxContext* context = target.context;
    const PluginCodeRunning running(types().at(type).owner);
    const ui::ContextInUse inUse(context);
    ContextCommandAccess::setParser(*command, parser);
    clearCommandResult();
    if (ArgParserAccess::parsed(parser).query) {
        mel::Value image;
        if (queryImage(parser, *context, image)) return image;
        command->doQueryFlags();
        return takeCommandResult();
    }
    applyImageFlags(parser, *context);
    const MStatus edited = command->doEditFlags();
    clearCommandResult();
    ui::refreshToolSettings(name);
    if (!edited) throw mel::Error("Command " + type + " failed");
    return {};
}

mel::Value create(const std::string& type, const ContextCommandType& info,
                  std::unique_ptr<MPxContextCommand> command, const MArgParser& parser,
                  std::string name) {
    dropDeletedContexts();
    if (name.empty()) name = ui::uniqueContextName(type);
    if (ui::contextExists(name)) throw mel::Error("Object's name '" + name + "' is not unique");
    const PluginCodeRunning running(info.owner);
    MPxContext* context = command->makeObj();
    if (!context) throw mel::Error(type + " made no context");
    if (!ui::registerContext(
            name, context,
            ui::ContextOrigin{info.owner, type, info.toolCreator, info.toolSyntax})) {
        throw mel::Error("Cannot register the context " + name);
    }
    const std::shared_ptr<MPxContextCommand> shared(std::move(command));
    bound()[name] = Bound{type, context, shared};
    applyImageFlags(parser, *context);
    if (hasPluginFlags(ArgParserAccess::parsed(parser))) {
        const ui::ContextInUse inUse(context);
        ContextCommandAccess::setParser(*shared, parser);
        shared->doEditFlags();
    }
    return mel::Value(name);
}

mel::Value runContextCommand(const std::string& type, const mel::Invocation& invocation) {
    const ContextCommandType info = types().at(type);
    std::unique_ptr<MPxContextCommand> command(static_cast<MPxContextCommand*>(info.creator()));
    if (!command) throw mel::Error("Cannot create the command " + type);
    ContextCommandAccess::setSyntax(*command, hostContextSyntax());
    command->appendSyntax();
    const MArgParser parser = parseWords(ContextCommandAccess::syntax(*command), invocation.words);
    const ParsedArgs& parsed = ArgParserAccess::parsed(parser);
    const std::string name = parsed.objects.empty() ? std::string() : parsed.objects[0].text;

    if (parser.isFlagSet("-exists")) {
        dropDeletedContexts();
        auto found = bound().find(name);
        return mel::Value(found != bound().end() && found->second.type == type ? 1 : 0);
    }
    if (parsed.query || parsed.edit) return editOrQuery(type, name, parser);
    return create(type, info, std::move(command), parser, name);
}

}  // namespace

void defineContextCommand(PluginData& plugin, const std::string& name, MCreatorFunction creator,
                          MCreatorFunction toolCreator, MCreateSyntaxFunction toolSyntax) {
    plugin.commands.push_back(name);
    types()[name] = ContextCommandType{plugin.name, creator, toolCreator, toolSyntax};
    mel::interpreter().define(
        name, [name](const mel::Invocation& call) { return runContextCommand(name, call); });
}

void removeContextCommand(const std::string& name) {
    dropDeletedContexts();
    for (auto it = bound().begin(); it != bound().end();) {
        if (it->second.type == name) {
            ui::deleteContext(it->first);
            it = bound().erase(it);
        } else {
            ++it;
        }
    }
    types().erase(name);
}

void resetContextCommands() {
    bound().clear();
    types().clear();
}

}  // namespace host::plugin
