// Tool contexts: the registry and the setToolTo life cycle, event delivery in both families,
// the recorded drawing, and what a context sets about itself.
#include <maya/M3dView.h>
#include <maya/MArgList.h>
#include <maya/MCursor.h>
#include <maya/MEvent.h>
#include <maya/MFrameContext.h>
#include <maya/MPxContext.h>
#include <maya/MPxToolCommand.h>
#include <maya/MToolsInfo.h>
#include <maya/MUIDrawManager.h>

// The system's header, as a tool includes it; the calls link to the host's recording versions.
#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Commands.h"
#include "host/Ui.h"

namespace {

using host::ui::DrawCall;
using Kind = DrawCall::Kind;

constexpr double kPi = 3.14159265358979323846;

// A brush outline as the legacy viewport draws it: 180 vertices of a world-space circle, each
// passed to glVertex3f as floats.
std::vector<MPoint> outlineVertices() {
    std::vector<MPoint> vertices;
    for (int i = 0; i < 180; ++i) {
        const double angle = 2.0 * kPi * i / 180.0;
        vertices.emplace_back(static_cast<float>(1.0 + 0.5 * std::cos(angle)),
                              static_cast<float>(2.0 + 0.5 * std::sin(angle)), 3.0f);
    }
    return vertices;
}

// What a replay of the drawing reads from each call.
struct ExpectedCall {
    Kind kind;
    bool screenSpace = false;
    std::vector<MPoint> points = {};
    MVector normal = {};
    double number = 0.0;
    int value = 0;
    bool filled = false;
    MColor color = MColor();
};

void expectDrawCalls(const std::vector<ExpectedCall>& expected) {
    const std::vector<DrawCall>& calls = host::ui::lastDrawCalls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].text);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].screenSpace, expected[i].screenSpace);
        EXPECT_EQ(calls[i].points, expected[i].points);
        EXPECT_TRUE(calls[i].normal == expected[i].normal);
        EXPECT_EQ(calls[i].number, expected[i].number);
        EXPECT_EQ(calls[i].value, expected[i].value);
        EXPECT_EQ(calls[i].filled, expected[i].filled);
        EXPECT_TRUE(calls[i].color == expected[i].color);
    }
}

// What an event told its handler; events end with their handlers, so tools keep values.
struct EventValues {
    short x = 0;
    short y = 0;
    int button = 0;
    int modifiers = 0;
    bool shift = false;
    bool control = false;
    bool none = false;
};

// What a test context saw, shared with the test (the registry owns the context itself).
struct Seen {
    std::vector<std::string> calls;  // "setup", "cleanup", "vp2 press", "legacy drag", ...
    std::vector<EventValues> events;
};

// A context that logs its life cycle and events; its drags draw in either family.
class LoggingContext : public MPxContext {
public:
    explicit LoggingContext(std::shared_ptr<Seen> seen) : seen_(std::move(seen)) {
        setTitleString("Logging Tool");
        setImage("logging.png", kImage2);
        setCursor(MCursor::pencilCursor);
    }

    void toolOnSetup(MEvent&) override {
        seen_->calls.push_back("setup");
        setHelpString("Drag to log");
    }
    void toolOffCleanup() override { seen_->calls.push_back("cleanup"); }

    MStatus doPress(MEvent& event) override { return note("legacy press", event); }
    // A world-space outline in one XOR bracket, a port-pixel line in an orthographic one, and
    // points outside both.
    MStatus doDrag(MEvent& event) override {
        M3dView view = M3dView::active3dView();
        view.beginXorDrawing(false, true, 2.0f, M3dView::kStippleNone, MColor(1, 1, 1, 1));
        glBegin(GL_LINE_LOOP);
        for (const MPoint& vertex : outlineVertices()) {
            glVertex3f(static_cast<GLfloat>(vertex.x), static_cast<GLfloat>(vertex.y),
                       static_cast<GLfloat>(vertex.z));
        }
        glEnd();
        view.endXorDrawing();
        view.beginXorDrawing(true, false, 1.5f, M3dView::kStippleDashed, MColor(1, 0, 0));
        glBegin(GL_LINES);
        glVertex2f(10.0f, 20.0f);
        glVertex2f(30.0f, 40.0f);
        glEnd();
        view.endXorDrawing();
        glBegin(GL_POINTS);
        glVertex3d(0.25, 0.5, 0.75);
        glEnd();
        return note("legacy drag", event);
    }
    MStatus doRelease(MEvent& event) override { return note("legacy release", event); }

