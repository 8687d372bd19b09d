// What tool scripts show besides their settings: in-view messages (inViewMessage), heads-up
// displays (headsUpDisplay), and the tool-settings panel that the host fills through a tool's
// <Class>Properties and <Class>Values procedures (toolPropertyWindow, toolPropertySelect).
#include "ToolUi.h"

#include <maya/MArgParser.h>
#include <maya/MPxContext.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>
#include <maya/MToolsInfo.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Elements.h"
#include "Format.h"
#include "UiCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"

namespace host::ui {
namespace {

struct ToolUiState {
    std::vector<InViewMessage> messages;
    std::string shownSettings;
};

ToolUiState& state() {
    static ToolUiState instance;
    return instance;
}

// The layout the host keeps for tool settings; its name is the stand-in's own.
constexpr const char* kToolSettingsLayout = "ToolSettingsLayout";

MSyntax inViewMessageSyntax() {
    MSyntax syntax;
    syntax.addFlag("-amg", "-assistMessage", MSyntax::kString);
    syntax.addFlag("-smg", "-statusMessage", MSyntax::kString);
    syntax.addFlag("-msg", "-message", MSyntax::kString);
    syntax.addFlag("-pos", "-position", MSyntax::kString);
    syntax.addFlag("-f", "-fade");
    syntax.addFlag("-fst", "-fadeStayTime", MSyntax::kLong);
    syntax.addFlag("-fit", "-fadeInTime", MSyntax::kLong);
    syntax.addFlag("-fot", "-fadeOutTime", MSyntax::kLong);
    syntax.addFlag("-cl", "-clear", MSyntax::kString);
    syntax.addFlag("-bkc", "-backColor", MSyntax::kLong);
    syntax.addFlag("-a", "-alpha", MSyntax::kDouble);
    syntax.addFlag("-fs", "-fontSize", MSyntax::kLong);
    syntax.addFlag("-dk", "-dragKill");
    return syntax;
}

const char* const kPositions[] = {"topLeft",   "topCenter",    "topRight",     "midLeft",
                                  "midCenter", "midCenterTop", "midCenterBot", "midRight",
                                  "botLeft",   "botCenter",    "botRight"};

void checkPosition(const std::string& position) {
    for (const char* known : kPositions) {
        if (position == known) return;
    }
    throw mel::Error("inViewMessage: Invalid position '" + position + "'.");
}

// The message text and kind of the one message flag given; false when none is given.
bool readMessage(const MArgParser& parser, InViewMessage& message) {
    static const struct {
        const char* flag;
        InViewMessage::Kind kind;
    } kinds[] = {{"-assistMessage", InViewMessage::Kind::Assist},
                 {"-statusMessage", InViewMessage::Kind::Status},
                 {"-message", InViewMessage::Kind::Plain}};
    for (const auto& each : kinds) {
        if (flagText(parser, each.flag, message.text)) {
            message.kind = each.kind;
            return true;
        }
    }
    return false;
}

// "inViewMessage -clear POSITION" takes the messages there off the view; a message flag shows
// a message at -position (topCenter by default).
mel::Value inViewMessageCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(inViewMessageSyntax(), invocation.words);
    std::vector<InViewMessage>& shown = state().messages;
    std::string cleared;
    if (flagText(parser, "-clear", cleared)) {
        checkPosition(cleared);
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [&cleared](const InViewMessage& message) {
                                       return message.position == cleared;
                                   }),
                    shown.end());
    }
    InViewMessage message;
    if (!readMessage(parser, message)) {
        if (cleared.empty()) throw mel::Error("inViewMessage: give a message or -clear");
        return {};
    }
    flagText(parser, "-position", message.position);
    checkPosition(message.position);
    message.fade = parser.isFlagSet("-fade");
    shown.push_back(message);
    return {};
}

const ElementType& displayType() {
    static const ElementType type{
        "headsUpDisplay",
        ElementRole::Display,
        {{"-s", "-section", {MSyntax::kLong}, mel::Value(0)},
         {"-b", "-block", {MSyntax::kLong}, mel::Value(0)},
         {"-bs", "-blockSize", {MSyntax::kString}, mel::Value("small")},
         {"-ba", "-blockAlignment", {MSyntax::kString}, mel::Value("left")},
         {"-l", "-label", {MSyntax::kString}, mel::Value("")},
         {"-lfs", "-labelFontSize", {MSyntax::kString}, mel::Value("small")},
         {"-dfs", "-dataFontSize", {MSyntax::kString}, mel::Value("small")},
         {"-lw", "-labelWidth", {MSyntax::kLong}, mel::Value(0)},
         {"-c", "-command", {MSyntax::kString}, mel::Value("")},
         {"-ev", "-event", {MSyntax::kString}, mel::Value("")},
         {"-vis", "-visible", {MSyntax::kBoolean}, mel::Value(1)},
         {"-ao", "-allowOverlap", {MSyntax::kBoolean}, mel::Value(0)}}};
    return type;
}

