// The stand-in's frame context: the active view's camera and port as a Viewport 2.0 frame.
#pragma once

#include <maya/MFrameContext.h>

namespace host::ui {

class ViewFrameContext : public MHWRender::MFrameContext {
public:
    ViewFrameContext() = default;
    // World is the identity (the frame of a tool's drawing, not of an object); view and
    // projection are the active view's, as M3dView gives them.
    MMatrix getMatrix(MatrixType mtype, MStatus* ReturnStatus = nullptr) const override;
    // (0, 0, port width, port height); kFailure without a view camera.
    MStatus getViewportDimensions(int& originX, int& originY, int& width,
                                  int& height) const override;
};

}  // namespace host::ui
