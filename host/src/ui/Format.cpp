#include "Format.h"

#include <charconv>
#include <cmath>

#include "host/Interpreter.h"

namespace host::ui {

std::string numberText(double value) {
    return mel::numberText(value);
}

namespace {

// Whether the text reads back as exactly the value (from_chars rounds as strtof does).
bool readsBackAs(const char* first, const char* last, float value) {
    float back = 0;
    std::from_chars(first, last, back);
    return back == value;
}

}  // namespace

// The fewest significant digits (up to 9, which always suffice) that read back as the value,
// written as printf's %.*g writes them in the C locale. to_chars and from_chars do that without
// printf's locale and stream machinery: draw calls format their values at every drawn frame.
std::string floatText(float value) {
    if (!std::isfinite(value)) return mel::numberText(value);
    char buffer[32];
    char* const last = buffer + sizeof buffer;
    const double exact = value;
    char* end = buffer;
    for (int precision = 1; precision <= 9; ++precision) {
        end = std::to_chars(buffer, last, exact, std::chars_format::general, precision).ptr;
        if (readsBackAs(buffer, end, value)) break;
    }
    return std::string(buffer, end);
}

std::string pointText(const MPoint& point) {
    return "(" + numberText(point.x) + ", " + numberText(point.y) + ", " + numberText(point.z) +
           ")";
}

std::string vectorText(const MVector& vector) {
    return pointText(MPoint(vector));
}

std::string point2dText(const MPoint& point) {
    return "(" + numberText(point.x) + ", " + numberText(point.y) + ")";
}

std::string colorText(const MColor& color) {
    return "(" + floatText(color.r) + ", " + floatText(color.g) + ", " + floatText(color.b) + ", " +
           floatText(color.a) + ")";
}

std::string notFoundMessage(const std::string& name) {
    return "Object '" + name + "' not found.";
}

}  // namespace host::ui
