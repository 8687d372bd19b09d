// A mouse cursor shape that a tool context shows over the view: one of the host's shapes or a
// custom bitmap.
#pragma once

#include <maya/MApiNamespace.h>

#include <memory>

namespace host {
struct CursorAccess;
struct CursorShape;
}  // namespace host

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MCursor {
public:
    // A custom cursor from a 1-bit bitmap and mask, each ((width + 7) / 8) * height bytes, rows
    // from the top; the bytes are copied.
    MCursor(short width, short height, short hotSpotX, short hotSpotY, unsigned char* bits,
            unsigned char* mask);
    MCursor(const MCursor& other);
    ~MCursor();
    MCursor& operator=(const MCursor& other);

    // Equal when both are the same host shape, or custom cursors with the same size, hot spot
    // and bitmaps.
    bool operator==(const MCursor& other) const;
    bool operator!=(const MCursor& other) const;

    static const MCursor defaultCursor;
    static const MCursor crossHairCursor;
    static const MCursor doubleCrossHairCursor;
    static const MCursor editCursor;
    static const MCursor pencilCursor;
    static const MCursor handCursor;

    static const char* className();

protected:
    MCursor();

private:
    friend struct host::CursorAccess;
    std::shared_ptr<const host::CursorShape> shape_;
};

OPENMAYA_NAMESPACE_CLOSE
