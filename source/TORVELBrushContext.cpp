// Life cycle and mouse events of the brush context.
#include "TORVELBrushContext.h"

#include <maya/MCursor.h>
#include <maya/MFrameContext.h>
#include <maya/MUIDrawManager.h>

#include "TORVELBrushHost.h"
#include "TORVELBrushSettings.h"
#include "TORVELBrushTool.h"

namespace {

int optionVarOr(const MString& name, int fallback) {
    if (!MGlobal::optionVarExists(name)) return fallback;
    return MGlobal::optionVarIntValue(name);
}

}  // namespace

TORVELBrushContext::TORVELBrushContext() {
    setTitleString("TORVEL Brush Tool");
    setImage("TORVELBrush.svg", MPxContext::kImage1);
    setCursor(MCursor::crossHairCursor);
    torvel::applyDefaultSettings(*this);
    strokeChanged = false;
}

// A context deleted in the middle of a gesture (by a script the gesture ran) still takes its
// reference copy out of the scene; otherwise it leaves the scene alone.
TORVELBrushContext::~TORVELBrushContext() {
    if (gestureOpen || referenceMeshCreated) closeGesture();
}

void TORVELBrushContext::getClassName(MString& name) const {
    name = "TORVELBrush";
}

void TORVELBrushContext::toolOnSetup(MEvent&) {
    undersamplingAdjust = optionVarOr("TORVELBrushUndersamplingAdjust", 2);
    undersamplingPull = optionVarOr("TORVELBrushUndersamplingPull", 3);
    setHelpString("Grab Brush. Use Shift to smooth and Ctrl to slide/push/pull/erase/blend");
    torvel::runScript(enterToolCommand);
    torvel::runScript(torvel::inViewMessageProcedure(message));
}

void TORVELBrushContext::toolOffCleanup() {
    // Leaving the tool in the middle of a gesture ends it as a release would.
    if (gestureOpen) {
        closeGesture();
        showPlaneHud(pressButton, false);
    }
    torvel::runScript(torvel::inViewMessageProcedure(false));
    torvel::runScript(exitToolCommand);
}

// Runs the press pipeline; a failed press removes the reference copy it may have made. A press
// that arrives while the previous gesture was never released first ends that gesture.
bool TORVELBrushContext::pressSucceeded(MEvent& event) {
    if (gestureOpen) {
        closeGesture();
        showPlaneHud(pressButton, false);
    }
    pressStatus = setupPress(event);
    if (pressStatus == MS::kSuccess) {
        gestureOpen = true;
        pressButton = event.mouseButton();
        showPlaneHud(event, true);
        return true;
    }
    releaseReferenceMesh();
    return false;
}

MStatus TORVELBrushContext::doPress(MEvent& event) {
    if (pressSucceeded(event)) doDrag(event);
    return MS::kSuccess;
}

MStatus TORVELBrushContext::doPress(MEvent& event, MHWRender::MUIDrawManager& drawManager,
                                    const MHWRender::MFrameContext& frameContext) {
    if (pressSucceeded(event)) doDrag(event, drawManager, frameContext);
    return MS::kSuccess;
}

MStatus TORVELBrushContext::doRelease(MEvent& event) {
    return releaseCommon(event);
}

MStatus TORVELBrushContext::doRelease(MEvent& event, MHWRender::MUIDrawManager&,
                                      const MHWRender::MFrameContext&) {
    return releaseCommon(event);
}

MStatus TORVELBrushContext::releaseCommon(MEvent& event) {
    if (pressStatus == MS::kSuccess && gestureOpen) {
        finishStroke(event);
        showPlaneHud(event, false);
    }
    return MS::kSuccess;
}

// Drags count only between a successful press and its release.
bool TORVELBrushContext::dragAllowed() const {
    return pressStatus == MS::kSuccess && gestureOpen;
}

MStatus TORVELBrushContext::doDrag(MEvent& event) {
    if (!dragAllowed()) return MS::kSuccess;
    processDrag(event);
    drawOutline(event);
    return MS::kSuccess;
}

MStatus TORVELBrushContext::doDrag(MEvent& event, MHWRender::MUIDrawManager& drawManager,
                                   const MHWRender::MFrameContext&) {
    if (!dragAllowed()) return MS::kSuccess;
    processDrag(event);
    drawOutline(event, drawManager);
    return MS::kSuccess;
}

