// A mouse event delivered to a tool context: the pointer position in port pixels (origin at the
// bottom-left, y up), the button that caused it and the modifier keys held.
//
// An event the host delivers wraps the host's transient event and exists only while the handler
// it was given to runs; copies refer to the same event. Once the handler has returned, every
// query fails (kFailure, default values) and the misuse is reported: keep what you need of an
// event (position, button, modifiers) as values.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>

#include <memory>

namespace host {
struct EventAccess;
struct EventState;
}  // namespace host

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MEvent {
public:
    // Modifier keys, as a bit mask.
    enum ModifierType { shiftKey = 1 << 0, controlKey = 1 << 2 };
    // Mouse buttons; the host delivers events for these two only.
    enum MouseButtonType { kLeftMouse = 1 << 6, kMiddleMouse = kLeftMouse << 1 };

    // An event at (0, 0) of the left button without modifiers.
    MEvent();
    virtual ~MEvent();

    // The position in port pixels (origin bottom-left).
    MStatus getPosition(short& x_pos, short& y_pos) const;
    MStatus setPosition(short x_pos, short y_pos);
    // The position in window pixels; the stand-in's port fills its window, so it is the same.
    MStatus getWindowPosition(short& x_pos, short& y_pos) const;

    MouseButtonType mouseButton(MStatus* ReturnStatus = nullptr) const;
    // True when the event reports a modifier key being let go; the stand-in sends none.
    bool isModifierKeyRelease(MStatus* ReturnStatus = nullptr) const;
    // The modifier bit mask (shiftKey | controlKey, 0 for none).
    ModifierType modifiers(MStatus* ReturnStatus = nullptr) const;
    MStatus setModifiers(const ModifierType& modType);
    bool isModifierNone(MStatus* ReturnStatus = nullptr) const;
    bool isModifierShift(MStatus* ReturnStatus = nullptr) const;
    bool isModifierControl(MStatus* ReturnStatus = nullptr) const;
    // True when the event's button is the left (middle) button.
    bool isModifierLeftMouseButton(MStatus* ReturnStatus = nullptr) const;
    bool isModifierMiddleMouseButton(MStatus* ReturnStatus = nullptr) const;

    static const char* className();

private:
    friend struct host::EventAccess;
    // The event's data; shared by copies, marked gone when its handler returns.
    std::shared_ptr<host::EventState> state_;
};

OPENMAYA_NAMESPACE_CLOSE
