// The target mesh of a press: which mesh is sculpted, its snapshot, its companion meshes, the
// erase cache and the reference copy.
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MItSelectionList.h>
#include <maya/MPlug.h>

#include <new>
#include <vector>

#include "TORVELBrushContext.h"
#include "TORVELBrushHost.h"

namespace {

void appendSelectedVertices(const MSelectionList& selection, MIntArray& ids) {
    for (MItSelectionList it(selection, MFn::kMeshVertComponent); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        it.getDagPath(path, component);
        if (component.isNull()) continue;
        for (MItMeshVertex vertex(path, component); !vertex.isDone(); vertex.next()) {
            ids.append(vertex.index());
        }
    }
}

void appendSelectedEdgeEnds(const MSelectionList& selection, MIntArray& ids) {
    for (MItSelectionList it(selection, MFn::kMeshEdgeComponent); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        it.getDagPath(path, component);
        if (component.isNull()) continue;
        for (MItMeshEdge edge(path, component); !edge.isDone(); edge.next()) {
            ids.append(edge.index(0));
            ids.append(edge.index(1));
        }
    }
}

void appendSelectedFaceVertices(const MSelectionList& selection, MIntArray& ids) {
    for (MItSelectionList it(selection, MFn::kMeshPolygonComponent); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        it.getDagPath(path, component);
        if (component.isNull()) continue;
        for (MItMeshPolygon face(path, component); !face.isDone(); face.next()) {
            MIntArray vertices;
            face.getVertices(vertices);
            for (unsigned int i = 0; i < vertices.length(); ++i) ids.append(vertices[i]);
        }
    }
}

}  // namespace

MIntArray TORVELBrushContext::getSelectedVertices() {
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    MIntArray ids;
    appendSelectedVertices(selection, ids);
    appendSelectedEdgeEnds(selection, ids);
    appendSelectedFaceVertices(selection, ids);

    MFnSingleIndexedComponent distinct;
    distinct.create(MFn::kMeshVertComponent);
    distinct.addElements(ids);
    MIntArray result;
    distinct.getElements(result);
    return result;
}

MStatus TORVELBrushContext::findTargetMesh(MDagPath& path) {
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    if (selection.length() == 0) {
        const MStatus picked = MGlobal::selectFromScreen(mouseX, mouseY, MGlobal::kReplaceList,
                                                         MGlobal::kSurfaceSelectMethod);
        if (picked == MS::kFailure) return MS::kNotFound;
        MGlobal::getActiveSelectionList(selection);
    }
    if (selection.length() == 0) return MS::kNotFound;

    selection.getDagPath(0, path);
    MStatus shapeStatus = path.extendToShape();
    if (selection.length() == 2) {
        MDagPath second;
        selection.getDagPath(1, second);
        shapeStatus = second.extendToShape();
        blendMesh = second.fullPathName();
    }
    if (!shapeStatus) shapeStatus = findShapeBelow(path, shapeStatus);

    if (path.hasFn(MFn::kMesh)) {
        if (shapeStatus) return MS::kSuccess;
        MGlobal::clearSelectionList();
        path = MDagPath();
        return shapeStatus;
    }
    path = MDagPath();
    MGlobal::displayWarning("Only mesh objects are supported.");
    return MS::kNotFound;
}

// Reads the target's points and normals at the press and sets aside the memory the stroke will
// need beyond them: room for the two position arrays of its undo entry, kept until the gesture
// ends, and for one working copy, given back at once for the stroke set-up to take. The room is
// taken from the allocator without being written, so that it costs next to no time. When memory
// cannot be had the press is refused, reported, before anything changed: kInsufficientMemory.
MStatus TORVELBrushContext::readSnapshot() {
    const std::size_t count = static_cast<std::size_t>(vertexCount);
    MStatus status = MS::kSuccess;
    try {
        status = meshFn.getPoints(startPoints, MSpace::kWorld);
        if (status) status = meshFn.getPoints(startObjectPoints, MSpace::kObject);
        if (status) status = meshFn.getVertexNormals(true, vertexNormals, MSpace::kWorld);
        if (status) {
            // Room for all three first, then the undo entry's two are kept.
            strokeReserve.reserve(3 * count * sizeof(MPoint));
            std::vector<unsigned char>().swap(strokeReserve);
            strokeReserve.reserve(2 * count * sizeof(MPoint));
        }
    } catch (const std::bad_alloc&) {
        status = MS::kInsufficientMemory;
    }
    // Other failures of these reads are left to the later steps, as an unread snapshot was.
    if (status != MS::kInsufficientMemory) return MS::kSuccess;
    std::vector<unsigned char>().swap(strokeReserve);
    MString message("Out of memory: a stroke on ");
    message += meshPath.fullPathName();
    message += " needs ";
    message += static_cast<int>(3.0 * count * sizeof(MPoint) / (1024.0 * 1024.0) + 1.0);
    message +=
        " MB more; it was refused. flushUndo or a shorter undo queue (undoInfo -length) "
        "frees memory.";
    MGlobal::displayError(message);
    return status;
}

// Extends `path` to the first shape directly below it that is not an intermediate object;
// returns `status` unchanged when there is none.
MStatus TORVELBrushContext::findShapeBelow(MDagPath& path, MStatus status) {
    unsigned int shapeCount = 0;
    if (!path.numberOfShapesDirectlyBelow(shapeCount)) return status;
    for (unsigned int i = 0; i < shapeCount; ++i) {
        if (!path.extendToShapeDirectlyBelow(i)) continue;
        MFnDagNode shape(path);
        if (!shape.isIntermediateObject()) return MS::kSuccess;
        path.pop();
    }
    return status;
}

