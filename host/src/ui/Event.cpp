#include <maya/MEvent.h>

#include "Access.h"

namespace {

void setStatus(MStatus* status) {
    if (status) *status = MS::kSuccess;
}

}  // namespace

MEvent::MEvent() = default;

MEvent::~MEvent() = default;

MStatus MEvent::getPosition(short& x_pos, short& y_pos) const {
    x_pos = x_;
    y_pos = y_;
    return MS::kSuccess;
}

MStatus MEvent::setPosition(short x_pos, short y_pos) {
    x_ = x_pos;
    y_ = y_pos;
    return MS::kSuccess;
}

MStatus MEvent::getWindowPosition(short& x_pos, short& y_pos) const {
    return getPosition(x_pos, y_pos);
}

MEvent::MouseButtonType MEvent::mouseButton(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus);
    return static_cast<MouseButtonType>(button_);
}

bool MEvent::isModifierKeyRelease(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus);
    return false;
}

MEvent::ModifierType MEvent::modifiers(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus);
    return static_cast<ModifierType>(modifiers_);
}

MStatus MEvent::setModifiers(const ModifierType& modType) {
    modifiers_ = modType & (shiftKey | controlKey);
    return MS::kSuccess;
}

bool MEvent::isModifierNone(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus);
    return modifiers_ == 0;
}

bool MEvent::isModifierShift(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus);
    return (modifiers_ & shiftKey) != 0;
}

bool MEvent::isModifierControl(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus);
    return (modifiers_ & controlKey) != 0;
}

bool MEvent::isModifierLeftMouseButton(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus);
    return button_ == kLeftMouse;
}

bool MEvent::isModifierMiddleMouseButton(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus);
    return button_ == kMiddleMouse;
}

const char* MEvent::className() {
    return "MEvent";
}

namespace host {

MEvent EventAccess::make(short x, short y, int button, int modifiers) {
    MEvent event;
    event.x_ = x;
    event.y_ = y;
    event.button_ = button;
    event.modifiers_ = modifiers & (MEvent::shiftKey | MEvent::controlKey);
    return event;
}

}  // namespace host
