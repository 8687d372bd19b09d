// Strokes: hostStroke and host::ui::stroke deliver a press, evenly spaced drags and a release,
// all with the same button and modifiers, in either event family.
#include <maya/MEvent.h>
#include <maya/MFrameContext.h>
#include <maya/MPxContext.h>
#include <maya/MUIDrawManager.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Ui.h"

namespace {

// One event as a tool saw it: "press 10 20 64 1" (phase, position, button, modifier mask).
std::string describe(const char* phase, const MEvent& event) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    return std::string(phase) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(event.mouseButton()) + " " + std::to_string(event.modifiers());
}

struct Recording {
    std::vector<std::string> events;
    int failingDrag = -1;  // the drag (0-based) whose doDrag fails; -1 for none
    int drags = 0;
};

// A context that records every event of either family; one drag may fail.
class RecordingContext : public MPxContext {
public:
    explicit RecordingContext(std::shared_ptr<Recording> seen) : seen_(std::move(seen)) {}

    MStatus doPress(MEvent& event) override { return note("press", event); }
    MStatus doDrag(MEvent& event) override { return noteDrag(event); }
    MStatus doRelease(MEvent& event) override { return note("release", event); }
    MStatus doPress(MEvent& event, MHWRender::MUIDrawManager&,
                    const MHWRender::MFrameContext&) override {
        return note("press", event);
    }
    MStatus doDrag(MEvent& event, MHWRender::MUIDrawManager&,
                   const MHWRender::MFrameContext&) override {
        return noteDrag(event);
    }
    MStatus doRelease(MEvent& event, MHWRender::MUIDrawManager&,
                      const MHWRender::MFrameContext&) override {
        return note("release", event);
    }

private:
    MStatus note(const char* phase, const MEvent& event) {
        seen_->events.push_back(describe(phase, event));
        return MS::kSuccess;
    }
    MStatus noteDrag(const MEvent& event) {
        note("drag", event);
        return seen_->drags++ == seen_->failingDrag ? MS::kFailure : MS::kSuccess;
    }

    std::shared_ptr<Recording> seen_;
};

class StrokeTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(host::ui::registerContext("recorder1", new RecordingContext(seen_), {}));
        run("setToolTo recorder1");
    }

    std::shared_ptr<Recording> seen_ = std::make_shared<Recording>();
};

constexpr int kLeft = MEvent::kLeftMouse;
constexpr int kMiddle = MEvent::kMiddleMouse;

struct StrokeCase {
    std::string command;
    std::vector<std::string> events;
};

TEST_F(StrokeTest, HostStrokePressesDragsAlongTheLineAndReleasesWithOneButtonAndModifiers) {
    const std::string l = " " + std::to_string(kLeft);
    const std::string m = " " + std::to_string(kMiddle);
    const std::vector<StrokeCase> cases = {
        // Halves round up: x 10.75, 11.5, 12.25; y 17.5, 15, 12.5.
        {"hostStroke -from 10 20 -to 13 10 -steps 4",
         {"press 10 20" + l + " 0", "drag 11 18" + l + " 0", "drag 12 15" + l + " 0",
          "drag 12 13" + l + " 0", "drag 13 10" + l + " 0", "release 13 10" + l + " 0"}},
        {"hostStroke -f 5 6 -t 7 8 -st 0 -shift",
         {"press 5 6" + l + " 1", "release 7 8" + l + " 1"}},
        {"hostStroke -from 0 0 -to 3 -3 -steps 1 -button middle -shift -ctrl",
         {"press 0 0" + m + " 5", "drag 3 -3" + m + " 5", "release 3 -3" + m + " 5"}},
        // The whole 16-bit range: the step is computed without overflowing a short.
        {"hostStroke -from -32768 32767 -to 32767 -32768 -steps 2 -button right -ctrl",
         {"press -32768 32767 0 4", "drag 0 0 0 4", "drag 32767 -32768 0 4",
          "release 32767 -32768 0 4"}},
    };
    for (const char* viewport : {"vp2", "legacy"}) {
        for (const StrokeCase& each : cases) {
            SCOPED_TRACE(std::string(viewport) + ": " + each.command);
            seen_->events.clear();
            run(std::string("hostViewport ") + viewport + "; " + each.command);
            EXPECT_EQ(seen_->events, each.events);
        }
    }
}

TEST_F(StrokeTest, StepsDefaultToTenAndTheLastDragIsAtTheEnd) {
    run("hostStroke -from 0 0 -to 100 -7");
    ASSERT_EQ(seen_->events.size(), 12u);
    EXPECT_EQ(seen_->events[1], "drag 10 -1 64 0");  // -0.7 rounds to -1
    EXPECT_EQ(seen_->events[10], "drag 100 -7 64 0");
    EXPECT_EQ(seen_->events[11], "release 100 -7 64 0");
}

