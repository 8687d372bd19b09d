// Texts of numbers, points and colours in the ui layer's journal entries and messages.
#pragma once

#include <maya/MColor.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <string>

namespace host::ui {

// The shortest text that reads back as the same double ("0.25", "30").
std::string numberText(double value);
// The shortest text that reads back as the same float.
std::string floatText(float value);
// "(x, y, z)".
std::string pointText(const MPoint& point);
std::string vectorText(const MVector& vector);
// "(x, y)": a port position of the 2D drawing forms.
std::string point2dText(const MPoint& point);
// "(r, g, b, a)".
std::string colorText(const MColor& color);
// The host's error for an unknown object or UI name: "Object 'name' not found.".
std::string notFoundMessage(const std::string& name);

}  // namespace host::ui
