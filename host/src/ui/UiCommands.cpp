// The ui layer's script commands: the view (hostView, hostViewport), mouse events (hostMouse,
// hostStroke) and the tools (setToolTo, currentCtx, contextInfo, deleteUI).
#include "UiCommands.h"

#include <maya/MArgParser.h>
#include <maya/MPxContext.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Elements.h"
#include "Events.h"
#include "Format.h"
#include "HeadsUp.h"
#include "SceneMeshes.h"
#include "Tools.h"
#include "ViewMath.h"
#include "ViewState.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Journal.h"
#include "host/Ui.h"

namespace host::ui {
namespace {

MSyntax hostViewSyntax() {
    MSyntax syntax;
    syntax.addFlag("-ey", "-eye", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-la", "-lookAt", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-up", "-up", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-fov", "-fieldOfView", MSyntax::kDouble);
    syntax.addFlag("-s", "-size", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-nc", "-nearClip", MSyntax::kDouble);
    syntax.addFlag("-fc", "-farClip", MSyntax::kDouble);
    syntax.addFlag("-p", "-project", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    return syntax;
}

// Reads the three numbers of a flag; false when the flag was not given.
bool readTriple(const MArgParser& parser, const char* flag, double (&values)[3]) {
    return parser.isFlagSet(flag) && flagNumbers(parser, flag, values, 3);
}

void applyViewFlags(const MArgParser& parser, ViewSettings& settings) {
    double triple[3];
    if (readTriple(parser, "-eye", triple)) settings.eye = MPoint(triple[0], triple[1], triple[2]);
    if (readTriple(parser, "-lookAt", triple)) {
        settings.lookAt = MPoint(triple[0], triple[1], triple[2]);
    }
    if (readTriple(parser, "-up", triple)) settings.up = MVector(triple[0], triple[1], triple[2]);
    parser.getFlagArgument("-fieldOfView", 0, settings.horizontalFieldOfView);
    parser.getFlagArgument("-size", 0, settings.width);
    parser.getFlagArgument("-size", 1, settings.height);
    parser.getFlagArgument("-nearClip", 0, settings.nearClip);
    parser.getFlagArgument("-farClip", 0, settings.farClip);
}

// A setting as hostView prints it: to 10 significant digits, which drops the last bits of
// rounding noise that the trip through the camera's transform and focal length adds.
double printedSetting(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    const double rounded = std::strtod(buffer, nullptr);
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

std::string settingText(double value) {
    return numberText(printedSetting(value));
}

MPoint printedPoint(const MPoint& point) {
    return MPoint(printedSetting(point.x), printedSetting(point.y), printedSetting(point.z));
}

// The settings as their printed text would set them again.
ViewSettings printedSettings(const ViewSettings& settings) {
    ViewSettings printed = settings;
    printed.eye = printedPoint(settings.eye);
    printed.lookAt = printedPoint(settings.lookAt);
    printed.up = MVector(printedPoint(MPoint(settings.up)));
    printed.horizontalFieldOfView = printedSetting(settings.horizontalFieldOfView);
    printed.nearClip = printedSetting(settings.nearClip);
    printed.farClip = printedSetting(settings.farClip);
    return printed;
}

// Why the settings cannot be applied, or would not survive being printed and read back.
std::string hostViewProblem(const ViewSettings& settings) {
    const std::string problem = viewSettingsProblem(settings);
    if (!problem.empty()) return problem;
    const std::string printedProblem = viewSettingsProblem(printedSettings(settings));
    if (printedProblem.empty()) return printedProblem;
    return printedProblem + " (as printed, to 10 significant digits)";
}

std::string tripleText(const MVector& value) {
    return settingText(value.x) + " " + settingText(value.y) + " " + settingText(value.z);
}

// The settings as the command line that sets them.
std::string viewSettingsText(const ViewSettings& view) {
    return "hostView -eye " + tripleText(MVector(view.eye)) + " -lookAt " +
           tripleText(MVector(view.lookAt)) + " -up " + tripleText(view.up) + " -fieldOfView " +
           settingText(view.horizontalFieldOfView) + " -size " + std::to_string(view.width) + " " +
           std::to_string(view.height) + " -nearClip " + settingText(view.nearClip) + " -farClip " +
           settingText(view.farClip);
}

std::string pointText(const MPoint& point) {
    return numberText(point.x) + " " + numberText(point.y) + " " + numberText(point.z);
}

// The port pixel of a world point in the active view, rounded to the nearest pixel, with the
// origin at the bottom-left as mouse events have it. An error for a point that is not in front
// of the camera or whose pixel does not fit a mouse position; a warning for a pixel outside the
// port, where the host delivers no mouse events.
void projectedPixel(const MPoint& world, const std::string& command, short& x, short& y) {
    ViewFrame frame;
    double px = 0.0;
    double py = 0.0;
    if (!currentViewFrame(frame) || !projectToPort(frame, world, px, py)) {
        throw mel::Error(command + ": the point " + pointText(world) +
                         " is not in front of the camera");
    }
    px = std::floor(px + 0.5);
    py = std::floor(py + 0.5);
    if (px < SHRT_MIN || px > SHRT_MAX || py < SHRT_MIN || py > SHRT_MAX) {
        throw mel::Error(command + ": the point " + pointText(world) +
                         " projects too far outside the view");
    }
    x = static_cast<short>(px);
    y = static_cast<short>(py);
    if (x < 0 || x >= frame.width || y < 0 || y >= frame.height) {
        report(JournalKind::Warning, command + ": the point " + pointText(world) +
                                         " lies outside the " + std::to_string(frame.width) +
                                         " x " + std::to_string(frame.height) + " view, at pixel " +
                                         std::to_string(x) + " " + std::to_string(y));
    }
}

// Reads a flag's three numbers as a world point.
MPoint flagPoint(const MArgParser& parser, const char* flag) {
    double values[3] = {0.0, 0.0, 0.0};
    flagNumbers(parser, flag, values, 3);
    return MPoint(values[0], values[1], values[2]);
}

// -project X Y Z: the pixel (x, y) of that world point, as an int array.
mel::Value projectCommand(const MArgParser& parser) {
    if (parser.numberOfFlagsUsed() != 1) {
        throw mel::Error("hostView: -project takes no other flag");
    }
    short x = 0;
    short y = 0;
    projectedPixel(flagPoint(parser, "-project"), "hostView", x, y);
    return std::vector<int>{x, y};
}

mel::Value hostViewCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(hostViewSyntax(), invocation.words);
    if (parser.isFlagSet("-project")) return projectCommand(parser);
    if (parser.numberOfFlagsUsed() == 0) {
        report(JournalKind::Output, viewSettingsText(viewSettings()));
        return {};
    }
    ViewSettings settings = viewSettings();
    applyViewFlags(parser, settings);
    const std::string problem = hostViewProblem(settings);
    if (!problem.empty()) throw mel::Error("hostView: " + problem);
    setViewSettings(settings);
    return {};
}

MSyntax hostMouseSyntax() {
    MSyntax syntax;
    syntax.addFlag("-p", "-press", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-d", "-drag", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-r", "-release", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-m", "-move", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-b", "-button", MSyntax::kString);
    syntax.addFlag("-sh", "-shift");
    syntax.addFlag("-ct", "-ctrl");
    return syntax;
}

// The button of -button (left when not given); `command` names the command in errors.
MouseButton buttonOf(const MArgParser& parser, const std::string& command) {
    std::string name = "left";
    flagText(parser, "-button", name);
    if (name == "left") return MouseButton::Left;
    if (name == "middle") return MouseButton::Middle;
    if (name == "right") return MouseButton::Right;
    throw mel::Error(command + ": unknown button \"" + name + "\" (left, middle or right)");
}

Modifiers modifiersOf(const MArgParser& parser) {
    Modifiers modifiers;
    modifiers.shift = parser.isFlagSet("-shift");
    modifiers.control = parser.isFlagSet("-ctrl");
    return modifiers;
}

// The port position of a flag's two int arguments; they must fit a short.
void readPosition(const MArgParser& parser, const char* flag, const std::string& command, short& x,
                  short& y) {
    int position[2] = {0, 0};
    parser.getFlagArgument(flag, 0, position[0]);
    parser.getFlagArgument(flag, 1, position[1]);
    for (const int value : position) {
        if (value < SHRT_MIN || value > SHRT_MAX) {
            throw mel::Error(command + ": position " + std::to_string(value) + " is out of range");
        }
    }
    x = static_cast<short>(position[0]);
    y = static_cast<short>(position[1]);
}

// The one phase flag given, with its position.
EventPhase phaseOf(const MArgParser& parser, short& x, short& y) {
    static const struct {
        const char* flag;
        EventPhase phase;
    } phases[] = {{"-press", EventPhase::Press},
                  {"-drag", EventPhase::Drag},
                  {"-release", EventPhase::Release},
                  {"-move", EventPhase::Move}};
    int given = 0;
    EventPhase phase = EventPhase::Press;
    for (const auto& candidate : phases) {
        if (!parser.isFlagSet(candidate.flag)) continue;
        readPosition(parser, candidate.flag, "hostMouse", x, y);
        phase = candidate.phase;
        ++given;
    }
    if (given != 1) {
        throw mel::Error("hostMouse: give exactly one of -press, -drag, -release and -move");
    }
    return phase;
}

// A script that a tool runs during one of its events (or its set-up, clean-up, edit or query)
// cannot send it another: the host delivers the next event only after the running one returns.
void refuseNestedEvent(const std::string& command) {
    if (!toolOperationRunning()) return;
    throw mel::Error(command +
                     ": a tool is still handling an event; mouse events cannot be sent "
                     "from inside one.");
}

// True when a press at (x, y) meets no mesh. Asked before the events, since a stroke can move
// the surface away from where it was pressed.
bool offMesh(short x, short y) {
    MDagPath mesh;
    return !meshUnderPointer(x, y, mesh);
}

// The tool found nothing to work on under a press: a session's output says so once, however
// many drags follow.
void reportPressOffMesh(short x, short y) {
    report(JournalKind::Warning, "No mesh under the pointer at " + std::to_string(x) + " " +
                                     std::to_string(y) + ": the press found nothing to work on.");
}

mel::Value hostMouseCommand(const mel::Invocation& invocation) {
    refuseNestedEvent("hostMouse");
    const MArgParser parser = parseWords(hostMouseSyntax(), invocation.words);
    short x = 0;
    short y = 0;
    const EventPhase phase = phaseOf(parser, x, y);
    if (phase == EventPhase::Move && parser.isFlagSet("-button")) {
        throw mel::Error("hostMouse: -move takes no -button: the pointer moves with none held");
    }
    const MouseButton button =
        phase == EventPhase::Move ? MouseButton::None : buttonOf(parser, "hostMouse");
    if (!activeContext()) throw mel::Error(noContextMessage());
    if (phase == EventPhase::Move && isButtonHeld()) {
        throw mel::Error("hostMouse: " + heldButtonMessage());
    }
    const bool pressOffMesh = phase == EventPhase::Press && offMesh(x, y);
    deliverEvent(phase, x, y, button, modifiersOf(parser));
    if (pressOffMesh) reportPressOffMesh(x, y);
    return {};
}

MSyntax hostStrokeSyntax() {
    MSyntax syntax;
    syntax.addFlag("-f", "-from", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-t", "-to", MSyntax::kLong, MSyntax::kLong);
    syntax.addFlag("-fw", "-fromWorld", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-tw", "-toWorld", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.addFlag("-st", "-steps", MSyntax::kLong);
    syntax.addFlag("-b", "-button", MSyntax::kString);
    syntax.addFlag("-sh", "-shift");
    syntax.addFlag("-ct", "-ctrl");
    return syntax;
}

// Drags of a stroke when -steps is not given.
constexpr int kDefaultStrokeSteps = 10;

// One end of a stroke: a port pixel (`pixelFlag`) or a world point seen by the active view
// (`worldFlag`); exactly one of the two.
void strokeEnd(const MArgParser& parser, const char* pixelFlag, const char* worldFlag,
               short (&position)[2]) {
    const bool pixel = parser.isFlagSet(pixelFlag);
    if (pixel == parser.isFlagSet(worldFlag)) {
        throw mel::Error(std::string("hostStroke: give one of ") + pixelFlag + " and " + worldFlag);
    }
    if (pixel) {
        readPosition(parser, pixelFlag, "hostStroke", position[0], position[1]);
    } else {
        projectedPixel(flagPoint(parser, worldFlag), "hostStroke", position[0], position[1]);
    }
}

mel::Value hostStrokeCommand(const mel::Invocation& invocation) {
    refuseNestedEvent("hostStroke");
    const MArgParser parser = parseWords(hostStrokeSyntax(), invocation.words);
    short from[2] = {0, 0};
    short to[2] = {0, 0};
    strokeEnd(parser, "-from", "-fromWorld", from);
    strokeEnd(parser, "-to", "-toWorld", to);
    int steps = kDefaultStrokeSteps;
    parser.getFlagArgument("-steps", 0, steps);
    if (steps < 0) {
        throw mel::Error("hostStroke: -steps must be 0 or more, not " + std::to_string(steps));
    }
    const MouseButton button = buttonOf(parser, "hostStroke");
    if (!activeContext()) throw mel::Error(noContextMessage());
    const bool pressOffMesh = offMesh(from[0], from[1]);
    stroke(from[0], from[1], to[0], to[1], steps, button, modifiersOf(parser));
    if (pressOffMesh) reportPressOffMesh(from[0], from[1]);
    return {};
}

MSyntax singleObjectSyntax(unsigned int minimumObjects) {
    MSyntax syntax;
    syntax.setObjectType(MSyntax::kStringObjects, minimumObjects, 1);
    return syntax;
}

mel::Value hostViewportCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(singleObjectSyntax(0), invocation.words);
    const std::string name = objectOf(parser);
    if (name.empty()) return eventFamily() == EventFamily::Legacy ? "legacy" : "vp2";
    if (name == "legacy") {
        setEventFamily(EventFamily::Legacy);
    } else if (name == "vp2") {
        setEventFamily(EventFamily::Viewport2);
    } else {
        throw mel::Error("hostViewport: unknown viewport \"" + name + "\" (legacy or vp2)");
    }
    return {};
}

mel::Value setToolToCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(singleObjectSyntax(1), invocation.words);
    const std::string name = objectOf(parser);
    if (!setCurrentTool(name)) throw mel::Error("setToolTo: " + notFoundMessage(name));
    return {};
}

mel::Value currentCtxCommand(const mel::Invocation& invocation) {
    parseWords(MSyntax(), invocation.words);
    return currentToolName();
}

MSyntax contextInfoSyntax() {
    MSyntax syntax;
    syntax.addFlag("-ex", "-exists");
    syntax.addFlag("-c", "-class");
    syntax.addFlag("-t", "-title");
    syntax.addFlag("-i1", "-image1");
    syntax.addFlag("-i2", "-image2");
    syntax.addFlag("-i3", "-image3");
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    return syntax;
}

// What contextInfo reports about an existing context, by the flag given.
mel::Value contextProperty(const MArgParser& parser, const std::string& name) {
    const MPxContext* context = findContext(name);
    if (parser.isFlagSet("-class")) {
        return context ? std::string(context->stringClassName().asChar()) : name;
    }
    if (parser.isFlagSet("-title")) return context ? titleOf(*context) : std::string();
    const char* imageFlags[] = {"-image1", "-image2", "-image3"};
    for (int slot = 0; slot < 3; ++slot) {
        if (parser.isFlagSet(imageFlags[slot])) {
            return context ? imageOf(*context, slot) : std::string();
        }
    }
    throw mel::Error("contextInfo: give one of -exists, -class, -title, -image1..3");
}

mel::Value contextInfoCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(contextInfoSyntax(), invocation.words);
    const std::string name = objectOf(parser);
    if (parser.isFlagSet("-exists")) return contextExists(name) ? 1 : 0;
    if (!contextExists(name)) throw mel::Error("contextInfo: " + notFoundMessage(name));
    return contextProperty(parser, name);
}

void deleteToolContext(const std::string& name) {
    if (name == kSelectToolName) {
        throw mel::Error("deleteUI: the built-in " + name + " cannot be deleted");
    }
    if (!deleteContext(name)) throw mel::Error("deleteUI: " + notFoundMessage(name));
}

// The flags of deleteUI that name what kind of thing each name is.
const struct {
    const char* shortName;
    const char* longName;
    ElementRole roles[3];
} kDeleteKinds[] = {
    {"-wnd", "-window", {ElementRole::Window, ElementRole::Window, ElementRole::Window}},
    {"-lay", "-layout", {ElementRole::Layout, ElementRole::Layout, ElementRole::Layout}},
    {"-ctl", "-control", {ElementRole::Control, ElementRole::Menu, ElementRole::Layout}},
    {"-mi", "-menuItem", {ElementRole::MenuItem, ElementRole::MenuItem, ElementRole::MenuItem}},
    {"-m", "-menu", {ElementRole::Menu, ElementRole::Menu, ElementRole::Menu}},
};

// True when the element may be deleted under the kind flags given (any kind when none is).
bool fitsDeleteKinds(const MArgParser& parser, const Element& element) {
    bool anyKind = true;
    for (const auto& kind : kDeleteKinds) {
        if (!parser.isFlagSet(kind.longName)) continue;
        anyKind = false;
        for (const ElementRole role : kind.roles) {
            if (element.type->role == role) return true;
        }
    }
    return anyKind;
}

void deleteUiElement(const MArgParser& parser, const std::string& name) {
    const Element* element = findElement(name);
    if (!element || !fitsDeleteKinds(parser, *element)) {
        throw mel::Error("deleteUI: " + notFoundMessage(name));
    }
    deleteElement(name);
}

// Deletes tool contexts (-toolContext) or user-interface elements, in the order given; -window,
// -layout, -control, -menuItem and -menu limit the names to those kinds.
mel::Value deleteUICommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-tc", "-toolContext");
    for (const auto& kind : kDeleteKinds) syntax.addFlag(kind.shortName, kind.longName);
    syntax.setObjectType(MSyntax::kStringObjects, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const bool contexts = parser.isFlagSet("-toolContext");
    for (const ParsedArg& object : ArgParserAccess::parsed(parser).objects) {
        if (contexts) {
            deleteToolContext(object.text);
        } else {
            deleteUiElement(parser, object.text);
        }
    }
    return {};
}

// "12 drag events in 3.41 ms (0.284 ms each)"; the counts start again.
mel::Value hostTimingCommand(const mel::Invocation& invocation) {
    parseWords(MSyntax(), invocation.words);
    DragTiming& timing = dragTiming();
    char text[96];
    const double milliseconds = timing.seconds * 1e3;
    std::snprintf(text, sizeof text, "%d drag events in %.2f ms (%.3f ms each)", timing.events,
                  milliseconds, timing.events > 0 ? milliseconds / timing.events : 0.0);
    timing = DragTiming();
    return std::string(text);
}

}  // namespace

void defineUiCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define("hostView", hostViewCommand);
    interpreter.define("hostMouse", hostMouseCommand);
    interpreter.define("hostStroke", hostStrokeCommand);
    interpreter.define("hostTiming", hostTimingCommand);
    interpreter.define("hostViewport", hostViewportCommand);
    interpreter.define("setToolTo", setToolToCommand);
    interpreter.define("currentCtx", currentCtxCommand);
    interpreter.define("contextInfo", contextInfoCommand);
    interpreter.define("deleteUI", deleteUICommand);
    defineHeadsUpCommand();
    defineElementCommands();
    defineToolUiCommands();
    defineRenderCommands();
    defineViewFitCommand();
}

std::string objectOf(const MArgParser& parser) {
    const ParsedArgs& parsed = ArgParserAccess::parsed(parser);
    return parsed.objects.empty() ? std::string() : parsed.objects[0].text;
}

}  // namespace host::ui
