// The deformation of one left-button drag event: the pointer's movement since the press turned
// into new vertex positions by the action of the held keys, with falloff, projections onto the
// press-time surface, the plane and seam locks and the mirror partners.
#include <maya/MFloatPoint.h>
#include <maya/MItMeshVertex.h>
#include <maya/MQuaternion.h>
#include <maya/MTransformationMatrix.h>

#include <memory>

#include "TORVELBrushContext.h"
#include "TORVELBrushHost.h"
#include "TORVELBrushMath.h"

TORVELBrushContext::DragAction TORVELBrushContext::dragAction(const MEvent& event) const {
    const bool shift = event.isModifierShift();
    const bool control = event.isModifierControl();
    if (shift) return control ? DragAction::SmoothTowardsMesh : DragAction::Smooth;
    if (control) {
        switch (type) {
            case 0:
                return DragAction::Slide;
            case 1:
                return DragAction::PushPull;
            case 2:
                return DragAction::Rotate;
            case 3:
                return blendMeshValid ? DragAction::Blend : DragAction::Unchanged;
            case 4:
                return DragAction::Erase;
            default:
                return DragAction::Unchanged;
        }
    }
    return event.isModifierNone() ? DragAction::Grab : DragAction::None;
}

// Incremental actions start from the mesh as the previous event left it; absolute ones start
// again from the press positions.
bool TORVELBrushContext::startsFromMesh(const MEvent& event) const {
    if (event.isModifierShift()) return true;
    return event.isModifierControl() && (type == 1 || type == 3 || type == 4);
}

// True while the mesh pressed on still exists with the vertex count of the press, so that the
// press-time arrays still describe it.
bool TORVELBrushContext::targetIntact() {
    if (meshFn.object().isNull()) return false;
    MStatus status;
    const int count = meshFn.numVertices(&status);
    return status && count == vertexCount &&
           startPoints.length() == static_cast<unsigned int>(vertexCount);
}

void TORVELBrushContext::dragStroke(MEvent event) {
    short x = 0;
    short y = 0;
    event.getPosition(x, y);
    view.viewToWorld(x, y, dragRaySource, dragRayDirection);
    const MVector delta = (dragRaySource - raySource) * 20.0 / nearClip;
    if (!(delta.length() > 0.0)) return;
    if (!targetIntact()) return;

    strokeChanged = true;
    const short offsetX = static_cast<short>(x - mouseX);
    // The working points live in strokePoints, which keeps its storage from event to event.
    if (startsFromMesh(event)) {
        meshFn.getPoints(strokePoints, MSpace::kWorld);
        strokePointsFromStart = false;
    } else {
        resetToStartPoints();
    }
    deformPoints(strokePoints, delta, offsetX, event);
    meshFn.setPoints(strokePoints, MSpace::kWorld);
    view.refresh(true, false);
}

// Makes strokePoints the press positions. After an event that started from them, only the
// vertices that event could move (the stroke's and their partners) differ, so only those are
// copied back; otherwise the whole array is.
void TORVELBrushContext::resetToStartPoints() {
    const unsigned int count = startPoints.length();
    if (!strokePointsFromStart || strokePoints.length() != count) {
        strokePoints = startPoints;
        strokePointsFromStart = true;
        return;
    }
    for (const MIntArray* touched : {&strokeVertices, &symmetryPartners}) {
        for (int vertex : *touched) {
            const unsigned int v = static_cast<unsigned int>(vertex);
            if (vertex >= 0 && v < count) strokePoints[v] = startPoints[v];
        }
    }
}