MStatus TORVELBrushContext::prepareMesh(MEvent event) {
    meshPath = MDagPath();
    blendMeshValid = false;
    smoothMeshValid = false;
    referenceMeshCreated = false;

    MStatus status = findTargetMesh(meshPath);
    if (!status) {
        TORVEL_REPORT(status);
        return status;
    }
    meshFn.setObject(meshPath);
    meshMatrix = meshPath.inclusiveMatrix();
    // The brush moves vertices in world space and writes them in object space.
    if (!torvel::isInvertible(meshMatrix)) {
        MGlobal::displayError(MString("TORVELBrush: the world matrix of ") +
                              meshPath.fullPathName() +
                              " cannot be inverted (a scale of 0?), so it cannot be sculpted.");
        meshPath = MDagPath();
        return MS::kFailure;
    }
    vertexCount = meshFn.numVertices();
    status = readSnapshot();
    if (!status) {
        meshPath = MDagPath();
        return status;
    }
    toObjectSpace = meshMatrix.inverse();
    effectiveTolerance = tolerance != 0.0 ? tolerance : averageEdgeLength() / 10.0;

    blendMeshValid =
        resolveCompanionMesh(blendMesh, blendMeshPath, blendMeshPoints, blendMeshMatrix);
    smoothMeshValid =
        resolveCompanionMesh(smoothMesh, smoothMeshPath, smoothMeshPoints, smoothMeshMatrix);
    if (!blendMeshValid) blendMeshMatrix = meshMatrix;
    if (!smoothMeshValid) smoothMeshMatrix = meshMatrix;

    if (!(meshPath == cacheMeshPath) || cachedPoints.length() != startPoints.length()) {
        cacheMeshPath = meshPath;
        cachedPoints = startPoints;
    }

    status = createReferenceMesh(event, referenceMeshCreated);
    if (!status) {
        TORVEL_REPORT(status);
        return status;
    }
    if (selectedVertices.length() == 0) {
        MSelectionList target;
        target.add(meshPath);
        MGlobal::setActiveSelectionList(target, MGlobal::kReplaceList);
    }
    return status;
}

// Resolves the companion mesh named by a setting. Its points are kept, in its own object
// space, from the press that first resolved this path with the target's vertex count, so that
// moving the companion's transform later changes nothing; a name that gives no such mesh is
// emptied. Returns whether the mesh is usable at this press.
bool TORVELBrushContext::resolveCompanionMesh(MString& name, MDagPath& path, MPointArray& points,
                                              MMatrix& matrix) {
    MDagPath found;
    MPointArray foundPoints;
    const bool resolved = resolveNamedMesh(name, found, foundPoints, matrix);
    const bool sameCount = foundPoints.length() == startPoints.length();
    if (found == path && sameCount) return resolved;
    if (resolved && sameCount) {
        path = found;
        points = foundPoints;
        return true;
    }
    name = "";
    return false;
}

bool TORVELBrushContext::resolveNamedMesh(MString name, MDagPath& path, MPointArray& points,
                                          MMatrix& matrix) {
    if (name.length() == 0) return false;
    MSelectionList list;
    if (!list.add(name)) return false;
    if (!list.getDagPath(0, path) || !path.isValid()) return false;
    path.extendToShape();
    if (!path.hasFn(MFn::kMesh)) {
        MGlobal::displayWarning(MString("Only mesh objects are supported for .") + name);
        return false;
    }
    MStatus status;
    MFnMesh mesh(path, &status);
    if (!status || !mesh.getPoints(points, MSpace::kObject)) return false;
    matrix = path.inclusiveMatrix();
    return true;
}

double TORVELBrushContext::averageEdgeLength() {
    MFnMesh mesh(meshPath);
    const int edgeCount = mesh.numEdges();
    if (edgeCount <= 0) return 0.0;  // no edges, no estimate: the tolerance becomes 0
    const MMatrix toObject = meshMatrix.inverse();
    MItMeshEdge edges(meshPath);
    double sum = 0.0;
    int samples = 0;
    for (int edge = 0; edge < edgeCount; edge += 5) {
        int previous = 0;
        edges.setIndex(edge, previous);
        const MPoint start = startPoints[edges.index(0)] * toObject;
        const MPoint end = startPoints[edges.index(1)] * toObject;
        sum += start.distanceTo(end);
        ++samples;
    }
    return sum / samples;
}

MStatus TORVELBrushContext::createReferenceMesh(MEvent event, bool& created) {
    created = false;
    if (!event.isModifierControl() && !event.isModifierShift()) return MS::kSuccess;

    MDagPath parent = meshPath;
    parent.pop();
    MStatus status;
    referenceMesh = referenceMeshFn.copy(meshPath.node(), parent.node(), &status);
    if (!status) {
        TORVEL_REPORT(status);
        return status;
    }
    MFnDependencyNode copyNode(referenceMesh);
    MPlug intermediate = copyNode.findPlug("intermediateObject", false);
    intermediate.setValue(true);

    MSelectionList list;
    MDagPath copyPath;
    status = list.add(copyNode.name());
    if (status) status = list.getDagPath(0, copyPath);
    if (status) status = referenceMeshFn.setObject(copyPath);
    if (!status) {
        // A copy that cannot be used must not stay behind in the scene.
        TORVEL_REPORT(status);
        MGlobal::deleteNode(referenceMesh);
        return status;
    }
    referenceAccelParams = MFnMesh::autoUniformGridParams();
    created = true;
    return MS::kSuccess;
}

void TORVELBrushContext::releaseReferenceMesh() {
    std::vector<unsigned char>().swap(strokeReserve);
    if (!referenceMeshCreated) return;
    referenceMeshFn.freeCachedIntersectionAccelerator();
    MGlobal::deleteNode(referenceMesh);
    referenceMeshCreated = false;
}
