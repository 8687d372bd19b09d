// Feedback during a stroke and before it: the brush outline in both viewport families, also
// where the pointer hovers with no button held, the middle-button adjustment of size, smoothing
// and strength with its heads-up message and slider, and the plane heads-up display.
#include <maya/MFloatArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVector.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MItDag.h>
#include <maya/MPlug.h>
#include <maya/MTransformationMatrix.h>
#include <maya/MUIDrawManager.h>

#if defined(__APPLE__)
#include <OpenGL/gl.h>
#else
#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>
#endif

#include <algorithm>
#include <cmath>

#include "TORVELBrushContext.h"
#include "TORVELBrushHost.h"
#include "TORVELBrushMath.h"

namespace {

// The near clip distance of the view's camera; 0 when the view has none.
double cameraNearClip(M3dView& view) {
    MDagPath camera;
    if (!view.getCamera(camera)) return 0.0;
    MStatus status;
    MFnCamera cameraFn(camera, &status);
    if (!status) return 0.0;
    double clip = 0.0;
    cameraFn.findPlug("nearClipPlane", false).getValue(clip);
    return clip;
}

// The nearest crossing of the view ray with the meshes the view shows; false when it misses
// them all.
bool nearestShownMesh(const MPoint& source, const MVector& direction, MDagPath& nearest) {
    float nearestParam = 0.0f;
    bool found = false;
    for (MItDag dag(MItDag::kDepthFirst, MFn::kMesh); !dag.isDone(); dag.next()) {
        MDagPath path;
        dag.getPath(path);
        if (MFnDagNode(path).isIntermediateObject() || !path.isVisible()) continue;
        MFnMesh mesh(path);
        MFloatPoint hit;
        float param = 0.0f;
        const bool crosses = mesh.closestIntersection(
            MFloatPoint(source), MFloatVector(direction), nullptr, nullptr, true, MSpace::kWorld,
            1000000.0f, false, nullptr, hit, &param, nullptr, nullptr, nullptr, nullptr, 1e-6f);
        if (crosses && (!found || param < nearestParam)) {
            nearest = path;
            nearestParam = param;
            found = true;
        }
    }
    return found;
}

}  // namespace

bool TORVELBrushContext::outlineCircle(const MEvent& event, MPoint& centre, MVector& normal,
                                       double& radius) const {
    const MEvent::MouseButtonType button = event.mouseButton();
    const bool modifier = !event.isModifierNone();
    if (button == MEvent::kLeftMouse && drawBrush) {
        centre = modifier ? hitPoints[0] : dragRaySource + dragRayDirection * hitDistance;
        normal = modifier ? rayDirection : dragRayDirection;
        radius = size;
        return true;
    }
    if (button == MEvent::kMiddleMouse) {
        centre = adjustCenter;
        normal = adjustNormal;
        radius = modifier ? size : adjustValue;
        return true;
    }
    return false;
}

void TORVELBrushContext::drawOutline(MEvent event) {
    MPoint centre;
    MVector normal;
    double radius = 0.0;
    const bool circle = outlineCircle(event, centre, normal, radius);
    drawLegacyOutline(view, circle ? &centre : nullptr, radius);
}

// The XOR bracket of the legacy view, with the circle when `centre` is given.
void TORVELBrushContext::drawLegacyOutline(M3dView& target, const MPoint* centre, double radius) {
    MMatrix modelView;
    target.modelViewMatrix(modelView);
    MTransformationMatrix rotationOnly(modelView);
    rotationOnly.setTranslation(MVector(0.0, 0.0, 0.0), MSpace::kWorld);
    const double unitScale[3] = {1.0, 1.0, 1.0};
    rotationOnly.setScale(unitScale, MSpace::kWorld);
    const MMatrix viewRotation = rotationOnly.asMatrix();

    target.beginXorDrawing(false, true, static_cast<float>(lineWidth), M3dView::kStippleNone,
                           MColor(1.0f, 1.0f, 1.0f, 1.0f));
    if (centre) drawCircle(*centre, radius, viewRotation);
    target.endXorDrawing();
}

void TORVELBrushContext::drawCircle(MPoint centre, double radius, MMatrix viewRotation) {
    const MMatrix toView = viewRotation.inverse();
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < 360; k += 2) {
        const double angle = static_cast<float>(k) * 0.017453292f;
        const MPoint local =
            MPoint(std::cos(angle) * radius, std::sin(angle) * radius, 0.0, 1.0) * toView;
        glVertex3f(static_cast<float>(local.x + centre.x), static_cast<float>(local.y + centre.y),
                   static_cast<float>(local.z + centre.z));
    }
    glEnd();
}

// Opens the outline's drawable in the brush colour (gamma corrected) and line width.
void TORVELBrushContext::beginOutlineDrawable(MHWRender::MUIDrawManager& drawManager) const {
    drawManager.beginDrawable(MHWRender::MUIDrawManager::kAutomatic, 0);
    drawManager.setColor(MColor(std::pow(color.r, 0.454f), std::pow(color.g, 0.454f),
                                std::pow(color.b, 0.454f), 1.0f));
    drawManager.setLineWidth(static_cast<float>(lineWidth));
}