MSyntax headsUpDisplaySyntax() {
    MSyntax syntax;
    for (const ElementFlag& flag : displayType().flags) {
        syntax.addFlag(flag.shortName, flag.longName, flag.args[0]);
    }
    syntax.addFlag("-ex", "-exists");
    syntax.addFlag("-rem", "-remove");
    syntax.addFlag("-rp", "-removePosition", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-nfb", "-nextFreeBlock", MSyntax::kLong);
    syntax.addFlag("-lh", "-listHeadsUpDisplays");
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    syntax.enableQuery();
    syntax.enableEdit();
    return syntax;
}

std::vector<Element*> displays() {
    std::vector<Element*> found;
    for (const std::string& name : uiElementNames()) {
        Element* element = findElement(name);
        if (element->type == &displayType()) found.push_back(element);
    }
    return found;
}

// The display at a section and block; nullptr when the place is free.
Element* displayAt(int section, int block) {
    for (Element* display : displays()) {
        if (display->flag("section").asInt() == section &&
            display->flag("block").asInt() == block) {
            return display;
        }
    }
    return nullptr;
}

int nextFreeBlock(int section) {
    int block = 0;
    while (displayAt(section, block)) ++block;
    return block;
}

Element& existingDisplay(const std::string& name) {
    Element* element = findElement(name);
    if (!element || element->type != &displayType()) {
        throw mel::Error("headsUpDisplay: " + notFoundMessage(name));
    }
    return *element;
}

void storeDisplayFlags(const MArgParser& parser, Element& display) {
    for (const ElementFlag& flag : displayType().flags) {
        if (!parser.isFlagSet(flag.longName)) continue;
        mel::Value value;
        if (flag.args[0] == MSyntax::kString) {
            std::string text;
            flagText(parser, flag.longName, text);
            value = text;
        } else if (flag.args[0] == MSyntax::kBoolean) {
            bool on = false;
            parser.getFlagArgument(flag.longName, 0, on);
            value = on ? 1 : 0;
        } else {
            int number = 0;
            parser.getFlagArgument(flag.longName, 0, number);
            value = number;
        }
        display.flags[flag.longName + 1] = value;
    }
}

mel::Value queryDisplay(const MArgParser& parser, const Element& display) {
    for (const ElementFlag& flag : displayType().flags) {
        if (parser.isFlagSet(flag.longName)) return display.flag(flag.longName + 1);
    }
    throw mel::Error("headsUpDisplay: give the flag to query");
}

// A new display at its section and block, which must be free unless overlap is allowed.
mel::Value createDisplay(const MArgParser& parser, const std::string& name) {
    if (name.empty()) throw mel::Error("headsUpDisplay: give the display a name");
    if (findElement(name)) {
        throw mel::Error("headsUpDisplay: Object's name '" + name + "' is not unique.");
    }
    int section = 0;
    int block = 0;
    bool overlap = false;
    parser.getFlagArgument("-section", 0, section);
    parser.getFlagArgument("-block", 0, block);
    parser.getFlagArgument("-allowOverlap", 0, overlap);
    if (section < 0 || section > 9) {
        throw mel::Error("headsUpDisplay: section " + std::to_string(section) +
                         " is outside 0 to 9.");
    }
    if (const Element* taken = displayAt(section, block); taken && !overlap) {
        throw mel::Error("headsUpDisplay: section " + std::to_string(section) + ", block " +
                         std::to_string(block) + " is taken by " + taken->name + ".");
    }
    Element* display = addElement(displayType(), name, std::string());
    storeDisplayFlags(parser, *display);
    return name;
}

mel::Value headsUpDisplayCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(headsUpDisplaySyntax(), invocation.words);
    const std::string name = objectOf(parser);
    if (parser.isFlagSet("-exists")) {
        const Element* element = findElement(name);
        return element && element->type == &displayType() ? 1 : 0;
    }
    if (parser.isFlagSet("-nextFreeBlock")) {
        int section = 0;
        parser.getFlagArgument("-nextFreeBlock", 0, section);
        return nextFreeBlock(section);
    }
    if (parser.isFlagSet("-listHeadsUpDisplays")) {
        std::vector<std::string> names;
        for (const Element* display : displays()) names.push_back(display->name);
        return names;
    }
    if (parser.isFlagSet("-removePosition")) {
        int place[2] = {0, 0};
        parser.getFlagArgument("-removePosition", 0, place[0]);
        parser.getFlagArgument("-removePosition", 1, place[1]);
        if (Element* display = displayAt(place[0], place[1])) deleteElement(display->name);
        return {};
    }
    if (parser.isFlagSet("-remove")) {
        deleteElement(existingDisplay(name).name);
        return {};
    }
    if (parser.isQuery()) return queryDisplay(parser, existingDisplay(name));
    if (parser.isEdit()) {
        storeDisplayFlags(parser, existingDisplay(name));
        return {};
    }
    return createDisplay(parser, name);
}

