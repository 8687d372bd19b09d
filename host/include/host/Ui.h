// The stand-in host's user interface: the active view and its camera, mouse events delivered
// to the current tool, the registry of tool contexts, and the drawing that tools do during
// events (recorded, since nothing is shown on a screen).
#pragma once

#include <maya/MColor.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <map>
#include <string>
#include <vector>

#include "host/Interpreter.h"

class MCursor;
class MPxContext;

namespace host {

// Back to a clean user interface: the view and its camera at their defaults, every context
// deleted, the built-in select tool current, the Viewport 2.0 event family, no draw calls, no
// heads-up messages, no user-interface elements or in-view messages, the tool-settings dirty
// mark cleared, no mesh snapshots; registers the layer's commands (hostView, hostMouse,
// hostStroke, hostViewport, hostRender, hostSnapshot, setToolTo, currentCtx, contextInfo,
// deleteUI, headsUpMessage, the element commands of ElementTypes.cpp, inViewMessage,
// headsUpDisplay, toolPropertyWindow, toolPropertySelect) with the interpreter. Reset the scene
// first: the view looks through its camera.
void resetUi();

namespace ui {

// The name of the host's own selection tool, current after a reset; it is no MPxContext.
inline const char* const kSelectToolName = "selectSuperContext";

// The active view's camera and port. Lengths in world units (cm), the field of view in
// degrees across the port's width.
struct ViewSettings {
    MPoint eye{0.0, 0.0, 20.0};
    MPoint lookAt{0.0, 0.0, 0.0};
    MVector up{0.0, 1.0, 0.0};
    double horizontalFieldOfView = 54.43;
    int width = 640;
    int height = 480;
    double nearClip = 0.1;
    double farClip = 10000.0;
};

// The current settings, read from the camera node and the port.
ViewSettings viewSettings();
// Places the camera node and sizes the port. Fails with kInvalidParameter, changing nothing,
// for a non-positive size or field of view (or one of 180 degrees or more), a near clip not
// above 0 or a far clip not beyond it, an eye on the look-at point, or an up vector parallel
// to the view direction.
MStatus setViewSettings(const ViewSettings& settings);

// Which family of event methods a tool receives.
enum class EventFamily {
    Viewport2,  // doPress(event, drawManager, frameContext), ...
    Legacy,     // doPress(event), ...
};
void setEventFamily(EventFamily family);
EventFamily eventFamily();

// The mouse button of an injected event. The host never gives a tool the right button's
// events; the stand-in still delivers them, with a button value (0) that is neither
// MEvent::kLeftMouse nor MEvent::kMiddleMouse.
enum class MouseButton { Left, Middle, Right };

struct Modifiers {
    bool shift = false;
    bool control = false;
};

// Deliver a mouse event at port pixel (x, y) (origin bottom-left) to the current tool in the
// current family, returning what the tool's method returned. kFailure, with an error reported,
// when the current tool is not a plug-in context.
MStatus press(short x, short y, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
MStatus drag(short x, short y, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
MStatus release(short x, short y, MouseButton button = MouseButton::Left, Modifiers modifiers = {});

// A straight stroke with one button and the same modifiers throughout: a press at `from`,
// `steps` drags, drag k at from + (to - from) * k / steps rounded to the nearest pixel (so the
// last one is at `to`), then a release at `to`. Every event is delivered even when the tool
// fails one; returns the first failure the tool returned, else kSuccess. kInvalidParameter,
// delivering nothing, for a negative `steps`; kFailure, with an error reported, when the
// current tool is not a plug-in context.
MStatus stroke(short fromX, short fromY, short toX, short toY, int steps,
               MouseButton button = MouseButton::Left, Modifiers modifiers = {});

// One recorded drawing call of a tool: Viewport 2.0 draw manager calls, the legacy view's XOR
// drawing brackets, and legacy OpenGL primitives (one entry per glBegin ... glEnd).
struct DrawCall {
    enum class Kind {
        BeginDrawable,  // value: selectability, number: selection name
        EndDrawable,
        Color,          // color
        LineWidth,      // number: pixels
        LineStyle,      // value: style, or the stipple factor with number the pattern
        PointSize,      // number: pixels
        PaintStyle,     // value: style
        DepthPriority,  // value: priority
        Line,           // points: the two ends
        LineList,       // points: pairs of segment ends
        LineStrip,      // points: the polyline
        Point,          // points: the point
        Circle,         // points: centre; normal (world form only); number: radius; filled
        Rect,           // points: centre; normal: the up direction; number, number2: half sizes
        Sphere,         // points: centre; number: radius; filled
        Text,           // points: position; label; value: alignment
        BeginXor,       // value: stipple; number: line width; color; filled: depth test off;
                        // screenSpace: drawOrthographic
        EndXor,
        GlPrimitive,  // value: the glBegin mode; points: the vertices in order, in world space
                      // or, inside an orthographic XOR bracket, port pixels (screenSpace)
    };
    Kind kind = Kind::EndDrawable;
    bool screenSpace = false;    // coordinates are port pixels (the *2d forms, orthographic XOR)
    std::vector<MPoint> points;  // world positions, or port pixels with screenSpace
    MVector normal;
    double number = 0.0;
    double number2 = 0.0;
    int value = 0;
    bool filled = false;
    MColor color;
    std::string label;
    std::string text;  // the journal text of the call, e.g. "circle center=(0, 0, 0) ..."
};

// The time the current tool spent in drag events (their delivery included), since the last
// reset of these counts; hostTiming prints and resets them.
struct DragTiming {
    int events = 0;
    double seconds = 0.0;
};
DragTiming& dragTiming();

// How many queries were made of events whose handler had returned (each is also reported as
// an error); a tool that keeps an event past its handler shows up here.
int expiredEventUses();
void resetExpiredEventUses();

// The drawing of the most recent event (also kept when the event drew nothing: then empty).
const std::vector<DrawCall>& lastDrawCalls();

// A message that headsUpMessage shows over the view for a moment.
struct HeadsUpMessage {
    // What the message is placed against: the view's centre, just above an object's
    // bounding-box centre, or the centre of the selected objects.
    enum class Anchor { Viewport, Object, Selection };
    std::string text;
    int horizontalOffset = 0;          // pixels to the right of the anchor
    int verticalOffset = 0;            // pixels above the anchor
    double time = 1.0;                 // minimum display time in seconds
    Anchor anchor = Anchor::Viewport;  // Object only for an object that existed then
    std::string object;                // the object's name for Anchor::Object
};

// The messages shown since the last reset, oldest first.
const std::vector<HeadsUpMessage>& headsUpMessages();
// The latest message; nullptr when none was shown since the last reset.
const HeadsUpMessage* lastHeadsUpMessage();
// The message on screen now: the latest one, until the next press or release starts (a
// message lasts a moment only; drags of the same gesture follow within it); nullptr when none.
const HeadsUpMessage* visibleHeadsUpMessage();
// The plain form journaled and printed for a message: "[heads-up] text", with " at NAME" or
// " at selection" after "heads-up" for those anchors and " (offset H, V)" after the text
// unless both offsets are 0.
std::string headsUpText(const HeadsUpMessage& message);

// What a picture of the active view (hostRender) shows besides the shaded meshes, the tool's
// last drawing and the last heads-up message.
struct RenderSettings {
    // The picture's size in pixels. The picture shows what the view would with a port of that
    // size: the same horizontal field of view, the vertical one from the picture's aspect.
    int width = 640;
    int height = 480;
    bool wireframe = false;  // the meshes' edges over the shading
    // Each vertex coloured by how far it moved from its mesh's reference positions (see
    // takeMeshSnapshot), with a legend of the colour scale in scene units.
    bool compare = false;
};

// The largest picture side, in pixels.
constexpr int kMaxPictureSize = 8192;

// Draws the meshes of the scene (intermediate objects excepted) as the active view sees them,
// with real OpenGL offscreen, and writes the picture to `path` as an 8-bit RGB PNG.
// kInvalidParameter for a side outside 1 .. kMaxPictureSize; kFailure when the view
// has no camera, offscreen OpenGL is unavailable or the file cannot be written. On failure
// `problem`, when given, says why, and no file is left behind.
MStatus renderPicture(const std::string& path, const RenderSettings& settings,
                      std::string* problem = nullptr);

// The flat colours of pictures (RGB in 0 .. 1).
struct RenderColors {
    MColor background;
    MColor wireframe;
    MColor text;
};
const RenderColors& renderColors();

// The colour scale of compare pictures at `heat` (0 .. 1, clamped): blue through cyan, green
// and yellow to red.
MColor heatColor(double heat);

// Records the object-space points of every viewed mesh as the reference of compare pictures,
// replacing earlier ones; returns how many meshes were recorded.
int takeMeshSnapshot();
// Forgets every recorded reference: each mesh is compared with its points at its creation.
void clearMeshSnapshots();

// The user-interface elements that scripts make: windows, layouts, controls, menu items, shelf
// buttons and heads-up displays. Nothing is drawn; each element keeps what its flags last set,
// so that a script's effects can be queried and tested. Names are unique across the registry;
// a path "a|b|c" is looked up by its last name.
struct UiElement {
    std::string command;  // the command that made it: "floatSliderGrp", "window", ...
    std::string name;
    std::string parent;  // the parent's name; empty at the top
    // What the flags set, by long flag name without the dash ("value", "changeCommand"):
    // scalars as int (booleans 0 or 1), double or string; flags of several arguments as arrays.
    // Command strings are stored, never run.
    std::map<std::string, mel::Value> flags;

    // What a query of the flag answers: the value set, else the flag's default.
    mel::Value flag(const std::string& longName) const;
};

// The element of that name or path; nullptr when there is none. It stays valid until the
// element is deleted (deleteUI, headsUpDisplay -remove, reset).
const UiElement* findUiElement(const std::string& nameOrPath);
// True when an element of that name exists, whatever its kind.
bool uiElementExists(const std::string& nameOrPath);
// Names of all elements, in creation order.
std::vector<std::string> uiElementNames();
// The path of the layout that new elements go into ("outer|inner"); empty at the top.
std::string currentUiParent();

// A message shown over the view by inViewMessage until it is cleared.
struct InViewMessage {
    enum class Kind { Assist, Status, Plain };  // -assistMessage, -statusMessage, -message
    Kind kind = Kind::Plain;
    std::string text;
    std::string position = "topCenter";
    bool fade = false;
};
// The in-view messages shown and not cleared, oldest first.
const std::vector<InViewMessage>& inViewMessages();

// The tool-settings panel: the layout into which a tool's <Class>Properties procedure builds its
// controls (toolPropertyWindow -query -location), made when first asked for, and the panel that
// toolPropertySelect showed last (empty when none).
std::string toolSettingsLocation();
std::string shownToolSettings();
// After an edit of a context: when the context marked the tool settings dirty
// (MToolsInfo::setDirtyFlag), the mark is cleared and, if the context is the current tool and
// its panel was built, its <Class>Values procedure fills the panel again, as the host's
// tool-settings window does.
void refreshToolSettings(const std::string& contextName);

// Where a registered context comes from.
struct ContextOrigin {
    std::string plugin;   // the plug-in that registered its context command
    std::string command;  // the context command that made it
    // Makes the tool command that MPxContext::newToolCommand returns; may be null.
    MCreatorFunction toolCommandCreator = nullptr;
    // Builds the syntax given to each such tool command; may be null.
    MCreateSyntaxFunction toolCommandSyntax = nullptr;
};

// Registers a context made by a context command under `name`; the registry owns it from then
// on and deletes it when the context is deleted. kInvalidParameter when the name is in use or
// the context is null (a non-null context is then deleted at once).
MStatus registerContext(const std::string& name, MPxContext* context, const ContextOrigin& origin);
// The first free name of the form <base>1, <base>2, ...
std::string uniqueContextName(const std::string& base);
bool contextExists(const std::string& name);
// The registered context of that name; nullptr when none (also for the select tool).
MPxContext* findContext(const std::string& name);
// The origin of a registered context; nullptr when none.
const ContextOrigin* contextOrigin(const std::string& name);
// The name under which `context` is registered; empty when it is not.
std::string contextName(const MPxContext& context);
// Names of the registered contexts, in registration order.
std::vector<std::string> contextNames();

// Makes a tool current: toolOffCleanup on the current context, then toolOnSetup on the new one
// (also when it is already current), whose settings panel its class's Properties and Values
// procedures then build and fill when the script path offers them. kNotFound, changing nothing, for
// an unknown name. Asked for by a script that a switch runs, the switch follows when the running
// one ends; a chain of such switches that does not settle is stopped with an error.
MStatus setCurrentTool(const std::string& name);
// The current tool's name (kSelectToolName when no plug-in context is current).
std::string currentToolName();
// The current tool when it is a plug-in context; nullptr otherwise.
MPxContext* activeContext();

// Marks a context as running an operation the host called (an event, its set-up or clean-up,
// an edit or query of its command) for as long as this object lives. Deleting the context
// meanwhile takes it out of the registry at once and destroys it when its last operation
// returns, so that the operation can finish on a living object.
class ContextInUse {
public:
    explicit ContextInUse(MPxContext* context);
    ~ContextInUse();
    ContextInUse(const ContextInUse&) = delete;
    ContextInUse& operator=(const ContextInUse&) = delete;

private:
    MPxContext* context_;
};

// True while a context made by the plug-in runs an operation.
bool pluginContextInUse(const std::string& plugin);

// Deletes a context: a current one is left first (the select tool becomes current). kNotFound
// for an unknown name.
MStatus deleteContext(const std::string& name);
// Deletes, as above, every context made by a plug-in / by one context command.
void deleteContextsOfPlugin(const std::string& plugin);
void deleteContextsOfCommand(const std::string& command);

// What a context has set about itself, for tests.
std::string titleOf(const MPxContext& context);
std::string helpOf(const MPxContext& context);
// The icon of slot 0..2; empty when none.
std::string imageOf(const MPxContext& context, int slot);
const MCursor& cursorOf(const MPxContext& context);
// "crossHairCursor" for a host shape, "custom WxH" for a bitmap cursor.
std::string cursorName(const MCursor& cursor);

}  // namespace ui
}  // namespace host
