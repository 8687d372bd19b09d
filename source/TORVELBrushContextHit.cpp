// The brush hit: the view ray through the press position, the crossings it uses, the pivot
// vertex, the hit faces' weighted vertices, the brush distance and the plane-lock axis.
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVector.h>
#include <maya/MFnCamera.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MPlug.h>

#include <cmath>

#include "TORVELBrushContext.h"
#include "TORVELBrushHost.h"
#include "TORVELBrushMath.h"

MStatus TORVELBrushContext::getBrushHit(MEvent event) {
    event.getPosition(mouseX, mouseY);
    view.viewToWorld(mouseX, mouseY, raySource, rayDirection);
    getNearClip(nearClip);
    planeAxis = getPlaneAxis(rayDirection);

    MFloatPointArray crossings;
    MFloatArray params;
    MIntArray faces;
    meshFn.allIntersections(MFloatPoint(raySource), MFloatVector(rayDirection), nullptr, nullptr,
                            true, MSpace::kWorld, 1000000.0f, false, nullptr, true, crossings,
                            &params, &faces, nullptr, nullptr, nullptr, 1e-6f);
    if (crossings.length() == 0) return MS::kNotFound;

    MItMeshPolygon polygons(meshFn.object());
    hitPoints.clear();
    hitFaceVertices.clear();
    hitFaceVertexCounts.clear();
    hitFaceVertexWeights.clear();
    if (depth < 1) depth = 1;
    if (depthStart < 1) depthStart = 1;

    const torvel::CrossingRange used =
        torvel::usedCrossings(crossings.length(), volume, depth, depthStart);
    hitDistance = static_cast<double>(params[used.first]) + nearClip;
    MStatus result = MS::kNotFound;
    for (unsigned int i = used.first; i < used.last; ++i) {
        addHitFace(polygons, faces[i], crossings[i]);
        result = MS::kSuccess;
        if (symmetry) snapToSeam(hitVertices[hitVertices.length() - 1]);
    }
    grabScale = 0.05 * hitDistance;
    return result;
}

// Records one used crossing: its face's vertices with their distance weights, the vertex
// nearest to the hit (the earlier one in face order on a tie) and the hit point.
void TORVELBrushContext::addHitFace(MItMeshPolygon& polygons, int face,
                                    const MFloatPoint& hitPoint) {
    int previous = 0;
    polygons.setIndex(face, previous);
    MIntArray vertices;
    polygons.getVertices(vertices);
    hitFaceVertexCounts.append(static_cast<int>(vertices.length()));

    const float radius = static_cast<float>(size);
    int nearest = vertices.length() > 0 ? vertices[0] : -1;
    float nearestDistance = 0.0f;
    for (unsigned int k = 0; k < vertices.length(); ++k) {
        MFloatPoint corner;
        corner.setCast(startPoints[vertices[k]]);
        const float distance = corner.distanceTo(hitPoint);
        hitFaceVertices.append(vertices[k]);
        hitFaceVertexWeights.append(torvel::faceVertexWeight(distance, radius));
        if (k == 0 || distance < nearestDistance) {
            nearest = vertices[k];
            nearestDistance = distance;
        }
    }
    hitPoints.append(MPoint(hitPoint));
    hitVertices.append(nearest);
}

// Puts a vertex that lies within the tolerance of the symmetry plane exactly onto it, on the
// mesh (its object-space coordinate on the axis becomes 0, the others keep their bits);
// startPoints keeps the press position. The snap changes the mesh, so the stroke counts as a
// change even when no drag follows, and its new positions are the mesh as it now is.
void TORVELBrushContext::snapToSeam(int vertex) {
    if (symmetryAxis < 0 || symmetryAxis > 2) return;
    MPoint point = startObjectPoints[static_cast<unsigned int>(vertex)];
    double& coordinate = point[static_cast<unsigned int>(symmetryAxis)];
    if (!(effectiveTolerance > std::fabs(coordinate))) return;
    if (coordinate == 0.0) return;
    coordinate = 0.0;
    meshFn.setPoint(vertex, point, MSpace::kObject);
    strokeChanged = true;
    meshFn.getPoints(strokePoints, MSpace::kWorld);
    meshFn.getPoints(strokeObjectPoints, MSpace::kObject);
    strokePointsFromStart = false;
}

MStatus TORVELBrushContext::getNearClip(double& clip) {
    MDagPath camera;
    MStatus status = view.getCamera(camera);
    if (!status) {
        TORVEL_REPORT(status);
        return status;
    }
    MFnCamera cameraFn(camera, &status);
    if (!status) {
        TORVEL_REPORT(status);
        return status;
    }
    MPlug plug = cameraFn.findPlug("nearClipPlane", false);
    plug.getValue(clip);
    return MS::kSuccess;
}

int TORVELBrushContext::getPlaneAxis(MVector direction) {
    if (!usePlane) return 0;
    return torvel::planeAxisFor(direction, planeAngle);
}