void TORVELBrushContext::drawOutline(MEvent event, MHWRender::MUIDrawManager& drawManager) {
    beginOutlineDrawable(drawManager);
    MPoint centre;
    MVector normal;
    double radius = 0.0;
    if (outlineCircle(event, centre, normal, radius)) {
        drawManager.circle(centre, normal, radius, false);
    }
    if (event.mouseButton() == MEvent::kMiddleMouse && !event.isModifierNone()) {
        const MPoint start(pressX, pressY);
        const MPoint end(pressX, pressY + adjustValue * 500.0);
        drawManager.line2d(start, end);
        drawManager.circle2d(end, lineWidth + 3.0, true);
    }
    drawManager.endDrawable();
}

void TORVELBrushContext::drawHoverOutline(const MEvent& event) {
    if (!drawBrush) return;
    M3dView hoverView = M3dView::active3dView();
    hoverView.refresh(false, true);
    MPoint centre;
    MVector normal;
    double radius = 0.0;
    if (hoverCircle(event, hoverView, centre, normal, radius)) {
        drawLegacyOutline(hoverView, &centre, radius);
    }
}

void TORVELBrushContext::drawHoverOutline(const MEvent& event,
                                          MHWRender::MUIDrawManager& drawManager) {
    if (!drawBrush) return;
    M3dView hoverView = M3dView::active3dView();
    MPoint centre;
    MVector normal;
    double radius = 0.0;
    if (!hoverCircle(event, hoverView, centre, normal, radius)) return;
    beginOutlineDrawable(drawManager);
    drawManager.circle(centre, normal, radius, false);
    drawManager.endDrawable();
}

// The circle that a left-button press at the pointer would draw with the modifiers held now:
// the ray's crossing chosen as the press chooses it, and the circle placed as a drag places it.
// Works on copies only, so that nothing of the stroke, the settings or the scene changes.
bool TORVELBrushContext::hoverCircle(const MEvent& event, M3dView& hoverView, MPoint& centre,
                                     MVector& normal, double& radius) {
    short x = 0;
    short y = 0;
    event.getPosition(x, y);
    MPoint source;
    MVector direction;
    if (!hoverView.viewToWorld(x, y, source, direction)) return false;
    MDagPath target;
    if (!hoverTarget(source, direction, target)) return false;

    MFnMesh mesh(target);
    MFloatPointArray crossings;
    MFloatArray params;
    mesh.allIntersections(MFloatPoint(source), MFloatVector(direction), nullptr, nullptr, true,
                          MSpace::kWorld, 1000000.0f, false, nullptr, true, crossings, &params,
                          nullptr, nullptr, nullptr, nullptr, 1e-6f);
    if (crossings.length() == 0) return false;
    const unsigned int used = torvel::usedCrossings(crossings.length(), volume, std::max(depth, 1),
                                                    std::max(depthStart, 1))
                                  .first;
    if (event.isModifierNone()) {
        centre =
            source + direction * (static_cast<double>(params[used]) + cameraNearClip(hoverView));
    } else {
        centre = MPoint(crossings[used]);
    }
    normal = direction;
    radius = size;
    return true;
}

// The mesh a press would sculpt, found without selecting anything: the selected one, or with
// nothing selected the nearest one under the pointer. False for a selection that is no mesh.
bool TORVELBrushContext::hoverTarget(const MPoint& source, const MVector& direction,
                                     MDagPath& path) {
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    if (selection.length() == 0) return nearestShownMesh(source, direction, path);
    selection.getDagPath(0, path);
    MStatus status = path.extendToShape();
    if (!status) status = findShapeBelow(path, status);
    return status && path.hasFn(MFn::kMesh);
}

void TORVELBrushContext::adjustSetting(MEvent event) {
    if (!torvel::undersampledEventDue(adjustEventCount, undersamplingAdjust)) return;
    event.getPosition(mouseX, mouseY);
    const double dx = static_cast<double>(mouseX) - pressX;
    const double dy = static_cast<double>(mouseY) - pressY;
    const torvel::AdjustedSetting setting =
        torvel::adjustedSetting(event.isModifierShift(), event.isModifierControl());
    adjustValue = torvel::adjustedValue(setting, adjustBase(setting), dx, dy, hitDistance);
    adjustmentShown = true;

    MString message("headsUpMessage -horizontalOffset ");
    message += static_cast<int>(static_cast<short>(pressX - viewportCenterX));
    message += " -verticalOffset ";
    message += static_cast<int>(static_cast<short>(pressY - viewportCenterY - 50));
    message += " -time 0.1 \"";
    message += torvel::adjustMessage(setting, adjustValue);
    message += "\"";
    torvel::runScript(message);

    MString slider("if (`columnLayout -exists ");
    slider += "TORVELBrush";
    slider += "`) ";
    slider += "floatSliderGrp -edit -value ";
    slider += adjustValue;
    slider += " ";
    slider += "TORVELBrush";
    slider += torvel::adjustShortLabel(setting);
    slider += ";";
    torvel::runScript(slider);
}

// The setting's value as it stood at the press: settings change only at the release.
double TORVELBrushContext::adjustBase(torvel::AdjustedSetting setting) const {
    switch (setting) {
        case torvel::AdjustedSetting::Size:
            return size;
        case torvel::AdjustedSetting::Smooth:
            return smooth;
        default:
            return strength;
    }
}

void TORVELBrushContext::showPlaneHud(MEvent event, bool show) {
    showPlaneHud(event.mouseButton(), show);
}

void TORVELBrushContext::showPlaneHud(MEvent::MouseButtonType button, bool show) {
    if (type < 0 || type > 2 || button != MEvent::kLeftMouse) return;
    MString command("TORVELBrushCreatePlaneHUD ");
    command += static_cast<unsigned int>(show ? planeAxis : 0);
    torvel::runScript(command);
}
