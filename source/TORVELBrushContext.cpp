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

TORVELBrushContext::~TORVELBrushContext() {}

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
    torvel::runScript(torvel::inViewMessageProcedure(false));
    torvel::runScript(exitToolCommand);
}

// Runs the press pipeline; a failed press removes the reference copy it may have made.
bool TORVELBrushContext::pressSucceeded(MEvent& event) {
    pressStatus = setupPress(event);
    if (pressStatus == MS::kSuccess) {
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
    if (pressStatus == MS::kSuccess) {
        finishStroke(event);
        showPlaneHud(event, false);
    }
    return MS::kSuccess;
}

// Dragging does not deform or draw yet: a drag changes nothing.
MStatus TORVELBrushContext::doDrag(MEvent&) {
    return MS::kSuccess;
}

MStatus TORVELBrushContext::doDrag(MEvent&, MHWRender::MUIDrawManager&,
                                   const MHWRender::MFrameContext&) {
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
    event.mouseButton(&status);
    if (!status) return MS::kNotFound;

    strokeChanged = false;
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
    }
    return status;
}

void TORVELBrushContext::finishStroke(MEvent) {
    if (meshFn.object().isNull()) return;
    view.refresh(false, true);
    meshFn.freeCachedIntersectionAccelerator();
    releaseReferenceMesh();
    if (!strokeChanged) return;

    toolCommand = static_cast<TORVELBrushTool*>(newToolCommand());
    torvel::copySettings(*this, *toolCommand);
    toolCommand->depth = 1;
    toolCommand->meshPath = meshPath;
    toolCommand->oldPoints = startPoints;
    toolCommand->newPoints = strokePoints;
    toolCommand->finalize();
}

void TORVELBrushContext::showPlaneHud(MEvent event, bool show) {
    if (type < 0 || type > 2 || event.mouseButton() != MEvent::kLeftMouse) return;
    MString command("TORVELBrushCreatePlaneHUD ");
    command += static_cast<unsigned int>(show ? planeAxis : 0);
    torvel::runScript(command);
}
