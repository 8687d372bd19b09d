// The ui layer's reach into the private parts of the API classes it implements.
#pragma once

#include <maya/MCursor.h>
#include <maya/MEvent.h>
#include <maya/MPxContext.h>
#include <maya/MUIDrawManager.h>

#include <memory>
#include <string>
#include <vector>

namespace host {

// What an MCursor shows: a named host shape, or a custom bitmap.
struct CursorShape {
    std::string name;  // the host shape's name; empty for a custom cursor
    short width = 0;
    short height = 0;
    short hotSpotX = 0;
    short hotSpotY = 0;
    std::vector<unsigned char> bits;
    std::vector<unsigned char> mask;
};

struct CursorAccess {
    static MCursor named(const char* name);
    static const CursorShape& shape(const MCursor& cursor) { return *cursor.shape_; }
};

struct EventAccess {
    // An event at (x, y) with a raw button value and modifier mask.
    static MEvent make(short x, short y, int button, int modifiers);
    // Ends the event: its handler has returned. Copies kept since fail from now on.
    static void expire(MEvent& event);
};

struct ContextAccess {
    static const MString& title(const MPxContext& context) { return context.title_; }
    static const MString& help(const MPxContext& context) { return context.help_; }
    static const MCursor& cursor(const MPxContext& context) { return context.cursor_; }
};

struct DrawManagerAccess {
    static std::unique_ptr<MHWRender::MUIDrawManager> make() {
        return std::unique_ptr<MHWRender::MUIDrawManager>(new MHWRender::MUIDrawManager());
    }
};

}  // namespace host
