// Selection through the active view. A click picks the nearest mesh that the view ray through
// the port position crosses, whichever way its faces point; a marquee picks every mesh with a
// vertex inside the rectangle.
#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVector.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <maya/MVector.h>

#include <algorithm>
#include <vector>

#include "SceneMeshes.h"

namespace {

// The ray parameter of the nearest crossing of the mesh within maxParam; false on a miss.
bool rayHits(const MDagPath& mesh, const MPoint& source, const MVector& direction, float maxParam,
             float& param) {
    MFnMesh fn(mesh);
    MFloatPoint hitPoint;
    return fn.closestIntersection(MFloatPoint(source), MFloatVector(direction), nullptr, nullptr,
                                  false, MSpace::kWorld, maxParam, false, nullptr, hitPoint, &param,
                                  nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

bool host::ui::meshUnderPointer(short x, short y, MDagPath& nearest) {
    const M3dView view = M3dView::active3dView();
    MPoint source, farPoint;
    MVector direction;
    if (!view.viewToWorld(x, y, source, direction) || !view.viewToWorld(x, y, source, farPoint)) {
        return false;
    }
    float bestParam = static_cast<float>(source.distanceTo(farPoint));
    bool found = false;
    for (const MDagPath& mesh : host::ui::viewedMeshes()) {
        float param = 0.0f;
        if (rayHits(mesh, source, direction, bestParam, param) && param <= bestParam) {
            bestParam = param;
            nearest = mesh;
            found = true;
        }
    }
    return found;
}

namespace {

// A port rectangle, edges included.
struct PortRect {
    short left, bottom, right, top;
    bool contains(short x, short y) const {
        return x >= left && x <= right && y >= bottom && y <= top;
    }
};

// True when one of the mesh's vertices shows inside `rect` in the active view.
bool hasVertexInside(const MDagPath& mesh, const PortRect& rect) {
    M3dView view = M3dView::active3dView();
    MFloatPointArray points;
    MFnMesh(mesh).getPoints(points, MSpace::kWorld);
    for (const MFloatPoint& point : points) {
        short x = 0, y = 0;
        if (view.worldToView(MPoint(point), x, y) && rect.contains(x, y)) return true;
    }
    return false;
}

// Adds the transform above a picked mesh shape.
void addTransformOf(const MDagPath& shape, MSelectionList& picked) {
    MDagPath transform(shape);
    transform.pop();
    picked.add(transform);
}

// Applies what was picked to the active selection; an empty pick only matters when replacing.
MStatus applyPicked(const MSelectionList& picked, MGlobal::ListAdjustment listAdjustment) {
    if (picked.length() == 0 && listAdjustment != MGlobal::kReplaceList) return MS::kSuccess;
    MGlobal::setActiveSelectionList(picked, listAdjustment);
    return MS::kSuccess;
}

}  // namespace

// Both selection methods pick by surface: the stand-in's view is shaded.
MStatus MGlobal::selectFromScreen(const short& x_pos, const short& y_pos,
                                  ListAdjustment listAdjustment, SelectionMethod) {
    MDagPath shape;
    MSelectionList picked;
    if (host::ui::meshUnderPointer(x_pos, y_pos, shape)) addTransformOf(shape, picked);
    return applyPicked(picked, listAdjustment);
}

// The corners may come in any order. Meshes hidden behind others are picked too.
MStatus MGlobal::selectFromScreen(const short& start_x, const short& start_y, const short& end_x,
                                  const short& end_y, ListAdjustment listAdjustment,
                                  SelectionMethod) {
    const PortRect rect{std::min(start_x, end_x), std::min(start_y, end_y),
                        std::max(start_x, end_x), std::max(start_y, end_y)};
    MSelectionList picked;
    for (const MDagPath& mesh : host::ui::viewedMeshes()) {
        if (hasVertexInside(mesh, rect)) addTransformOf(mesh, picked);
    }
    return applyPicked(picked, listAdjustment);
}

MGlobal::SelectionMethod MGlobal::selectionMethod(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return kSurfaceSelectMethod;
}