    MStatus doPress(MEvent& event, MHWRender::MUIDrawManager&,
                    const MHWRender::MFrameContext&) override {
        return note("vp2 press", event);
    }
    MStatus doDrag(MEvent& event, MHWRender::MUIDrawManager& draw,
                   const MHWRender::MFrameContext&) override {
        draw.beginDrawable();
        draw.setColor(MColor(1.0f, 0.5f, 0.0f));
        draw.setLineWidth(3.0f);
        draw.circle(MPoint(1.0, 2.0, 3.0), MVector(0.0, 0.0, 1.0), 2.5, false);
        draw.line2d(MPoint(10.0, 20.0), MPoint(10.0, 145.0));
        draw.circle2d(MPoint(10.0, 145.0), 4.0, true);
        draw.endDrawable();
        return note("vp2 drag", event);
    }
    MStatus doRelease(MEvent& event, MHWRender::MUIDrawManager&,
                      const MHWRender::MFrameContext&) override {
        return note("vp2 release", event);
    }

    void getClassName(MString& name) const override { name = "loggingTool"; }

    // The protected factory, as a tool's release would call it.
    MPxToolCommand* makeToolCommand() { return newToolCommand(); }

private:
    MStatus note(const char* what, MEvent& event) {
        seen_->calls.push_back(what);
        EventValues values;
        event.getPosition(values.x, values.y);
        values.button = event.mouseButton();
        values.modifiers = event.modifiers();
        values.shift = event.isModifierShift();
        values.control = event.isModifierControl();
        values.none = event.isModifierNone();
        seen_->events.push_back(values);
        return MS::kSuccess;
    }

    std::shared_ptr<Seen> seen_;
};

// A tool command that counts its instances, to show who frees it.
class CountedToolCommand : public MPxToolCommand {
public:
    CountedToolCommand() { ++alive; }
    ~CountedToolCommand() override { --alive; }
    MStatus doIt(const MArgList&) override { return MS::kSuccess; }

    static void* creator() { return new CountedToolCommand; }
    static int alive;
};

int CountedToolCommand::alive = 0;

class ToolTest : public HostTest {
protected:
    // Registers a logging context made by plug-in "logPlugin" through "logCtx".
    std::shared_ptr<Seen> addContext(const std::string& name,
                                     const std::string& plugin = "logPlugin") {
        auto seen = std::make_shared<Seen>();
        const host::ui::ContextOrigin origin{plugin, "logCtx", CountedToolCommand::creator,
                                             nullptr};
        EXPECT_TRUE(host::ui::registerContext(name, new LoggingContext(seen), origin));
        return seen;
    }

    static std::vector<std::string> drawTexts() {
        std::vector<std::string> result;
        for (const DrawCall& call : host::ui::lastDrawCalls()) result.push_back(call.text);
        return result;
    }
};

TEST_F(ToolTest, SetToolToLeavesTheOldContextBeforeSettingUpTheNewOne) {
    const auto first = addContext("logCtx1");
    const auto second = addContext("logCtx2");
    EXPECT_EQ(run("currentCtx").text(), "selectSuperContext");

    run("setToolTo logCtx1; setToolTo logCtx2");
    EXPECT_EQ(first->calls, (std::vector<std::string>{"setup", "cleanup"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"setup"}));
    EXPECT_EQ(texts(host::JournalKind::Tool),
              (std::vector<std::string>{"toolOnSetup logCtx1", "toolOffCleanup logCtx1",
                                        "toolOnSetup logCtx2"}));
    EXPECT_EQ(run("currentCtx").text(), "logCtx2");

    EXPECT_FALSE(succeeds("setToolTo noSuchCtx"));
    EXPECT_EQ(lastError(), "line 1: setToolTo: Object 'noSuchCtx' not found.");
    EXPECT_EQ(run("currentCtx").text(), "logCtx2");
    EXPECT_EQ(second->calls.size(), 1u);

    run("setToolTo selectSuperContext");
    EXPECT_EQ(second->calls.back(), "cleanup");
    EXPECT_EQ(host::ui::activeContext(), nullptr);
}

