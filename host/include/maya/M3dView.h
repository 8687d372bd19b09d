// A 3D view of the host: its port (pixels, origin bottom-left), its camera, the conversions
// between port positions and world rays, refreshes and the legacy XOR drawing. An M3dView is a
// handle: copies refer to the same view and see its current state.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MColor.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MDagPath;
class MMatrix;
class MPoint;
class MVector;

class M3dView {
public:
    enum LineStipplePattern { kStippleNone, kStippleDashed };

    // A handle to no view; its calls fail until a view is assigned to it.
    M3dView();
    ~M3dView();

    // The view that has the focus.
    static M3dView active3dView(MStatus* ReturnStatus = nullptr);
    static unsigned int numberOf3dViews();
    // The view of index `index` (0 .. numberOf3dViews() - 1); kInvalidParameter otherwise.
    static MStatus get3dView(const unsigned int index, M3dView& view);
    // The view of a model panel by name; the stand-in's single view is "modelPanel4".
    static MStatus getM3dViewFromModelPanel(const MString& modelPaneName, M3dView& view);

    // Size of the port in pixels.
    int portWidth(MStatus* ReturnStatus = nullptr);
    int portHeight(MStatus* ReturnStatus = nullptr);
    // The port rectangle in the window: (0, 0, width, height).
    MStatus viewport(unsigned int& x, unsigned int& y, unsigned int& width,
                     unsigned int& height) const;

    // Legacy XOR drawing of transient outlines between these two calls.
    MStatus beginXorDrawing(bool drawOrthographic = true, bool disableDepthTesting = true,
                            float lineWidth = 1.0f,
                            LineStipplePattern stipplePattern = kStippleNone,
                            const MColor& lineColor = MColor(1, 1, 1));
    MStatus endXorDrawing();

    // The path of the camera shape the view looks through.
    MStatus getCamera(MDagPath& camera);
    // Looks through another camera shape (or a transform with a camera below it).
    MStatus setCamera(MDagPath& camera);

    static MStatus scheduleRefreshAllViews();
    MStatus scheduleRefresh();
    // Redraws this view (or all views); `force` redraws even when nothing changed.
    MStatus refresh(bool all = false, bool force = false);
    MStatus refresh(bool all, bool force, bool offscreen);

    // The world ray through a port position: its point on the near clip plane and its unit
    // direction.
    MStatus viewToWorld(short x_pos, short y_pos, MPoint& worldPt, MVector& worldVector) const;
    // The points where that ray meets the near and the far clip plane.
    MStatus viewToWorld(short x_pos, short y_pos, MPoint& nearClipPt, MPoint& farClipPt) const;
    // The same ray as viewToWorld, carried into an object's space by `localMatrixInverse`
    // (world to object).
    MStatus viewToObjectSpace(short x_pos, short y_pos, const MMatrix& localMatrixInverse,
                              MPoint& oPt, MVector& oVector) const;
    // The port position of a world point (nearest pixel). False when the point lies behind
    // the camera (x and y then unchanged) or outside the port.
    bool worldToView(const MPoint& worldPt, short& x_pos, short& y_pos,
                     MStatus* ReturnStatus = nullptr) const;

    // The camera's projection matrix with OpenGL conventions (eye space looking down -z to
    // clip space), stored for row vectors: clip = eye * projection.
    MStatus projectionMatrix(MMatrix& projectionMatrix) const;
    // The world-to-eye matrix with OpenGL conventions (camera at the origin looking down -z,
    // y up), stored for row vectors: eye = world * modelView.
    MStatus modelViewMatrix(MMatrix& modelViewMatrix) const;

private:
    int index_ = -1;  // the view this handle refers to; -1 for none
};

OPENMAYA_NAMESPACE_CLOSE
