#include <maya/MItMeshVertex.h>

#include <algorithm>

#include "MeshIteration.h"
#include "MeshSupport.h"

using host::geometry::Vec3;
using host::scene::MeshCursor;
using host::scene::MeshElement;
using host::scene::report;

namespace {

void fill(MIntArray& array, host::geometry::IndexSpan values) {
    array.clear();
    for (int value : values) array.append(value);
}

MVector toMVector(const Vec3& v) {
    return MVector(v.x, v.y, v.z);
}

}  // namespace

MItMeshVertex::MItMeshVertex(MObject& polyObject, MStatus* ReturnStatus)
    : cursor_(std::make_unique<MeshCursor>(MeshElement::Vertex)) {
    report(ReturnStatus, cursor_->start(polyObject, MObject()));
}

MItMeshVertex::MItMeshVertex(const MDagPath& polyObject, MObject& component, MStatus* ReturnStatus)
    : cursor_(std::make_unique<MeshCursor>(MeshElement::Vertex)) {
    report(ReturnStatus, cursor_->start(polyObject, component));
}

MItMeshVertex::~MItMeshVertex() = default;

bool MItMeshVertex::isDone(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return cursor_->isDone();
}

MStatus MItMeshVertex::next() {
    cursor_->next();
    return MS::kSuccess;
}

MStatus MItMeshVertex::reset() {
    cursor_->rewind();
    return MS::kSuccess;
}

MStatus MItMeshVertex::reset(MObject& polyObject) {
    return cursor_->start(polyObject, MObject());
}

MStatus MItMeshVertex::reset(const MDagPath& polyObject, MObject& component) {
    return cursor_->start(polyObject, component);
}

int MItMeshVertex::count(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return cursor_->count();
}

int MItMeshVertex::index(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return -1;
    }
    report(ReturnStatus, MS::kSuccess);
    return cursor_->current();
}

MPoint MItMeshVertex::position(MSpace::Space space, MStatus* ReturnStatus) {
    host::scene::SpaceMaps maps;
    if (isDone() || !host::scene::spaceMaps(cursor_->path(), space, maps)) {
        report(ReturnStatus, MS::kFailure);
        return MPoint();
    }
    report(ReturnStatus, MS::kSuccess);
    const Vec3 p = maps.toSpace.point(cursor_->mesh()->mesh.point(cursor_->current()));
    return MPoint(p.x, p.y, p.z);
}

MStatus MItMeshVertex::setPosition(const MPoint& point, MSpace::Space space) {
    host::scene::SpaceMaps maps;
    if (isDone() || !host::scene::spaceMaps(cursor_->path(), space, maps)) return MS::kFailure;
    cursor_->mesh()->mesh.setPoint(cursor_->current(),
                                   maps.toObject.point(host::scene::toVec3(point)));
    return MS::kSuccess;
}

MStatus MItMeshVertex::setIndex(int index, int& prevIndex) {
    return cursor_->moveTo(index, prevIndex);
}

MStatus MItMeshVertex::getConnectedVertices(MIntArray& vertexList) {
    if (isDone()) return MS::kFailure;
    fill(vertexList, cursor_->mesh()->mesh.vertexNeighbours(cursor_->current()));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedFaces(MIntArray& faceList) {
    if (isDone()) return MS::kFailure;
    fill(faceList, cursor_->mesh()->mesh.vertexFaces(cursor_->current()));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedEdges(MIntArray& edgeList) {
    if (isDone()) return MS::kFailure;
    fill(edgeList, cursor_->mesh()->mesh.vertexEdges(cursor_->current()));
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedEdges(int& edgeCount) const {
    if (cursor_->isDone()) return MS::kFailure;
    edgeCount = cursor_->mesh()->mesh.vertexEdges(cursor_->current()).size();
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedFaces(int& faceCount) const {
    if (cursor_->isDone()) return MS::kFailure;
    faceCount = cursor_->mesh()->mesh.vertexFaces(cursor_->current()).size();
    return MS::kSuccess;
}

bool MItMeshVertex::onBoundary(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return false;
    }
    report(ReturnStatus, MS::kSuccess);
    return cursor_->mesh()->mesh.isBorderVertex(cursor_->current());
}

MStatus MItMeshVertex::getNormal(MVector& normal, MSpace::Space space) {
    host::scene::SpaceMaps maps;
    if (isDone() || !host::scene::spaceMaps(cursor_->path(), space, maps)) return MS::kFailure;
    const Vec3& n = cursor_->mesh()->mesh.vertexNormal(cursor_->current(), true);
    normal = toMVector(host::geometry::normalized(maps.normalToSpace.vector(n)));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getNormal(MVector& normal, int faceIndex, MSpace::Space space) {
    host::scene::SpaceMaps maps;
    if (isDone() || !host::scene::spaceMaps(cursor_->path(), space, maps)) return MS::kFailure;
    const auto& mesh = cursor_->mesh()->mesh;
    const auto faces = mesh.vertexFaces(cursor_->current());
    if (std::find(faces.begin(), faces.end(), faceIndex) == faces.end()) {
        return MS::kInvalidParameter;
    }
    normal = toMVector(
        host::geometry::normalized(maps.normalToSpace.vector(mesh.faceNormal(faceIndex))));
    return MS::kSuccess;
}

const char* MItMeshVertex::className() {
    return "MItMeshVertex";
}