// A pointer move only draws: the stroke's state, the mesh and the settings stay as they are.
MStatus TORVELBrushContext::doPtrMoved(MEvent& event) {
    drawHoverOutline(event);
    return MS::kSuccess;
}

MStatus TORVELBrushContext::doPtrMoved(MEvent& event, MHWRender::MUIDrawManager& drawManager,
                                       const MHWRender::MFrameContext&) {
    drawHoverOutline(event, drawManager);
    return MS::kSuccess;
}

MStatus TORVELBrushContext::processDrag(MEvent event) {
    const MEvent::MouseButtonType button = event.mouseButton();
    if (button == MEvent::kLeftMouse) {
        const bool pushPull = event.isModifierControl() && type == 1;
        if (pushPull && !torvel::undersampledEventDue(pullEventCount, undersamplingPull)) {
            return MS::kSuccess;
        }
        // Only a gesture whose press prepared a stroke has vertices of this mesh to move.
        if (strokePrepared) dragStroke(event);
    } else if (button == MEvent::kMiddleMouse) {
        adjustSetting(event);
    }
    return MS::kSuccess;
}

MStatus TORVELBrushContext::setupPress(MEvent event) {
    view = M3dView::active3dView();
    event.getPosition(mouseX, mouseY);
    selectedVertices = getSelectedVertices();
    prepareMesh(event);
    torvel::runScript(torvel::inViewMessageProcedure(message));
    if (meshPath.node().isNull()) return MS::kNotFound;
    MStatus status;
    const MEvent::MouseButtonType button = event.mouseButton(&status);
    if (!status) return MS::kNotFound;

    strokeChanged = false;
    strokePrepared = false;
    strokePointsFromStart = false;
    adjustmentShown = false;
    adjustEventCount = 0;
    pullEventCount = 0;
    lastOffsetX = 0;
    planeAxis = 0;
    unsigned int portX = 0;
    unsigned int portY = 0;
    view.viewport(portX, portY, viewportWidth, viewportHeight);
    viewportCenterX = static_cast<short>(viewportWidth / 2);
    viewportCenterY = static_cast<short>(viewportHeight / 2);
    pressX = mouseX;
    pressY = mouseY;
    adjustValue = 0.0;
    hitVertices.clear();

    status = getBrushHit(event);
    if (status != MS::kNotFound) {
        adjustCenter = hitPoints[0];
        adjustNormal = rayDirection;
        if (button == MEvent::kLeftMouse) {
            startStroke(event);
            strokePrepared = true;
        }
    }
    return status;
}

void TORVELBrushContext::finishStroke(MEvent event) {
    if (meshFn.object().isNull()) return;
    if (event.mouseButton() == MEvent::kMiddleMouse) commitAdjustment(event);
    closeGesture();
}

// Stores the adjusted value into the setting the release's modifiers choose. A middle click
// released before any value was shown changes nothing.
void TORVELBrushContext::commitAdjustment(const MEvent& event) {
    if (!adjustmentShown) return;
    if (event.isModifierNone()) {
        size = adjustValue;
    } else if (event.isModifierControl()) {
        strength = adjustValue;
    } else if (event.isModifierShift()) {
        smooth = adjustValue;
    }
}

// Ends the gesture: frees its accelerators and reference copy and records a stroke that
// changed the mesh.
void TORVELBrushContext::closeGesture() {
    gestureOpen = false;
    view.refresh(false, true);
    meshFn.freeCachedIntersectionAccelerator();
    releaseReferenceMesh();
    if (strokeChanged) recordStroke();
    strokeChanged = false;
}

// Hands the stroke to a new tool command for the undo queue; nothing when the mesh pressed on
// is gone or lost vertices since, as its positions would no longer fit.
void TORVELBrushContext::recordStroke() {
    if (!targetIntact()) return;
    toolCommand = static_cast<TORVELBrushTool*>(newToolCommand());
    if (!toolCommand) return;
    torvel::copySettings(*this, *toolCommand);
    toolCommand->depth = 1;
    toolCommand->meshPath = meshPath;
    toolCommand->oldPoints = startObjectPoints;
    toolCommand->newPoints = strokeObjectPoints;
    toolCommand->finalize();
}
