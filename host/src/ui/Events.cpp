#include "Events.h"

#include <maya/MEvent.h>
#include <maya/MPxContext.h>

#include <chrono>
#include <cmath>

#include "Access.h"
#include "DrawLog.h"
#include "FrameContext.h"
#include "HeadsUp.h"
#include "host/Journal.h"
#include "host/Progress.h"

namespace host::ui {
namespace {

EventFamily& family() {
    static EventFamily current = EventFamily::Viewport2;
    return current;
}

int buttonValue(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return MEvent::kLeftMouse;
        case MouseButton::Middle:
            return MEvent::kMiddleMouse;
        default:
            return 0;
    }
}

int modifierMask(Modifiers modifiers) {
    return (modifiers.shift ? MEvent::shiftKey : 0) | (modifiers.control ? MEvent::controlKey : 0);
}

MStatus deliverLegacy(MPxContext& context, EventPhase phase, MEvent& event) {
    switch (phase) {
        case EventPhase::Press:
            return context.doPress(event);
        case EventPhase::Drag:
            return context.doDrag(event);
        default:
            return context.doRelease(event);
    }
}

MStatus deliverViewport2(MPxContext& context, EventPhase phase, MEvent& event) {
    std::unique_ptr<MHWRender::MUIDrawManager> drawManager = DrawManagerAccess::make();
    const ViewFrameContext frameContext;
    switch (phase) {
        case EventPhase::Press:
            return context.doPress(event, *drawManager, frameContext);
        case EventPhase::Drag:
            return context.doDrag(event, *drawManager, frameContext);
        default:
            return context.doRelease(event, *drawManager, frameContext);
    }
}

// Coordinate k of `steps` equal steps from `from` to `to`, to the nearest pixel (halves up).
short strokeCoordinate(short from, short to, int k, int steps) {
    const double offset = static_cast<double>(to - from) * k / steps;
    return static_cast<short>(from + static_cast<int>(std::floor(offset + 0.5)));
}

MStatus reportNoContext() {
    report(JournalKind::Error, noContextMessage());
    return MS::kFailure;
}

MStatus deliverOrReport(EventPhase phase, short x, short y, MouseButton button,
                        Modifiers modifiers) {
    if (!activeContext()) return reportNoContext();
    return deliverEvent(phase, x, y, button, modifiers);
}

}  // namespace

std::string noContextMessage() {
    return "No tool context is active (the current tool is " + currentToolName() + ").";
}

MStatus deliverEvent(EventPhase phase, short x, short y, MouseButton button, Modifiers modifiers) {
    MPxContext* context = activeContext();
    if (!context) return MS::kFailure;
    MEvent event = EventAccess::make(x, y, buttonValue(button), modifierMask(modifiers));
    beginEventDrawing();
    if (phase != EventPhase::Drag) expireHeadsUpMessages();
    const ContextInUse running(context);
    const auto start = std::chrono::steady_clock::now();
    const MStatus status = family() == EventFamily::Legacy
                               ? deliverLegacy(*context, phase, event)
                               : deliverViewport2(*context, phase, event);
    EventAccess::expire(event);
    if (phase == EventPhase::Drag) {
        DragTiming& timing = dragTiming();
        ++timing.events;
        timing.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return status;
}

DragTiming& dragTiming() {
    static DragTiming timing;
    return timing;
}

void resetEventFamily() {
    family() = EventFamily::Viewport2;
}

void setEventFamily(EventFamily newFamily) {
    family() = newFamily;
}

EventFamily eventFamily() {
    return family();
}

MStatus press(short x, short y, MouseButton button, Modifiers modifiers) {
    return deliverOrReport(EventPhase::Press, x, y, button, modifiers);
}

MStatus drag(short x, short y, MouseButton button, Modifiers modifiers) {
    return deliverOrReport(EventPhase::Drag, x, y, button, modifiers);
}

MStatus release(short x, short y, MouseButton button, Modifiers modifiers) {
    return deliverOrReport(EventPhase::Release, x, y, button, modifiers);
}

// Strokes of this many drags show their progress (on a terminal).
constexpr int kLongStroke = 200;

MStatus stroke(short fromX, short fromY, short toX, short toY, int steps, MouseButton button,
               Modifiers modifiers) {
    if (steps < 0) return MS::kInvalidParameter;
    if (!activeContext()) return reportNoContext();
    MStatus first = MS::kSuccess;
    const auto deliver = [&](EventPhase phase, short x, short y) {
        const MStatus status = deliverEvent(phase, x, y, button, modifiers);
        if (first && !status) first = status;
    };
    Progress progress("hostStroke", steps >= kLongStroke ? steps : 0);
    deliver(EventPhase::Press, fromX, fromY);
    for (int k = 1; k <= steps; ++k) {
        deliver(EventPhase::Drag, strokeCoordinate(fromX, toX, k, steps),
                strokeCoordinate(fromY, toY, k, steps));
        progress.set(k);
    }
    deliver(EventPhase::Release, toX, toY);
    return first;
}

}  // namespace host::ui
