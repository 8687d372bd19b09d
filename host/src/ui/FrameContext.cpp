#include "FrameContext.h"

#include <maya/M3dView.h>

namespace {

// The matrix of a base type (the first of its group of four) turned into the variant asked.
MMatrix variant(const MMatrix& base, int variantIndex) {
    switch (variantIndex) {
        case 1:
            return base.transpose();
        case 2:
            return base.inverse();
        case 3:
            return base.inverse().transpose();
        default:
            return base;
    }
}

}  // namespace

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

MFrameContext::MFrameContext() = default;

MFrameContext::~MFrameContext() = default;

MDagPath MFrameContext::getCurrentCameraPath(MStatus* ReturnStatus) const {
    MDagPath camera;
    MStatus status = M3dView::active3dView().getCamera(camera);
    if (ReturnStatus) *ReturnStatus = status;
    return camera;
}

unsigned int MFrameContext::getDisplayStyle() const {
    return 1;
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE

namespace host::ui {

MMatrix ViewFrameContext::getMatrix(MatrixType mtype, MStatus* ReturnStatus) const {
    M3dView view = M3dView::active3dView();
    MMatrix viewMatrix;
    MMatrix projection;
    MStatus status = view.modelViewMatrix(viewMatrix);
    if (status) status = view.projectionMatrix(projection);
    const int group = static_cast<int>(mtype) / 4;
    MMatrix base;  // world (group 0) is the identity
    if (group == 1 || group == 4) base = viewMatrix;
    if (group == 2) base = projection;
    if (group == 3 || group == 5) base = viewMatrix * projection;
    if (group > 5 || mtype < 0) status = MS::kInvalidParameter;
    if (ReturnStatus) *ReturnStatus = status;
    return status ? variant(base, static_cast<int>(mtype) % 4) : MMatrix();
}

MStatus ViewFrameContext::getViewportDimensions(int& originX, int& originY, int& width,
                                                int& height) const {
    M3dView view = M3dView::active3dView();
    unsigned int x = 0, y = 0, w = 0, h = 0;
    MStatus status = view.viewport(x, y, w, h);
    if (!status) return status;
    originX = static_cast<int>(x);
    originY = static_cast<int>(y);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return MS::kSuccess;
}

}  // namespace host::ui