struct EventCase {
    std::string viewport;
    std::string command;
    std::string call;
    short x, y;
    int button;  // MEvent::MouseButtonType, or 0 for the right button
    bool shift, control;
};

TEST_F(ToolTest, HostMouseDeliversTheEventInTheChosenFamily) {
    const std::vector<EventCase> cases = {
        {"vp2", "hostMouse -press 10 20", "vp2 press", 10, 20, MEvent::kLeftMouse, false, false},
        {"vp2", "hostMouse -drag 11 -5 -button middle -shift", "vp2 drag", 11, -5,
         MEvent::kMiddleMouse, true, false},
        {"vp2", "hostMouse -release 639 479 -ctrl -shift", "vp2 release", 639, 479,
         MEvent::kLeftMouse, true, true},
        {"legacy", "hostMouse -p 1 2 -b right", "legacy press", 1, 2, 0, false, false},
        {"legacy", "hostMouse -drag 3 4 -ctrl", "legacy drag", 3, 4, MEvent::kLeftMouse, false,
         true},
        {"legacy", "hostMouse -release 5 6 -button middle", "legacy release", 5, 6,
         MEvent::kMiddleMouse, false, false},
    };
    const auto seen = addContext("logCtx1");
    run("setToolTo logCtx1");
    for (const EventCase& each : cases) {
        SCOPED_TRACE(each.command);
        run("hostViewport " + each.viewport + "; " + each.command);
        ASSERT_EQ(seen->calls.back(), each.call);
        const EventValues& event = seen->events.back();
        EXPECT_EQ(event.x, each.x);
        EXPECT_EQ(event.y, each.y);
        EXPECT_EQ(event.button, each.button);
        EXPECT_EQ(event.shift, each.shift);
        EXPECT_EQ(event.control, each.control);
        EXPECT_EQ(event.none, !each.shift && !each.control);
        EXPECT_EQ(event.modifiers,
                  (each.shift ? MEvent::shiftKey : 0) | (each.control ? MEvent::controlKey : 0));
    }
    EXPECT_EQ(run("hostViewport").text(), "legacy");
}

