#include "Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/Interpreter.h"

namespace host::ui {

std::string numberText(double value) {
    return mel::numberText(value);
}

std::string floatText(float value) {
    if (!std::isfinite(value)) return mel::numberText(value);
    char buffer[32];
    for (int precision = 1; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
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
