#include <maya/MColor.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MString.h>
#include <maya/MUIDrawManager.h>
#include <maya/MVector.h>

#include <string>
#include <utility>

#include "DrawLog.h"
#include "Format.h"
#include "host/Journal.h"

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
namespace {

using host::ui::DrawCall;
using Kind = DrawCall::Kind;

std::string flag(bool value) {
    return value ? "1" : "0";
}

DrawCall makeCall(Kind kind, std::string text) {
    DrawCall call;
    call.kind = kind;
    call.text = std::move(text);
    return call;
}

DrawCall shapeCall(Kind kind, std::string text, std::vector<MPoint> points, bool screenSpace) {
    DrawCall call = makeCall(kind, std::move(text));
    call.points = std::move(points);
    call.screenSpace = screenSpace;
    return call;
}

std::vector<MPoint> pointsOf(const MPointArray& array) {
    std::vector<MPoint> points;
    points.reserve(array.length());
    for (unsigned int i = 0; i < array.length(); ++i) points.push_back(array[i]);
    return points;
}

// The position text of a world or a port-pixel point.
std::string placeText(const MPoint& point, bool screenSpace) {
    return screenSpace ? host::ui::point2dText(point) : host::ui::pointText(point);
}

}  // namespace

MUIDrawManager::MUIDrawManager() = default;

MUIDrawManager::~MUIDrawManager() = default;

void MUIDrawManager::beginDrawable(Selectability selectability, unsigned int selectionName) {
    DrawCall call = makeCall(Kind::BeginDrawable, "beginDrawable " + std::to_string(selectability) +
                                                      " " + std::to_string(selectionName));
    call.value = selectability;
    call.number = selectionName;
    host::ui::recordDraw(std::move(call));
    open_ = true;
}

void MUIDrawManager::beginDrawable(unsigned int name, bool nameIsPickable) {
    beginDrawable(nameIsPickable ? kSelectable : kNonSelectable, name);
}

void MUIDrawManager::endDrawable() {
    host::ui::recordDraw(makeCall(Kind::EndDrawable, "endDrawable"));
    open_ = false;
}