TEST_F(StrokeTest, BadStrokesAreErrorsAndDeliverNothing) {
    expectFailures({
        {"hostStroke -to 1 1", "line 1: hostStroke: give both -from and -to"},
        {"hostStroke -from 1 1 -steps 3", "line 1: hostStroke: give both -from and -to"},
        {"hostStroke -from 1 1 -to 2 2 -steps -1",
         "line 1: hostStroke: -steps must be 0 or more, not -1"},
        {"hostStroke -from 1 40000 -to 2 2", "line 1: hostStroke: position 40000 is out of range"},
        {"hostStroke -from 1 1 -to -32769 2",
         "line 1: hostStroke: position -32769 is out of range"},
        {"hostStroke -from 1 1 -to 2 2 -button rigth",
         "line 1: hostStroke: unknown button \"rigth\" (left, middle or right)"},
        {"hostStroke -from 1 1 -to 2 2 -steps 1.5", nullptr},
        {"hostStroke -from 1 -to 2 2", nullptr},
    });
    EXPECT_TRUE(seen_->events.empty());
    EXPECT_EQ(host::ui::stroke(1, 1, 2, 2, -1), MS::kInvalidParameter);
    EXPECT_TRUE(seen_->events.empty());

    run("setToolTo selectSuperContext");
    EXPECT_FALSE(succeeds("hostStroke -from 1 1 -to 2 2"));
    EXPECT_EQ(lastError(),
              "line 1: No tool context is active (the current tool is selectSuperContext).");
    host::clearJournal();
    EXPECT_EQ(host::ui::stroke(1, 1, 2, 2, 3), MS::kFailure);
    EXPECT_EQ(texts(host::JournalKind::Error).size(), 1u);
    EXPECT_TRUE(seen_->events.empty());
}

TEST_F(StrokeTest, AFailingEventDoesNotCutTheStrokeShort) {
    seen_->failingDrag = 1;
    EXPECT_EQ(host::ui::stroke(0, 0, 30, 0, 3, host::ui::MouseButton::Middle, {true, false}),
              MS::kFailure);
    EXPECT_EQ(seen_->events,
              (std::vector<std::string>{"press 0 0 128 1", "drag 10 0 128 1", "drag 20 0 128 1",
                                        "drag 30 0 128 1", "release 30 0 128 1"}));
    seen_->events.clear();
    EXPECT_EQ(host::ui::stroke(0, 0, 0, 0, 0), MS::kSuccess);
    EXPECT_EQ(seen_->events.size(), 2u);
}

}  // namespace

// A tool that keeps the press event, as a copy, and asks it for its button at the release.
class KeepingContext : public MPxContext {
public:
    MStatus doPress(MEvent& event, MHWRender::MUIDrawManager&,
                    const MHWRender::MFrameContext&) override {
        kept = event;
        return MS::kSuccess;
    }
    MStatus doRelease(MEvent& event, MHWRender::MUIDrawManager&,
                      const MHWRender::MFrameContext&) override {
        releaseButton = event.mouseButton(&releaseStatus);
        keptButton = kept.mouseButton(&keptStatus);
        keptPositionStatus = kept.getPosition(keptX, keptY);
        return MS::kSuccess;
    }

    MEvent kept;
    MEvent::MouseButtonType releaseButton{};
    MEvent::MouseButtonType keptButton{};
    MStatus releaseStatus;
    MStatus keptStatus;
    MStatus keptPositionStatus;
    short keptX = -1, keptY = -1;
};

TEST_F(HostTest, AnEventKeptPastItsHandlerFailsAndIsReported) {
    auto* context = new KeepingContext();
    ASSERT_TRUE(host::ui::registerContext("keeper1", context, {}));
    run("setToolTo keeper1; hostStroke -from 5 6 -to 7 8 -steps 0 -button middle");
    EXPECT_EQ(context->releaseStatus, MS::kSuccess);
    EXPECT_EQ(context->releaseButton, MEvent::kMiddleMouse);
    EXPECT_EQ(context->keptStatus, MS::kFailure);
    EXPECT_EQ(context->keptPositionStatus, MS::kFailure);
    EXPECT_EQ(context->keptX, -1);
    EXPECT_TRUE(errorMentions("MEvent::mouseButton: the event no longer exists"));
    EXPECT_EQ(host::ui::expiredEventUses(), 2);
    host::ui::resetExpiredEventUses();
}

TEST(EventTest, AnEventMadeByTheToolItselfStaysUsable) {
    MEvent event;
    ASSERT_EQ(event.setPosition(3, 4), MS::kSuccess);
    short x = 0, y = 0;
    EXPECT_EQ(event.getPosition(x, y), MS::kSuccess);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    MEvent copy = event;
    MStatus status;
    EXPECT_EQ(copy.mouseButton(&status), MEvent::kLeftMouse);
    EXPECT_EQ(status, MS::kSuccess);
}
