#include <maya/MCursor.h>

#include <cstddef>

#include "Access.h"

namespace {

size_t bitmapBytes(short width, short height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<size_t>((width + 7) / 8) * static_cast<size_t>(height);
}

std::vector<unsigned char> copied(const unsigned char* bytes, size_t count) {
    if (!bytes) return std::vector<unsigned char>(count, 0);
    return std::vector<unsigned char>(bytes, bytes + count);
}

bool sameShape(const host::CursorShape& a, const host::CursorShape& b) {
    return a.name == b.name && a.width == b.width && a.height == b.height &&
           a.hotSpotX == b.hotSpotX && a.hotSpotY == b.hotSpotY && a.bits == b.bits &&
           a.mask == b.mask;
}

}  // namespace

const MCursor MCursor::defaultCursor = host::CursorAccess::named("defaultCursor");
const MCursor MCursor::crossHairCursor = host::CursorAccess::named("crossHairCursor");
const MCursor MCursor::doubleCrossHairCursor = host::CursorAccess::named("doubleCrossHairCursor");
const MCursor MCursor::editCursor = host::CursorAccess::named("editCursor");
const MCursor MCursor::pencilCursor = host::CursorAccess::named("pencilCursor");
const MCursor MCursor::handCursor = host::CursorAccess::named("handCursor");

MCursor::MCursor() {
    auto shape = std::make_shared<host::CursorShape>();
    shape->name = "defaultCursor";
    shape_ = shape;
}

MCursor::MCursor(short width, short height, short hotSpotX, short hotSpotY, unsigned char* bits,
                 unsigned char* mask) {
    auto shape = std::make_shared<host::CursorShape>();
    shape->width = width;
    shape->height = height;
    shape->hotSpotX = hotSpotX;
    shape->hotSpotY = hotSpotY;
    shape->bits = copied(bits, bitmapBytes(width, height));
    shape->mask = copied(mask, bitmapBytes(width, height));
    shape_ = shape;
}

MCursor::MCursor(const MCursor& other) = default;

MCursor::~MCursor() = default;

MCursor& MCursor::operator=(const MCursor& other) = default;

bool MCursor::operator==(const MCursor& other) const {
    return sameShape(*shape_, *other.shape_);
}

bool MCursor::operator!=(const MCursor& other) const {
    return !(*this == other);
}

const char* MCursor::className() {
    return "MCursor";
}

namespace host {

MCursor CursorAccess::named(const char* name) {
    MCursor cursor;
    auto shape = std::make_shared<CursorShape>();
    shape->name = name;
    cursor.shape_ = shape;
    return cursor;
}

}  // namespace host