void MUIDrawManager::setColor(const MColor& color) {
    DrawCall call = makeCall(Kind::Color, "setColor " + host::ui::colorText(color));
    call.color = color;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::setLineWidth(float value) {
    DrawCall call = makeCall(Kind::LineWidth, "setLineWidth " + host::ui::floatText(value));
    call.number = value;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::setLineStyle(LineStyle style) {
    DrawCall call = makeCall(Kind::LineStyle, "setLineStyle " + std::to_string(style));
    call.value = style;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::setLineStyle(unsigned int factor, unsigned short pattern) {
    DrawCall call = makeCall(Kind::LineStyle, "setLineStyle factor=" + std::to_string(factor) +
                                                  " pattern=" + std::to_string(pattern));
    call.value = static_cast<int>(factor);
    call.number = pattern;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::setPointSize(float value) {
    DrawCall call = makeCall(Kind::PointSize, "setPointSize " + host::ui::floatText(value));
    call.number = value;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::setPaintStyle(PaintStyle style) {
    DrawCall call = makeCall(Kind::PaintStyle, "setPaintStyle " + std::to_string(style));
    call.value = style;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::setDepthPriority(unsigned int priority) {
    DrawCall call = makeCall(Kind::DepthPriority, "setDepthPriority " + std::to_string(priority));
    call.value = static_cast<int>(priority);
    host::ui::recordDraw(std::move(call));
    depthPriority_ = priority;
}

unsigned int MUIDrawManager::depthPriority() const {
    return depthPriority_;
}

void MUIDrawManager::line(const MPoint& startPoint, const MPoint& endPoint) {
    warnIfClosed("line");
    host::ui::recordDraw(shapeCall(
        Kind::Line,
        "line start=" + host::ui::pointText(startPoint) + " end=" + host::ui::pointText(endPoint),
        {startPoint, endPoint}, false));
}

void MUIDrawManager::line2d(const MPoint& startPoint, const MPoint& endPoint) {
    warnIfClosed("line2d");
    host::ui::recordDraw(shapeCall(Kind::Line,
                                   "line2d start=" + host::ui::point2dText(startPoint) +
                                       " end=" + host::ui::point2dText(endPoint),
                                   {startPoint, endPoint}, true));
}

MStatus MUIDrawManager::lineList(const MPointArray& points, bool draw2D) {
    if (points.length() % 2 != 0) return MS::kFailure;
    warnIfClosed("lineList");
    host::ui::recordDraw(shapeCall(
        Kind::LineList, "lineList count=" + std::to_string(points.length()) + " 2d=" + flag(draw2D),
        pointsOf(points), draw2D));
    return MS::kSuccess;
}

MStatus MUIDrawManager::lineStrip(const MPointArray& points, bool draw2D) {
    if (points.length() < 2) return MS::kFailure;
    warnIfClosed("lineStrip");
    host::ui::recordDraw(
        shapeCall(Kind::LineStrip,
                  "lineStrip count=" + std::to_string(points.length()) + " 2d=" + flag(draw2D),
                  pointsOf(points), draw2D));
    return MS::kSuccess;
}

void MUIDrawManager::point(const MPoint& point) {
    warnIfClosed("point");
    host::ui::recordDraw(
        shapeCall(Kind::Point, "point " + host::ui::pointText(point), {point}, false));
}

void MUIDrawManager::point2d(const MPoint& point) {
    warnIfClosed("point2d");
    host::ui::recordDraw(
        shapeCall(Kind::Point, "point2d " + host::ui::point2dText(point), {point}, true));
}

void MUIDrawManager::circle(const MPoint& center, const MVector& normal, double radius,
                            bool filled) {
    warnIfClosed("circle");
    DrawCall call = shapeCall(
        Kind::Circle,
        "circle center=" + host::ui::pointText(center) + " normal=" + host::ui::vectorText(normal) +
            " radius=" + host::ui::numberText(radius) + " filled=" + flag(filled),
        {center}, false);
    call.normal = normal;
    call.number = radius;
    call.filled = filled;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::circle2d(const MPoint& center, double radius, bool filled) {
    warnIfClosed("circle2d");
    DrawCall call = shapeCall(Kind::Circle,
                              "circle2d center=" + host::ui::point2dText(center) + " radius=" +
                                  host::ui::numberText(radius) + " filled=" + flag(filled),
                              {center}, true);
    call.number = radius;
    call.filled = filled;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::rect2d(const MPoint& center, const MVector& up, double scaleX, double scaleY,
                            bool filled) {
    warnIfClosed("rect2d");
    DrawCall call = shapeCall(Kind::Rect,
                              "rect2d center=" + host::ui::point2dText(center) +
                                  " up=" + host::ui::vectorText(up) + " scale=(" +
                                  host::ui::numberText(scaleX) + ", " +
                                  host::ui::numberText(scaleY) + ") filled=" + flag(filled),
                              {center}, true);
    call.normal = up;
    call.number = scaleX;
    call.number2 = scaleY;
    call.filled = filled;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::sphere(const MPoint& center, double radius, bool filled) {
    warnIfClosed("sphere");
    DrawCall call = shapeCall(Kind::Sphere,
                              "sphere center=" + host::ui::pointText(center) + " radius=" +
                                  host::ui::numberText(radius) + " filled=" + flag(filled),
                              {center}, false);
    call.number = radius;
    call.filled = filled;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::text(const MPoint& position, const MString& text, TextAlignment alignment,
                          const int*, const MColor*, bool) {
    recordText(position, text, alignment, false);
}

void MUIDrawManager::text2d(const MPoint& position, const MString& text, TextAlignment alignment,
                            const int*, const MColor*, bool) {
    recordText(position, text, alignment, true);
}

void MUIDrawManager::recordText(const MPoint& position, const MString& text,
                                TextAlignment alignment, bool screenSpace) {
    warnIfClosed(screenSpace ? "text2d" : "text");
    DrawCall call = shapeCall(Kind::Text,
                              std::string(screenSpace ? "text2d" : "text") +
                                  " position=" + placeText(position, screenSpace) + " \"" +
                                  text.asChar() + "\" alignment=" + std::to_string(alignment),
                              {position}, screenSpace);
    call.label = text.asChar();
    call.value = alignment;
    host::ui::recordDraw(std::move(call));
}

void MUIDrawManager::warnIfClosed(const char* call) const {
    if (open_) return;
    host::report(host::JournalKind::Warning, std::string("MUIDrawManager::") + call +
                                                 " called outside beginDrawable/endDrawable.");
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