MPointArray& TORVELBrushContext::deformPoints(MPointArray& points, MVector delta, short offsetX,
                                             MEvent event) {
    const float step = torvel::pullStep(offsetX, lastOffsetX, hitDistance, invertPull);
    lastOffsetX = offsetX;
    toObjectSpace = meshMatrix.inverse();

    MPoint pivotPoint;
    meshFn.getPoint(hitVertices[0], pivotPoint, MSpace::kObject);
    MTransformationMatrix pivotTransform;
    pivotTransform.setTranslation(MVector(pivotPoint), MSpace::kTransform);
    const MMatrix pivot = pivotTransform.asMatrix();
    MItMeshVertex vertexIt(meshPath);
    neighbourIterator = &vertexIt;

    const DragAction action = dragAction(event);
    const VertexStep stepValues{action, delta, offsetX, step, pivot};
    for (unsigned int i = 0; i < strokeVertices.length(); ++i) {
        const int vertex = strokeVertices[i];
        if (vertex < 0) continue;
        int previous = 0;
        vertexIt.setIndex(vertex, previous);
        MPoint& p = points[static_cast<unsigned int>(vertex)];
        p = movedVertex(vertex, strokeWeights[i], points, stepValues);
        // A partner list shorter than the stroke (symmetry switched on after the press) leaves
        // the later vertices without partners.
        if (symmetry && i < symmetryPartners.length() && symmetryPartners[i] != -1) {
            points[static_cast<unsigned int>(symmetryPartners[i])] = mirroredPartner(p);
        }
    }
    neighbourIterator = nullptr;
    return points;
}

// The new world position of one stroke vertex for this event.
MPoint TORVELBrushContext::movedVertex(int vertex, float weight, const MPointArray& points,
                                       const VertexStep& event) {
    const MPoint p = points[static_cast<unsigned int>(vertex)];
    const MPoint oldObject = p * toObjectSpace;
    const double j = torvel::falloff(static_cast<double>(weight), curve);
    switch (event.action) {
        case DragAction::Smooth:
        case DragAction::SmoothTowardsMesh:
            return lockedPosition(smoothedPoint(vertex, p, j, points, event.action), oldObject);
        case DragAction::None:
            return p;
        default:
            return lockedPosition(mainAction(vertex, p, j, event), oldObject);
    }
}

MPoint TORVELBrushContext::lockedPosition(const MPoint& point, const MPoint& oldObject) {
    return applySeamLock(applyPlaneLock(point, oldObject), oldObject);
}

// Grab, slide, push/pull, rotate, blend or erase of one vertex, with slide's projection.
MPoint TORVELBrushContext::mainAction(int vertex, const MPoint& p, double j,
                                      const VertexStep& event) {
    const unsigned int v = static_cast<unsigned int>(vertex);
    switch (event.action) {
        case DragAction::Grab:
            return p + event.delta * grabScale * j;
        case DragAction::Slide:
            return projectedOrSame(p + event.delta * grabScale * j, vertexNormals[v]);
        case DragAction::PushPull: {
            const MFloatVector offset = vertexNormals[v] * (static_cast<float>(strength) *
                                                            event.pullStep) *
                                        static_cast<float>(j);
            return p + MVector(offset);
        }
        case DragAction::Rotate:
            return rotatedPoint(p, j, event);
        case DragAction::Blend:
            return blendedPoint(vertex, p, j);
        case DragAction::Erase:
            // An erase cache emptied during the stroke leaves nothing to erase towards.
            if (cachedPoints.length() != static_cast<unsigned int>(vertexCount)) return p;
            return p + (cachedPoints[v] - p) * j * (strength / 5.0);
        default:
            return p;
    }
}

MPoint TORVELBrushContext::rotatedPoint(const MPoint& p, double j, const VertexStep& event) {
    MVector axis = rayDirection;
    axis.normalize();
    MQuaternion rotation;
    rotation.setAxisAngle(axis, strength * 0.01 * event.offsetX * j);
    const MMatrix toPivot = event.pivot.inverse();
    return p * toObjectSpace * toPivot * rotation.asMatrix() * event.pivot * meshMatrix;
}

// Blends towards the blend mesh's vertex, both compared in their own object space.
MPoint TORVELBrushContext::blendedPoint(int vertex, const MPoint& p, double j) {
    MPoint q = p * toObjectSpace;
    const MPoint& b = blendMeshPoints[static_cast<unsigned int>(vertex)];
    q = q + (b - q) * j * (strength / 5.0);
    return q * meshMatrix;
}

