// warning and error: a script's own warning, printed in the host's style, after which the
// script goes on; its own error, which stops the script as a failing command does.
#include "Messages.h"

#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include <string>

#include "host/Commands.h"
#include "host/Journal.h"

namespace host {
namespace {

// The message of a warning or error command.
std::string messageOf(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-sl", "-showLineNumber", MSyntax::kBoolean);
    syntax.addFlag("-n", "-noContext");
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    return ArgParserAccess::parsed(parser).objects.at(0).text;
}

mel::Value warningCommand(const mel::Invocation& invocation) {
    report(JournalKind::Warning, messageOf(invocation));
    return {};
}

mel::Value errorCommand(const mel::Invocation& invocation) {
    throw mel::Error(messageOf(invocation));
}

}  // namespace

void defineMessageCommands() {
    mel::interpreter().define("warning", warningCommand);
    mel::interpreter().define("error", errorCommand);
}

}  // namespace host
