#include <maya/MItMeshEdge.h>

#include <algorithm>

#include "MeshIteration.h"
#include "MeshSupport.h"

using host::geometry::Vec3;
using host::scene::MeshCursor;
using host::scene::MeshElement;
using host::scene::report;

MItMeshEdge::MItMeshEdge(MObject& polyObject, MStatus* ReturnStatus)
    : MItMeshEdge(polyObject, MObject::kNullObj, ReturnStatus) {}

MItMeshEdge::MItMeshEdge(MObject& polyObject, MObject& component, MStatus* ReturnStatus)
    : cursor_(std::make_unique<MeshCursor>(MeshElement::Edge)) {
    report(ReturnStatus, cursor_->start(polyObject, component));
}

MItMeshEdge::MItMeshEdge(const MDagPath& polyObject, MObject& component, MStatus* ReturnStatus)
    : cursor_(std::make_unique<MeshCursor>(MeshElement::Edge)) {
    report(ReturnStatus, cursor_->start(polyObject, component));
}

MItMeshEdge::~MItMeshEdge() = default;

bool MItMeshEdge::isDone(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return cursor_->isDone();
}

MStatus MItMeshEdge::next() {
    cursor_->next();
    return MS::kSuccess;
}

MStatus MItMeshEdge::reset() {
    cursor_->rewind();
    return MS::kSuccess;
}

MStatus MItMeshEdge::reset(MObject& polyObject, MObject& component) {
    return cursor_->start(polyObject, component);
}

MStatus MItMeshEdge::reset(const MDagPath& polyObject, MObject& component) {
    return cursor_->start(polyObject, component);
}

int MItMeshEdge::count(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return cursor_->count();
}

int MItMeshEdge::index(MStatus* ReturnStatus) const {
    if (cursor_->isDone()) {
        report(ReturnStatus, MS::kFailure);
        return -1;
    }
    report(ReturnStatus, MS::kSuccess);
    return cursor_->current();
}

int MItMeshEdge::index(int index, MStatus* ReturnStatus) {
    if (isDone() || index < 0 || index > 1) {
        report(ReturnStatus, MS::kInvalidParameter);
        return -1;
    }
    report(ReturnStatus, MS::kSuccess);
    return cursor_->mesh()->mesh.edgeVertices(cursor_->current())[static_cast<size_t>(index)];
}

MPoint MItMeshEdge::point(int index, MSpace::Space space, MStatus* ReturnStatus) {
    host::scene::SpaceMaps maps;
    MStatus status;
    const int vertex = this->index(index, &status);
    if (!status || !host::scene::spaceMaps(cursor_->path(), space, maps)) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MPoint();
    }
    report(ReturnStatus, MS::kSuccess);
    const Vec3 p = maps.toSpace.point(cursor_->mesh()->mesh.point(vertex));
    return MPoint(p.x, p.y, p.z);
}

MPoint MItMeshEdge::center(MSpace::Space space, MStatus* ReturnStatus) {
    MStatus status;
    const MPoint start = point(0, space, &status);
    const MPoint end = point(1, space, &status);
    report(ReturnStatus, status);
    return MPoint(0.5 * (start.x + end.x), 0.5 * (start.y + end.y), 0.5 * (start.z + end.z));
}

MStatus MItMeshEdge::getLength(double& length, MSpace::Space space) {
    MStatus status;
    const MPoint start = point(0, space, &status);
    const MPoint end = point(1, space, &status);
    if (status) length = start.distanceTo(end);
    return status;
}

MStatus MItMeshEdge::setIndex(int index, int& prevIndex) {
    return cursor_->moveTo(index, prevIndex);
}

bool MItMeshEdge::onBoundary(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return false;
    }
    report(ReturnStatus, MS::kSuccess);
    return cursor_->mesh()->mesh.isBorderEdge(cursor_->current());
}

int MItMeshEdge::getConnectedFaces(MIntArray& faceList, MStatus* ReturnStatus) const {
    faceList.clear();
    if (cursor_->isDone()) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    for (int face : cursor_->mesh()->mesh.edgeFaces(cursor_->current())) faceList.append(face);
    return static_cast<int>(faceList.length());
}

int MItMeshEdge::getConnectedEdges(MIntArray& edgeList, MStatus* ReturnStatus) const {
    edgeList.clear();
    if (cursor_->isDone()) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    const auto& mesh = cursor_->mesh()->mesh;
    const int edge = cursor_->current();
    std::vector<int> edges;
    for (int end : mesh.edgeVertices(edge)) {
        for (int other : mesh.vertexEdges(end)) {
            if (other != edge) edges.push_back(other);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (int other : edges) edgeList.append(other);
    return static_cast<int>(edgeList.length());
}

const char* MItMeshEdge::className() {
    return "MItMeshEdge";
}