// Smoothing towards the neighbours (or the smooth mesh's local shape), with the relax
// projection back onto the press-time surface.
MPoint TORVELBrushContext::smoothedPoint(int vertex, const MPoint& p, double j,
                                         const MPointArray& points, DragAction action) {
    const MPoint target =
        smoothTarget(vertex, points, action == DragAction::SmoothTowardsMesh);
    const MPoint smoothed = p + (target - p) * j * smooth;
    if (!relax) return smoothed;
    return projectedOrSame(smoothed, vertexNormals[static_cast<unsigned int>(vertex)]);
}

MPoint TORVELBrushContext::projectedOrSame(const MPoint& point, const MFloatVector& direction) {
    MPoint hit;
    return projectOntoReference(point, direction, hit) == MS::kSuccess ? hit : point;
}

// The partner's position: the mirror image of its vertex's new position in object space.
MPoint TORVELBrushContext::mirroredPartner(const MPoint& point) {
    return torvel::mirrored(point * toObjectSpace, symmetryAxis) * meshMatrix;
}

MPoint TORVELBrushContext::smoothTarget(int vertex, const MPointArray& points,
                                        bool towardsSmoothMesh) {
    // Within a drag event the event's iterator serves every vertex.
    std::unique_ptr<MItMeshVertex> ownIterator;
    if (!neighbourIterator) ownIterator.reset(new MItMeshVertex(meshPath));
    MItMeshVertex& vertexIt = neighbourIterator ? *neighbourIterator : *ownIterator;
    int previous = 0;
    vertexIt.setIndex(vertex, previous);
    MIntArray& neighbours = neighbourBuffer;
    vertexIt.getConnectedVertices(neighbours);
    // A vertex without neighbours has nothing to be smoothed towards: it stays.
    if (neighbours.length() == 0) return points[static_cast<unsigned int>(vertex)];
    const MPoint average = averagePoint(neighbours, points);
    if (!towardsSmoothMesh || !smoothMeshValid) return average;

    // The smooth mesh's points are in its own object space: its local shape is laid onto the
    // target in the target's object space, wherever the smooth mesh stands.
    const MPoint smoothAverage = averagePoint(neighbours, smoothMeshPoints);
    const MVector difference = average * toObjectSpace - smoothAverage;
    return (smoothMeshPoints[static_cast<unsigned int>(vertex)] + difference) * meshMatrix;
}

MPoint TORVELBrushContext::averagePoint(const MIntArray& indices, const MPointArray& points) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (unsigned int i = 0; i < indices.length(); ++i) {
        const MPoint& p = points[static_cast<unsigned int>(indices[i])];
        x += p.x;
        y += p.y;
        z += p.z;
    }
    const double count = indices.length();
    return MPoint(x / count, y / count, z / count);
}

MStatus TORVELBrushContext::projectOntoReference(MPoint point, MFloatVector direction,
                                                 MPoint& hit) {
    // Without a reference copy made at this press there is no press-time surface.
    if (!referenceMeshCreated) return MS::kNotFound;
    const MFloatPoint source(point);
    MFloatPoint found;
    int face = -1;
    const bool hitFound = referenceMeshFn.closestIntersection(
        source, direction, nullptr, nullptr, true, MSpace::kWorld, 1000000.0f, true,
        &referenceAccelParams, found, nullptr, &face, nullptr, nullptr, nullptr, 1e-6f);
    const bool atSource = found.x == source.x && found.y == source.y && found.z == source.z &&
                          found.w == source.w;
    if (!hitFound || atSource) return MS::kNotFound;
    hit = MPoint(found);
    return MS::kSuccess;
}

MPoint TORVELBrushContext::applyPlaneLock(MPoint point, MPoint oldObjectPoint) {
    if (planeAxis == 0 || static_cast<unsigned int>(type) > 2u) return point;
    return torvel::lockedToPlane(point * toObjectSpace, oldObjectPoint, planeAxis) * meshMatrix;
}

MPoint TORVELBrushContext::applySeamLock(MPoint point, MPoint oldObjectPoint) {
    if (!symmetry) return point;
    return torvel::lockedToSeam(point * toObjectSpace, oldObjectPoint, symmetryAxis,
                                effectiveTolerance) *
           meshMatrix;
}
