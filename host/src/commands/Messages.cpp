// warning: a script's own warning, printed in the host's style; the script goes on.
#include "Messages.h"

#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include <string>

#include "host/Commands.h"
#include "host/Journal.h"

namespace host {
namespace {

mel::Value warningCommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-sl", "-showLineNumber", MSyntax::kBoolean);
    syntax.addFlag("-n", "-noContext");
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    report(JournalKind::Warning, ArgParserAccess::parsed(parser).objects.at(0).text);
    return {};
}

}  // namespace

void defineMessageCommands() {
    mel::interpreter().define("warning", warningCommand);
}

}  // namespace host
