#include <maya/MEvent.h>
#include <maya/MIntArray.h>
#include <maya/MPxContext.h>
#include <maya/MPxToolCommand.h>

#include <algorithm>

#include "Tools.h"
#include "host/Commands.h"

MPxContext::MPxContext() : cursor_(MCursor::defaultCursor) {}

MPxContext::~MPxContext() = default;

void MPxContext::toolOnSetup(MEvent&) {}

void MPxContext::toolOffCleanup() {}

MStatus MPxContext::doPress(MEvent&, MHWRender::MUIDrawManager&, const MHWRender::MFrameContext&) {
    return MS::kSuccess;
}

MStatus MPxContext::doRelease(MEvent&, MHWRender::MUIDrawManager&,
                              const MHWRender::MFrameContext&) {
    return MS::kSuccess;
}

MStatus MPxContext::doDrag(MEvent&, MHWRender::MUIDrawManager&, const MHWRender::MFrameContext&) {
    return MS::kSuccess;
}

MStatus MPxContext::doHold(MEvent&, MHWRender::MUIDrawManager&, const MHWRender::MFrameContext&) {
    return MS::kSuccess;
}

MStatus MPxContext::doPtrMoved(MEvent&, MHWRender::MUIDrawManager&,
                               const MHWRender::MFrameContext&) {
    return MS::kSuccess;
}

MStatus MPxContext::drawFeedback(MHWRender::MUIDrawManager&, const MHWRender::MFrameContext&) {
    return MS::kSuccess;
}

MStatus MPxContext::doPress(MEvent&) {
    return MS::kSuccess;
}

MStatus MPxContext::doRelease(MEvent&) {
    return MS::kSuccess;
}

MStatus MPxContext::doDrag(MEvent&) {
    return MS::kSuccess;
}

MStatus MPxContext::doHold(MEvent&) {
    return MS::kSuccess;
}

MStatus MPxContext::doPtrMoved(MEvent&) {
    return MS::kSuccess;
}

MStatus MPxContext::doEnterRegion(MEvent&) {
    return MS::kSuccess;
}

MStatus MPxContext::doExitRegion(MEvent&) {
    return MS::kSuccess;
}

MStatus MPxContext::helpStateHasChanged(MEvent&) {
    return MS::kSuccess;
}

void MPxContext::deleteAction() {}

void MPxContext::completeAction() {}

void MPxContext::abortAction() {}

MStatus MPxContext::addManipulator(const MObject&) {
    ++manipulatorCount_;
    return MS::kSuccess;
}

MStatus MPxContext::deleteManipulators() {
    manipulatorCount_ = 0;
    return MS::kSuccess;
}

MStatus MPxContext::setImage(const MString& image, ImageIndex index) {
    if (index < kImage1 || index > kImage3) return MS::kInvalidParameter;
    images_[index] = image;
    return MS::kSuccess;
}

MString MPxContext::image(ImageIndex index, MStatus* ReturnStatus) const {
    const bool valid = index >= kImage1 && index <= kImage3;
    if (ReturnStatus) *ReturnStatus = valid ? MS::kSuccess : MS::kInvalidParameter;
    return valid ? images_[index] : MString();
}

bool MPxContext::processNumericalInput(const MDoubleArray&, const MIntArray&, bool) {
    return false;
}

bool MPxContext::feedbackNumericalInput() const {
    return false;
}

MSyntax::MArgType MPxContext::argTypeNumericalInput(unsigned int) const {
    return MSyntax::kNoArg;
}

MString MPxContext::stringClassName() const {
    MString name;
    getClassName(name);
    return name;
}

void MPxContext::getClassName(MString& name) const {
    name.clear();
}

const char* MPxContext::className() {
    return "MPxContext";
}

MStatus MPxContext::setHelpString(const MString& str) {
    help_ = str;
    return MS::kSuccess;
}

MStatus MPxContext::setTitleString(const MString& str) {
    title_ = str;
    return MS::kSuccess;
}

MStatus MPxContext::setCursor(const MCursor& cursor) {
    cursor_ = cursor;
    return MS::kSuccess;
}

MStatus MPxContext::beginMarquee(MEvent& event) {
    event.getPosition(marqueeStartX_, marqueeStartY_);
    marqueeEndX_ = marqueeStartX_;
    marqueeEndY_ = marqueeStartY_;
    return MS::kSuccess;
}

MStatus MPxContext::dragMarquee(MEvent& event) {
    return event.getPosition(marqueeEndX_, marqueeEndY_);
}

MStatus MPxContext::releaseMarquee(MEvent& event, short& top, short& left, short& bottom,
                                   short& right) {
    event.getPosition(marqueeEndX_, marqueeEndY_);
    // Port y grows upwards, so the top edge has the larger y.
    top = std::max(marqueeStartY_, marqueeEndY_);
    bottom = std::min(marqueeStartY_, marqueeEndY_);
    left = std::min(marqueeStartX_, marqueeEndX_);
    right = std::max(marqueeStartX_, marqueeEndX_);
    return MS::kSuccess;
}

MPxToolCommand* MPxContext::newToolCommand() {
    const host::ui::ContextOrigin* origin = host::ui::originOf(*this);
    if (!origin || !origin->toolCommandCreator) return nullptr;
    auto* command = static_cast<MPxToolCommand*>(origin->toolCommandCreator());
    if (!command) return nullptr;
    host::CommandAccess::setOwner(*command, origin->plugin);
    if (origin->toolCommandSyntax) {
        host::CommandAccess::setSyntax(*command, origin->toolCommandSyntax());
    }
    host::adoptPendingCommand(command);
    return command;
}

bool MPxContext::ignoreEntry(const MIntArray& flags, unsigned int entry) {
    return entry >= flags.length() || flags[entry] == 0;
}