// The host's tool-settings layout, made when first needed; the current parent stays.
const Element& toolSettingsLayout() {
    if (const Element* layout = findElement(kToolSettingsLayout)) return *layout;
    const Element* current = currentParent();
    const std::string keep = current ? current->name : std::string();
    const Element* layout = addElement(*elementType("columnLayout"), kToolSettingsLayout, "");
    setCurrentParent(findElement(keep));
    return *layout;
}

// "toolPropertyWindow" shows the current tool's settings; "-query -location" answers the
// layout that a tool's Properties procedure builds into.
mel::Value toolPropertyWindowCommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-loc", "-location");
    syntax.enableQuery();
    const MArgParser parser = parseWords(syntax, invocation.words);
    if (parser.isQuery()) {
        if (!parser.isFlagSet("-location")) {
            throw mel::Error("toolPropertyWindow: give the flag to query");
        }
        return toolSettingsLocation();
    }
    showToolSettings(currentToolName());
    return {};
}

// "toolPropertySelect LAYOUT" makes a tool's settings layout the one the panel shows.
mel::Value toolPropertySelectCommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    const std::string name = objectOf(parseWords(syntax, invocation.words));
    const Element* layout = findElement(name);
    if (!layout) throw mel::Error("toolPropertySelect: " + notFoundMessage(name));
    state().shownSettings = layout->name;
    return {};
}

// True when a command or script procedure of that name exists, or the script path holds
// NAME.mel, which the host sources to find it.
bool procedureAvailable(const std::string& name) {
    mel::Interpreter& interpreter = mel::interpreter();
    if (interpreter.isDefined(name) || interpreter.isProcedureDefined(name)) return true;
    for (const std::string& directory : interpreter.scriptPath()) {
        if (std::filesystem::is_regular_file(std::filesystem::path(directory) / (name + ".mel"))) {
            return true;
        }
    }
    return false;
}

// Calls a tool-settings procedure, sourcing its file first when no script defined it yet.
void callProcedure(const std::string& name, const std::string& arguments) {
    mel::Interpreter& interpreter = mel::interpreter();
    if (!interpreter.isDefined(name) && !interpreter.isProcedureDefined(name)) {
        interpreter.run("source " + name + ";");
    }
    interpreter.run(name + arguments + ";");
}

}  // namespace

void showToolSettings(const std::string& contextName) {
    const MPxContext* context = findContext(contextName);
    if (!context) return;
    const std::string className = context->stringClassName().asChar();
    const std::string properties = className + "Properties";
    const std::string values = className + "Values";
    if (className.empty() || !procedureAvailable(values)) return;
    const Element* current = currentParent();
    const std::string keep = current ? current->name : std::string();
    setCurrentParent(&toolSettingsLayout());
    if (!findElement(className) && procedureAvailable(properties)) callProcedure(properties, "");
    callProcedure(values, " " + mel::literal(contextName));
    setCurrentParent(findElement(keep));
}

void refreshToolSettings(const std::string& contextName) {
    if (!MToolsInfo::isDirty()) return;
    MToolsInfo::resetDirtyFlag();
    const MPxContext* context = findContext(contextName);
    if (!context || contextName != currentToolName()) return;
    if (!findElement(context->stringClassName().asChar())) return;
    showToolSettings(contextName);
}

void defineToolUiCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define("inViewMessage", inViewMessageCommand);
    interpreter.define("headsUpDisplay", headsUpDisplayCommand);
    interpreter.define("toolPropertyWindow", toolPropertyWindowCommand);
    interpreter.define("toolPropertySelect", toolPropertySelectCommand);
}

void clearToolUi() {
    state() = ToolUiState{};
}

const std::vector<InViewMessage>& inViewMessages() {
    return state().messages;
}

std::string toolSettingsLocation() {
    return elementPath(toolSettingsLayout());
}

std::string shownToolSettings() {
    return findElement(state().shownSettings) ? state().shownSettings : std::string();
}

}  // namespace host::ui
