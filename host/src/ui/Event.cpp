#include <maya/MEvent.h>

#include <memory>
#include <string>

#include "Access.h"
#include "host/Journal.h"
#include "host/Ui.h"

namespace host {

// The data of one event. A delivered event is `live` until its handler returns.
struct EventState {
    short x = 0;
    short y = 0;
    int button = MEvent::kLeftMouse;
    int modifiers = 0;
    bool live = true;
};

}  // namespace host

namespace {

using host::EventState;

int& expiredUseCount() {
    static int count = 0;
    return count;
}

// The event's data while it exists; nullptr (status kFailure, the misuse reported) once its
// handler has returned.
EventState* liveState(const std::shared_ptr<EventState>& state, const char* method,
                      MStatus* ReturnStatus = nullptr) {
    if (state && state->live) {
        if (ReturnStatus) *ReturnStatus = MS::kSuccess;
        return state.get();
    }
    if (ReturnStatus) *ReturnStatus = MS::kFailure;
    ++expiredUseCount();
    host::report(host::JournalKind::Error,
                 std::string("MEvent::") + method +
                     ": the event no longer exists (its handler has returned).");
    return nullptr;
}

MStatus statusOf(const EventState* state) {
    return state ? MStatus(MS::kSuccess) : MStatus(MS::kFailure);
}

}  // namespace

MEvent::MEvent() : state_(std::make_shared<EventState>()) {}

MEvent::~MEvent() = default;

MStatus MEvent::getPosition(short& x_pos, short& y_pos) const {
    const EventState* state = liveState(state_, "getPosition");
    if (!state) return MS::kFailure;
    x_pos = state->x;
    y_pos = state->y;
    return MS::kSuccess;
}

MStatus MEvent::setPosition(short x_pos, short y_pos) {
    EventState* state = liveState(state_, "setPosition");
    if (!state) return MS::kFailure;
    state->x = x_pos;
    state->y = y_pos;
    return MS::kSuccess;
}

MStatus MEvent::getWindowPosition(short& x_pos, short& y_pos) const {
    return getPosition(x_pos, y_pos);
}

MEvent::MouseButtonType MEvent::mouseButton(MStatus* ReturnStatus) const {
    const EventState* state = liveState(state_, "mouseButton", ReturnStatus);
    return static_cast<MouseButtonType>(state ? state->button : 0);
}

bool MEvent::isModifierKeyRelease(MStatus* ReturnStatus) const {
    liveState(state_, "isModifierKeyRelease", ReturnStatus);
    return false;
}

MEvent::ModifierType MEvent::modifiers(MStatus* ReturnStatus) const {
    const EventState* state = liveState(state_, "modifiers", ReturnStatus);
    return static_cast<ModifierType>(state ? state->modifiers : 0);
}

MStatus MEvent::setModifiers(const ModifierType& modType) {
    EventState* state = liveState(state_, "setModifiers");
    if (state) state->modifiers = modType & (shiftKey | controlKey);
    return statusOf(state);
}

bool MEvent::isModifierNone(MStatus* ReturnStatus) const {
    const EventState* state = liveState(state_, "isModifierNone", ReturnStatus);
    return state && state->modifiers == 0;
}

bool MEvent::isModifierShift(MStatus* ReturnStatus) const {
    const EventState* state = liveState(state_, "isModifierShift", ReturnStatus);
    return state && (state->modifiers & shiftKey) != 0;
}

bool MEvent::isModifierControl(MStatus* ReturnStatus) const {
    const EventState* state = liveState(state_, "isModifierControl", ReturnStatus);
    return state && (state->modifiers & controlKey) != 0;
}

bool MEvent::isModifierLeftMouseButton(MStatus* ReturnStatus) const {
    const EventState* state = liveState(state_, "isModifierLeftMouseButton", ReturnStatus);
    return state && state->button == kLeftMouse;
}

bool MEvent::isModifierMiddleMouseButton(MStatus* ReturnStatus) const {
    const EventState* state = liveState(state_, "isModifierMiddleMouseButton", ReturnStatus);
    return state && state->button == kMiddleMouse;
}

const char* MEvent::className() {
    return "MEvent";
}

namespace host {

MEvent EventAccess::make(short x, short y, int button, int modifiers) {
    MEvent event;
    event.state_->x = x;
    event.state_->y = y;
    event.state_->button = button;
    event.state_->modifiers = modifiers & (MEvent::shiftKey | MEvent::controlKey);
    return event;
}

void EventAccess::expire(MEvent& event) {
    event.state_->live = false;
}

namespace ui {

int expiredEventUses() {
    return expiredUseCount();
}

void resetExpiredEventUses() {
    expiredUseCount() = 0;
}

}  // namespace ui
}  // namespace host
