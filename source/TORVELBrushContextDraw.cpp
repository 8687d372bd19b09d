// Feedback during a stroke: the brush outline in both viewport families, the middle-button
// adjustment of size, smoothing and strength with its heads-up message and slider, and the
// plane heads-up display.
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

#include <cmath>

#include "TORVELBrushContext.h"
#include "TORVELBrushHost.h"
#include "TORVELBrushMath.h"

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
    MMatrix modelView;
    view.modelViewMatrix(modelView);
    MTransformationMatrix rotationOnly(modelView);
    rotationOnly.setTranslation(MVector(0.0, 0.0, 0.0), MSpace::kWorld);
    const double unitScale[3] = {1.0, 1.0, 1.0};
    rotationOnly.setScale(unitScale, MSpace::kWorld);
    const MMatrix viewRotation = rotationOnly.asMatrix();

    view.beginXorDrawing(false, true, static_cast<float>(lineWidth), M3dView::kStippleNone,
                         MColor(1.0f, 1.0f, 1.0f, 1.0f));
    MPoint centre;
    MVector normal;
    double radius = 0.0;
    if (outlineCircle(event, centre, normal, radius)) drawCircle(centre, radius, viewRotation);
    view.endXorDrawing();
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

void TORVELBrushContext::drawOutline(MEvent event, MHWRender::MUIDrawManager& drawManager) {
    drawManager.beginDrawable(MHWRender::MUIDrawManager::kAutomatic, 0);
    drawManager.setColor(MColor(std::pow(color.r, 0.454f), std::pow(color.g, 0.454f),
                                std::pow(color.b, 0.454f), 1.0f));
    drawManager.setLineWidth(static_cast<float>(lineWidth));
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
