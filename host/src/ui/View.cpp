#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "DrawLog.h"
#include "Format.h"
#include "ViewState.h"
#include "host/Journal.h"

namespace {

const char* const kModelPanelName = "modelPanel4";

std::string flag(bool value) {
    return value ? "1" : "0";
}

MStatus setStatus(MStatus* target, MStatus status) {
    if (target) *target = status;
    return status;
}

short toShort(double pixel) {
    const double rounded = std::floor(pixel + 0.5);
    return static_cast<short>(std::clamp(rounded, double(SHRT_MIN), double(SHRT_MAX)));
}

}  // namespace

M3dView::M3dView() = default;

M3dView::~M3dView() = default;

M3dView M3dView::active3dView(MStatus* ReturnStatus) {
    M3dView view;
    view.index_ = 0;
    setStatus(ReturnStatus, MS::kSuccess);
    return view;
}

unsigned int M3dView::numberOf3dViews() {
    return 1;
}

MStatus M3dView::get3dView(const unsigned int index, M3dView& view) {
    if (index >= numberOf3dViews()) return MS::kInvalidParameter;
    view.index_ = static_cast<int>(index);
    return MS::kSuccess;
}

MStatus M3dView::getM3dViewFromModelPanel(const MString& modelPaneName, M3dView& view) {
    if (modelPaneName != kModelPanelName) return MS::kInvalidParameter;
    view.index_ = 0;
    return MS::kSuccess;
}

int M3dView::portWidth(MStatus* ReturnStatus) {
    if (!setStatus(ReturnStatus, index_ == 0 ? MS::kSuccess : MS::kFailure)) return 0;
    return host::ui::portWidth();
}

int M3dView::portHeight(MStatus* ReturnStatus) {
    if (!setStatus(ReturnStatus, index_ == 0 ? MS::kSuccess : MS::kFailure)) return 0;
    return host::ui::portHeight();
}

MStatus M3dView::viewport(unsigned int& x, unsigned int& y, unsigned int& width,
                          unsigned int& height) const {
    if (index_ != 0) return MS::kFailure;
    x = 0;
    y = 0;
    width = static_cast<unsigned int>(host::ui::portWidth());
    height = static_cast<unsigned int>(host::ui::portHeight());
    return MS::kSuccess;
}

MStatus M3dView::beginXorDrawing(bool drawOrthographic, bool disableDepthTesting, float lineWidth,
                                 LineStipplePattern stipplePattern, const MColor& lineColor) {
    if (index_ != 0) return MS::kFailure;
    host::ui::DrawCall call;
    call.kind = host::ui::DrawCall::Kind::BeginXor;
    call.value = stipplePattern;
    call.number = lineWidth;
    call.color = lineColor;
    call.filled = disableDepthTesting;
    call.screenSpace = drawOrthographic;
    call.text = "beginXorDrawing drawOrthographic=" + flag(drawOrthographic) +
                " disableDepthTesting=" + flag(disableDepthTesting) +
                " lineWidth=" + host::ui::floatText(lineWidth) +
                " stipple=" + std::to_string(stipplePattern) +
                " color=" + host::ui::colorText(lineColor);
    host::ui::recordDraw(std::move(call));
    return MS::kSuccess;
}

MStatus M3dView::endXorDrawing() {
    if (index_ != 0) return MS::kFailure;
    host::ui::DrawCall call;
    call.kind = host::ui::DrawCall::Kind::EndXor;
    call.text = "endXorDrawing";
    host::ui::recordDraw(std::move(call));
    return MS::kSuccess;
}

MStatus M3dView::getCamera(MDagPath& camera) {
    if (index_ != 0) return MS::kFailure;
    const MDagPath current = host::ui::viewCamera();
    if (!current.isValid()) return MS::kFailure;
    camera = current;
    return MS::kSuccess;
}

