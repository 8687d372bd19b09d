// What the host knows about the frame being drawn in Viewport 2.0: the camera's matrices, the
// viewport rectangle and the camera path. The host owns it; tools receive a const reference.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MMatrix.h>
#include <maya/MStatus.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

namespace MHWRender {

class MFrameContext {
public:
    // Each matrix comes plain, transposed, inverted and as the transposed inverse, in that
    // order. World is the object-to-world matrix (identity outside an object's drawing).
    enum MatrixType {
        kWorldMtx,
        kWorldTransposeMtx,
        kWorldInverseMtx,
        kWorldTranspInverseMtx,
        kViewMtx,
        kViewTransposeMtx,
        kViewInverseMtx,
        kViewTranspInverseMtx,
        kProjectionMtx,
        kProjectionTransposeMtx,
        kProjectionInverseMtx,
        kProjectionTranspInverseMtx,
        kViewProjMtx,
        kViewProjTransposeMtx,
        kViewProjInverseMtx,
        kViewProjTranspInverseMtx,
        kWorldViewMtx,
        kWorldViewTransposeMtx,
        kWorldViewInverseMtx,
        kWorldViewTranspInverseMtx,
        kWorldViewProjMtx,
        kWorldViewProjTransposeMtx,
        kWorldViewProjInverseMtx,
        kWorldViewProjTranspInverseMtx
    };

    virtual ~MFrameContext();

    // The matrix of the given type (row-vector convention, as MMatrix); the identity with
    // kInvalidParameter for an unknown type.
    virtual MMatrix getMatrix(MatrixType mtype, MStatus* ReturnStatus = nullptr) const = 0;
    // The viewport rectangle in pixels.
    virtual MStatus getViewportDimensions(int& originX, int& originY, int& width,
                                          int& height) const = 0;
    // The camera shape the frame is drawn through.
    MDagPath getCurrentCameraPath(MStatus* ReturnStatus = nullptr) const;
    // Display style bits of the viewport; the stand-in draws smooth-shaded (1).
    unsigned int getDisplayStyle() const;

protected:
    MFrameContext();
    MFrameContext(const MFrameContext&) = delete;
    MFrameContext& operator=(const MFrameContext&) = delete;
};

}  // namespace MHWRender

OPENMAYA_NAMESPACE_CLOSE
