// The host's tool-settings window: a context marks its settings as changed so that the window
// shows them again.
#pragma once

#include <maya/MApiNamespace.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MPxContext;

class MToolsInfo {
public:
    // Marks the settings shown for `context` as changed; the window reruns the context's
    // "<class>Values" procedure when it is showing.
    static void setDirtyFlag(const MPxContext& context);
    // Clears the mark.
    static void resetDirtyFlag();
    // True while the mark is set.
    static bool isDirty();
};

OPENMAYA_NAMESPACE_CLOSE