MStatus M3dView::setCamera(MDagPath& camera) {
    if (index_ != 0) return MS::kFailure;
    MDagPath shape(camera);
    if (!shape.isValid() || !shape.extendToShape() || !shape.hasFn(MFn::kCamera)) {
        return MS::kInvalidParameter;
    }
    host::ui::setViewCamera(shape);
    return MS::kSuccess;
}

MStatus M3dView::scheduleRefreshAllViews() {
    host::record(host::JournalKind::Refresh, "scheduleRefresh all=1");
    return MS::kSuccess;
}

MStatus M3dView::scheduleRefresh() {
    if (index_ != 0) return MS::kFailure;
    host::record(host::JournalKind::Refresh, "scheduleRefresh");
    return MS::kSuccess;
}

MStatus M3dView::refresh(bool all, bool force) {
    if (!all && index_ != 0) return MS::kFailure;
    host::record(host::JournalKind::Refresh, "refresh all=" + flag(all) + " force=" + flag(force));
    return MS::kSuccess;
}

MStatus M3dView::refresh(bool all, bool force, bool offscreen) {
    if (!all && index_ != 0) return MS::kFailure;
    host::record(host::JournalKind::Refresh, "refresh all=" + flag(all) + " force=" + flag(force) +
                                                 " offscreen=" + flag(offscreen));
    return MS::kSuccess;
}

MStatus M3dView::viewToWorld(short x_pos, short y_pos, MPoint& worldPt,
                             MVector& worldVector) const {
    host::ui::ViewFrame frame;
    if (index_ != 0 || !host::ui::currentViewFrame(frame)) return MS::kFailure;
    worldPt = host::ui::nearClipPoint(frame, x_pos, y_pos);
    worldVector = host::ui::pixelDirection(frame, x_pos, y_pos).normal();
    return MS::kSuccess;
}

MStatus M3dView::viewToWorld(short x_pos, short y_pos, MPoint& nearClipPt,
                             MPoint& farClipPt) const {
    host::ui::ViewFrame frame;
    if (index_ != 0 || !host::ui::currentViewFrame(frame)) return MS::kFailure;
    nearClipPt = host::ui::nearClipPoint(frame, x_pos, y_pos);
    farClipPt = host::ui::farClipPoint(frame, x_pos, y_pos);
    return MS::kSuccess;
}

MStatus M3dView::viewToObjectSpace(short x_pos, short y_pos, const MMatrix& localMatrixInverse,
                                   MPoint& oPt, MVector& oVector) const {
    MPoint worldPt;
    MVector worldVector;
    const MStatus status = viewToWorld(x_pos, y_pos, worldPt, worldVector);
    if (!status) return status;
    oPt = worldPt * localMatrixInverse;
    oVector = worldVector * localMatrixInverse;
    return MS::kSuccess;
}

bool M3dView::worldToView(const MPoint& worldPt, short& x_pos, short& y_pos,
                          MStatus* ReturnStatus) const {
    host::ui::ViewFrame frame;
    if (index_ != 0 || !host::ui::currentViewFrame(frame)) {
        setStatus(ReturnStatus, MS::kFailure);
        return false;
    }
    setStatus(ReturnStatus, MS::kSuccess);
    double x = 0.0;
    double y = 0.0;
    if (!host::ui::projectToPort(frame, worldPt, x, y)) return false;
    x_pos = toShort(x);
    y_pos = toShort(y);
    return x_pos >= 0 && x_pos <= frame.width && y_pos >= 0 && y_pos <= frame.height;
}

MStatus M3dView::projectionMatrix(MMatrix& projectionMatrix) const {
    host::ui::ViewFrame frame;
    if (index_ != 0 || !host::ui::currentViewFrame(frame)) return MS::kFailure;
    projectionMatrix = host::ui::projectionMatrix(frame);
    return MS::kSuccess;
}

MStatus M3dView::modelViewMatrix(MMatrix& modelViewMatrix) const {
    host::ui::ViewFrame frame;
    if (index_ != 0 || !host::ui::currentViewFrame(frame)) return MS::kFailure;
    modelViewMatrix = host::ui::modelViewMatrix(frame);
    return MS::kSuccess;
}
