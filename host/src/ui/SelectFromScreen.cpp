// Click selection through the active view: the nearest mesh that the view ray through the
// port position crosses, whichever way its faces point.
#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <maya/MVector.h>

#include <vector>

#include "host/Scene.h"

namespace {

// Paths of every mesh shape that can be picked (intermediate objects cannot).
std::vector<MDagPath> pickableMeshes() {
    std::vector<MDagPath> meshes;
    for (const MObject& node : host::sceneNodes()) {
        if (!node.hasFn(MFn::kMesh) || MFnDagNode(node).isIntermediateObject()) continue;
        MDagPath path;
        if (MDagPath::getAPathTo(node, path)) meshes.push_back(path);
    }
    return meshes;
}

// The ray parameter of the nearest crossing of the mesh within maxParam; false on a miss.
bool rayHits(const MDagPath& mesh, const MPoint& source, const MVector& direction, float maxParam,
             float& param) {
    MFnMesh fn(mesh);
    MFloatPoint hitPoint;
    return fn.closestIntersection(MFloatPoint(source), MFloatVector(direction), nullptr, nullptr,
                                  false, MSpace::kWorld, maxParam, false, nullptr, hitPoint, &param,
                                  nullptr, nullptr, nullptr, nullptr);
}

// The shape of the nearest mesh under port position (x, y); false when there is none.
bool nearestMeshAt(short x, short y, MDagPath& nearest) {
    const M3dView view = M3dView::active3dView();
    MPoint source, farPoint;
    MVector direction;
    if (!view.viewToWorld(x, y, source, direction) || !view.viewToWorld(x, y, source, farPoint)) {
        return false;
    }
    float bestParam = static_cast<float>(source.distanceTo(farPoint));
    bool found = false;
    for (const MDagPath& mesh : pickableMeshes()) {
        float param = 0.0f;
        if (rayHits(mesh, source, direction, bestParam, param) && param <= bestParam) {
            bestParam = param;
            nearest = mesh;
            found = true;
        }
    }
    return found;
}

}  // namespace

// Both selection methods pick by surface: the stand-in's view is shaded.
MStatus MGlobal::selectFromScreen(const short& x_pos, const short& y_pos,
                                  ListAdjustment listAdjustment, SelectionMethod) {
    MDagPath shape;
    MSelectionList picked;
    if (nearestMeshAt(x_pos, y_pos, shape)) {
        MDagPath transform(shape);
        transform.pop();
        picked.add(transform);
    } else if (listAdjustment != kReplaceList) {
        return MS::kSuccess;  // nothing to add, toggle or remove
    }
    setActiveSelectionList(picked, listAdjustment);
    return MS::kSuccess;
}

MGlobal::SelectionMethod MGlobal::selectionMethod(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return kSurfaceSelectMethod;
}
