// A mouse event delivered to a tool context: the pointer position in port pixels (origin at the
// bottom-left, y up), the button that caused it and the modifier keys held.
#pragma once

#include <maya/MStatus.h>

namespace host {
struct EventAccess;
}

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
    short x_ = 0;
    short y_ = 0;
    int button_ = kLeftMouse;
    int modifiers_ = 0;
};
