// headsUpMessage: short messages over the view. Nothing is drawn here; each message is kept for
// tests and pictures, journaled and printed in a plain form.
#include "HeadsUp.h"

#include <maya/MArgParser.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

#include <string>
#include <vector>

#include "UiCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Journal.h"
#include "host/Ui.h"

namespace host::ui {
namespace {

std::vector<HeadsUpMessage>& messages() {
    static std::vector<HeadsUpMessage> all;
    return all;
}

MSyntax headsUpSyntax() {
    MSyntax syntax;
    syntax.addFlag("-ho", "-horizontalOffset", MSyntax::kLong);
    syntax.addFlag("-vo", "-verticalOffset", MSyntax::kLong);
    syntax.addFlag("-t", "-time", MSyntax::kDouble);
    syntax.addFlag("-o", "-object", MSyntax::kString);
    syntax.addFlag("-s", "-selection");
    syntax.addFlag("-vp", "-viewport");
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    return syntax;
}

bool objectExists(const std::string& name) {
    MSelectionList list;
    return list.add(MString(name.c_str()));
}

// The anchor the host uses: -object when the object exists (-selection is then ignored even
// when it does not), else -selection, else the view.
void readAnchor(const MArgParser& parser, HeadsUpMessage& message) {
    std::string object;
    if (flagText(parser, "-object", object)) {
        if (!objectExists(object)) return;
        message.anchor = HeadsUpMessage::Anchor::Object;
        message.object = object;
    } else if (parser.isFlagSet("-selection")) {
        message.anchor = HeadsUpMessage::Anchor::Selection;
    }
}

mel::Value headsUpMessageCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(headsUpSyntax(), invocation.words);
    HeadsUpMessage message;
    message.text = objectOf(parser);
    parser.getFlagArgument("-horizontalOffset", 0, message.horizontalOffset);
    parser.getFlagArgument("-verticalOffset", 0, message.verticalOffset);
    parser.getFlagArgument("-time", 0, message.time);
    readAnchor(parser, message);
    messages().push_back(message);
    report(JournalKind::HeadsUp, headsUpText(message));
    return {};
}

}  // namespace

void defineHeadsUpCommand() {
    mel::interpreter().define("headsUpMessage", headsUpMessageCommand);
}

namespace {

// Messages before this index are no longer on screen.
std::size_t& firstVisible() {
    static std::size_t index = 0;
    return index;
}

}  // namespace

void clearHeadsUpMessages() {
    messages().clear();
    firstVisible() = 0;
}

void expireHeadsUpMessages() {
    firstVisible() = messages().size();
}

const HeadsUpMessage* visibleHeadsUpMessage() {
    return messages().size() > firstVisible() ? &messages().back() : nullptr;
}

const std::vector<HeadsUpMessage>& headsUpMessages() {
    return messages();
}

const HeadsUpMessage* lastHeadsUpMessage() {
    return messages().empty() ? nullptr : &messages().back();
}

std::string headsUpText(const HeadsUpMessage& message) {
    std::string text = "[heads-up";
    if (message.anchor == HeadsUpMessage::Anchor::Object) text += " at " + message.object;
    if (message.anchor == HeadsUpMessage::Anchor::Selection) text += " at selection";
    text += "] " + message.text;
    if (message.horizontalOffset != 0 || message.verticalOffset != 0) {
        text += " (offset " + std::to_string(message.horizontalOffset) + ", " +
                std::to_string(message.verticalOffset) + ")";
    }
    return text;
}

}  // namespace host::ui