TEST_F(ToolTest, MouseEventsNeedAPluginContext) {
    EXPECT_FALSE(succeeds("hostMouse -press 1 1"));
    EXPECT_EQ(lastError(),
              "line 1: No tool context is active (the current tool is selectSuperContext).");
    EXPECT_EQ(host::ui::press(1, 1), MS::kFailure);

    addContext("logCtx1");
    run("setToolTo logCtx1");
    for (const char* bad :
         {"hostMouse -press 1", "hostMouse -press 1 1 -drag 2 2", "hostMouse -ctrl",
          "hostMouse -press 1 1 -button left2", "hostMouse -press 40000 1", "hostViewport vp3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(succeeds(bad));
    }
}

TEST_F(ToolTest, Viewport2DrawingIsRecordedPerEvent) {
    addContext("logCtx1");
    run("setToolTo logCtx1");
    host::clearJournal();

    ASSERT_TRUE(host::ui::drag(10, 20));
    const std::vector<std::string> expected = {
        "beginDrawable 2 0",
        "setColor (1, 0.5, 0, 1)",
        "setLineWidth 3",
        "circle center=(1, 2, 3) normal=(0, 0, 1) radius=2.5 filled=0",
        "line2d start=(10, 20) end=(10, 145)",
        "circle2d center=(10, 145) radius=4 filled=1",
        "endDrawable",
    };
    EXPECT_EQ(drawTexts(), expected);
    EXPECT_EQ(texts(host::JournalKind::Draw), expected);
    EXPECT_TRUE(texts(host::JournalKind::Warning).empty());
    expectDrawCalls({
        {Kind::BeginDrawable, false, {}, {}, 0.0, MHWRender::MUIDrawManager::kAutomatic},
        {Kind::Color, false, {}, {}, 0.0, 0, false, MColor(1.0f, 0.5f, 0.0f)},
        {Kind::LineWidth, false, {}, {}, 3.0},
        {Kind::Circle, false, {MPoint(1.0, 2.0, 3.0)}, MVector(0.0, 0.0, 1.0), 2.5},
        {Kind::Line, true, {MPoint(10.0, 20.0), MPoint(10.0, 145.0)}},
        {Kind::Circle, true, {MPoint(10.0, 145.0)}, {}, 4.0, 0, true},
        {Kind::EndDrawable},
    });

    // The next event starts a fresh list, even when it draws nothing.
    ASSERT_TRUE(host::ui::release(10, 20));
    EXPECT_TRUE(host::ui::lastDrawCalls().empty());
}

TEST_F(ToolTest, LegacyXorAndOpenGlDrawingIsRecordedWithItsSpace) {
    addContext("logCtx1");
    run("setToolTo logCtx1; hostViewport legacy");
    ASSERT_TRUE(host::ui::drag(3, 4));
    EXPECT_EQ(drawTexts(), (std::vector<std::string>{
                               "beginXorDrawing drawOrthographic=0 disableDepthTesting=1 "
                               "lineWidth=2 stipple=0 color=(1, 1, 1, 1)",
                               "gl LINE_LOOP vertices=180 first=(1.5, 2, 3)",
                               "endXorDrawing",
                               "beginXorDrawing drawOrthographic=1 disableDepthTesting=0 "
                               "lineWidth=1.5 stipple=1 color=(1, 0, 0, 1)",
                               "gl LINES vertices=2 first=(10, 20, 0)",
                               "endXorDrawing",
                               "gl POINTS vertices=1 first=(0.25, 0.5, 0.75)",
                           }));
    expectDrawCalls({
        {Kind::BeginXor, false, {}, {}, 2.0, M3dView::kStippleNone, true, MColor(1, 1, 1, 1)},
        {Kind::GlPrimitive, false, outlineVertices(), {}, 0.0, GL_LINE_LOOP},
        {Kind::EndXor},
        {Kind::BeginXor, true, {}, {}, 1.5, M3dView::kStippleDashed, false, MColor(1, 0, 0, 1)},
        {Kind::GlPrimitive, true, {MPoint(10, 20, 0), MPoint(30, 40, 0)}, {}, 0.0, GL_LINES},
        {Kind::EndXor},
        {Kind::GlPrimitive, false, {MPoint(0.25, 0.5, 0.75)}, {}, 0.0, GL_POINTS},
    });
}

TEST_F(ToolTest, DrawingOutsideADrawableIsReported) {
    // A context whose press draws without opening a drawable.
    class CarelessContext : public MPxContext {
    public:
        using MPxContext::doPress;
        MStatus doPress(MEvent&, MHWRender::MUIDrawManager& draw,
                        const MHWRender::MFrameContext&) override {
            draw.point(MPoint(1.0, 1.0, 1.0));
            return MS::kSuccess;
        }
    };
    ASSERT_TRUE(host::ui::registerContext("careless1", new CarelessContext, {}));
    run("setToolTo careless1");
    host::ui::press(0, 0);
    EXPECT_EQ(texts(host::JournalKind::Warning),
              std::vector<std::string>{
                  "MUIDrawManager::point called outside beginDrawable/endDrawable."});
    EXPECT_EQ(drawTexts(), std::vector<std::string>{"point (1, 1, 1)"});
}

TEST_F(ToolTest, DeletingAContextLeavesItFirstWhenItIsCurrent) {
    const auto current = addContext("logCtx1");
    const auto idle = addContext("logCtx2");
    const auto other = addContext("otherCtx1", "otherPlugin");
    run("setToolTo logCtx1");

    run("deleteUI -toolContext logCtx1");
    EXPECT_EQ(current->calls, (std::vector<std::string>{"setup", "cleanup"}));
    EXPECT_EQ(run("currentCtx").text(), "selectSuperContext");
    EXPECT_EQ(run("contextInfo -exists logCtx1").asInt(), 0);

    run("deleteUI -tc logCtx2");
    EXPECT_TRUE(idle->calls.empty());
    EXPECT_FALSE(succeeds("deleteUI -toolContext logCtx2"));
    EXPECT_FALSE(succeeds("deleteUI -toolContext selectSuperContext"));

    run("setToolTo otherCtx1");
    host::ui::deleteContextsOfPlugin("otherPlugin");
    EXPECT_EQ(other->calls, (std::vector<std::string>{"setup", "cleanup"}));
    EXPECT_TRUE(host::ui::contextNames().empty());
    EXPECT_EQ(host::ui::currentToolName(), "selectSuperContext");
}

TEST_F(ToolTest, ContextInfoAndWhatAContextSetsAboutItself) {
    addContext("logCtx1");
    EXPECT_EQ(run("contextInfo -exists logCtx1").asInt(), 1);
    EXPECT_EQ(run("contextInfo -exists selectSuperContext").asInt(), 1);
    EXPECT_EQ(run("contextInfo -exists nothing").asInt(), 0);
    EXPECT_EQ(run("contextInfo -c logCtx1").text(), "loggingTool");
    EXPECT_EQ(run("contextInfo -title logCtx1").text(), "Logging Tool");
    EXPECT_EQ(run("contextInfo -image2 logCtx1").text(), "logging.png");
    EXPECT_FALSE(succeeds("contextInfo -c nothing"));

    MPxContext& context = *host::ui::findContext("logCtx1");
    EXPECT_EQ(host::ui::helpOf(context), "");
    run("setToolTo logCtx1");
    EXPECT_EQ(host::ui::helpOf(context), "Drag to log");
    EXPECT_EQ(host::ui::titleOf(context), "Logging Tool");
    EXPECT_EQ(host::ui::imageOf(context, 0), "");
    EXPECT_EQ(host::ui::imageOf(context, 1), "logging.png");
    EXPECT_EQ(host::ui::cursorName(host::ui::cursorOf(context)), "pencilCursor");
    EXPECT_TRUE(host::ui::cursorOf(context) == MCursor::pencilCursor);
    EXPECT_TRUE(host::ui::cursorOf(context) != MCursor::crossHairCursor);
    EXPECT_EQ(host::ui::contextName(context), "logCtx1");
    EXPECT_EQ(host::ui::uniqueContextName("logCtx"), "logCtx2");
}

TEST_F(ToolTest, CustomCursorsCompareByTheirBitmaps) {
    unsigned char bits[2] = {0x0f, 0xf0};
    unsigned char mask[2] = {0xff, 0xff};
    const MCursor a(8, 2, 1, 1, bits, mask);
    const MCursor b(8, 2, 1, 1, bits, mask);
    bits[0] = 0x00;
    const MCursor c(8, 2, 1, 1, bits, mask);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a != MCursor::defaultCursor);
    EXPECT_EQ(host::ui::cursorName(a), "custom 8x2");
}

TEST_F(ToolTest, SettingsDirtyFlagIsRecordedWithTheContextName) {
    addContext("logCtx1");
    EXPECT_FALSE(MToolsInfo::isDirty());
    MToolsInfo::setDirtyFlag(*host::ui::findContext("logCtx1"));
    EXPECT_TRUE(MToolsInfo::isDirty());
    EXPECT_EQ(texts(host::JournalKind::Tool).back(), "setDirtyFlag logCtx1");
    MToolsInfo::resetDirtyFlag();
    EXPECT_FALSE(MToolsInfo::isDirty());
}

TEST_F(ToolTest, NewToolCommandComesFromTheRegisteredCreatorAndIsFreedByTheHost) {
    addContext("logCtx1");
    auto& context = static_cast<LoggingContext&>(*host::ui::findContext("logCtx1"));
    MPxToolCommand* command = context.makeToolCommand();
    ASSERT_NE(dynamic_cast<CountedToolCommand*>(command), nullptr);
    EXPECT_EQ(host::CommandAccess::owner(*command), "logPlugin");
    EXPECT_EQ(CountedToolCommand::alive, 1);

    // Never finalized: the host still frees it, at the latest when it is reset.
    host::resetHost();
    EXPECT_EQ(CountedToolCommand::alive, 0);

    const host::ui::ContextOrigin noTool{"logPlugin", "logCtx", nullptr, nullptr};
    auto seen = std::make_shared<Seen>();
    ASSERT_TRUE(host::ui::registerContext("bare1", new LoggingContext(seen), noTool));
    EXPECT_EQ(static_cast<LoggingContext*>(host::ui::findContext("bare1"))->makeToolCommand(),
              nullptr);
}

TEST_F(ToolTest, RegistrationRejectsTakenNames) {
    addContext("logCtx1");
    auto seen = std::make_shared<Seen>();
    EXPECT_EQ(host::ui::registerContext("logCtx1", new LoggingContext(seen), {}),
              MS::kInvalidParameter);
    EXPECT_EQ(host::ui::registerContext("selectSuperContext", new LoggingContext(seen), {}),
              MS::kInvalidParameter);
    EXPECT_EQ(host::ui::contextNames(), std::vector<std::string>{"logCtx1"});
}

}  // namespace

namespace {

// Entering a tool fills the tool-settings panel through the procedures named after the tool's
// class: Properties once, into the host's tool-settings layout, then Values with the context.
TEST_F(ToolTest, EnteringAToolBuildsItsSettingsPanelOnceAndFillsItEveryTime) {
    addContext("logCtx1");
    addContext("logCtx2");
    std::vector<std::string> calls;
    host::mel::interpreter().define(
        "loggingToolProperties", [&calls](const host::mel::Invocation&) {
            calls.push_back("Properties in " + host::ui::currentUiParent());
            host::run("columnLayout loggingTool; floatSliderGrp loggingToolSize");
            return host::mel::Value();
        });
    host::mel::interpreter().define("loggingToolValues",
                                    [&calls](const host::mel::Invocation& call) {
                                        calls.push_back("Values " + call.words.at(0).text);
                                        return host::mel::Value();
                                    });
    run("columnLayout outside");

    run("setToolTo logCtx1; setToolTo logCtx2; setToolTo selectSuperContext");
    const std::string panel = host::ui::toolSettingsLocation();
    EXPECT_EQ(calls, (std::vector<std::string>{"Properties in " + panel, "Values logCtx1",
                                               "Values logCtx2"}));
    EXPECT_EQ(host::ui::findUiElement("loggingTool")->parent, panel);
    EXPECT_EQ(host::ui::currentUiParent(), "outside") << "the script's parent stays";

    // Asked for again, and rebuilt when the panel was deleted.
    run("deleteUI loggingTool; setToolTo logCtx1; toolPropertyWindow");
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[3], "Properties in " + panel);
    EXPECT_EQ(calls[5], "Values logCtx1");
}

// A context that marked its settings dirty gets its panel filled again, when it is current and
// the panel exists; the mark is cleared either way.
TEST_F(ToolTest, DirtySettingsOfTheCurrentToolRefillItsPanel) {
    addContext("logCtx1");
    addContext("logCtx2");
    std::vector<std::string> calls;
    host::mel::interpreter().define("loggingToolValues",
                                    [&calls](const host::mel::Invocation& call) {
                                        calls.push_back(call.words.at(0).text);
                                        return host::mel::Value();
                                    });
    run("setToolTo logCtx1");
    const auto dirty = [](const char* name) {
        MToolsInfo::setDirtyFlag(*host::ui::findContext(name));
    };
    dirty("logCtx1");
    host::ui::refreshToolSettings("logCtx1");
    EXPECT_EQ(calls, std::vector<std::string>{"logCtx1"}) << "no panel built yet";
    EXPECT_FALSE(MToolsInfo::isDirty());

    run("columnLayout loggingTool");
    host::ui::refreshToolSettings("logCtx1");
    dirty("logCtx2");
    host::ui::refreshToolSettings("logCtx2");
    dirty("logCtx1");
    host::ui::refreshToolSettings("logCtx1");
    EXPECT_EQ(calls, (std::vector<std::string>{"logCtx1", "logCtx1"}))
        << "only a dirty mark of the current tool";
    EXPECT_FALSE(MToolsInfo::isDirty());
}

TEST_F(ToolTest, AToolWithoutSettingsProceduresShowsNoPanel) {
    addContext("logCtx1");
    run("setToolTo logCtx1");
    EXPECT_TRUE(texts(host::JournalKind::Procedure).empty());
    EXPECT_TRUE(host::ui::uiElementNames().empty());
}

}  // namespace
