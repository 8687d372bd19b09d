#include <maya/MItMeshVertex.h>

#include <algorithm>

#include "MeshIteration.h"
#include "MeshSupport.h"

using host::geometry::Vec3;
using host::scene::MeshElement;
using host::scene::MeshNode;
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

MItMeshVertex::MItMeshVertex(MObject& polyObject, MStatus* ReturnStatus) {
    report(ReturnStatus, start(polyObject, MDagPath(), MObject()));
}

MItMeshVertex::MItMeshVertex(const MDagPath& polyObject, MObject& component,
                             MStatus* ReturnStatus) {
    report(ReturnStatus, start(MObject(), polyObject, component));
}

MItMeshVertex::~MItMeshVertex() = default;

MStatus MItMeshVertex::start(const MObject& mesh, const MDagPath& path, const MObject& component) {
    host::scene::IterationTarget target;
    const MStatus status = host::scene::resolveIteration(mesh, mesh.isNull() ? &path : nullptr,
                                                         component, MeshElement::Vertex, target);
    mesh_ = target.mesh;
    path_ = target.path;
    elements_ = std::move(target.elements);
    wholeMesh_ = target.wholeMesh;
    position_ = 0;
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    end_ = !status || !node ? 0
           : wholeMesh_     ? node->mesh.vertexCount()
                            : static_cast<int>(elements_.size());
    return status;
}

int MItMeshVertex::current() const {
    return wholeMesh_ ? position_ : elements_[static_cast<size_t>(position_)];
}

bool MItMeshVertex::isDone(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return position_ >= end_ || !host::scene::liveMeshOf(mesh_);
}

MStatus MItMeshVertex::next() {
    if (position_ < end_) ++position_;
    return MS::kSuccess;
}

MStatus MItMeshVertex::reset() {
    position_ = 0;
    return MS::kSuccess;
}

MStatus MItMeshVertex::reset(MObject& polyObject) {
    return start(polyObject, MDagPath(), MObject());
}

MStatus MItMeshVertex::reset(const MDagPath& polyObject, MObject& component) {
    return start(MObject(), polyObject, component);
}

int MItMeshVertex::count(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return end_;
}

int MItMeshVertex::index(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return -1;
    }
    report(ReturnStatus, MS::kSuccess);
    return current();
}

MPoint MItMeshVertex::position(MSpace::Space space, MStatus* ReturnStatus) {
    host::scene::SpaceMaps maps;
    if (isDone() || !host::scene::spaceMaps(path_, space, maps)) {
        report(ReturnStatus, MS::kFailure);
        return MPoint();
    }
    report(ReturnStatus, MS::kSuccess);
    const Vec3 p = maps.toSpace.point(host::scene::liveMeshOf(mesh_)->mesh.point(current()));
    return MPoint(p.x, p.y, p.z);
}

MStatus MItMeshVertex::setPosition(const MPoint& point, MSpace::Space space) {
    host::scene::SpaceMaps maps;
    if (isDone() || !host::scene::spaceMaps(path_, space, maps)) return MS::kFailure;
    MeshNode* node = host::scene::liveMeshOf(mesh_);
    node->mesh.setPoint(current(), maps.toObject.point(host::scene::toVec3(point)));
    return MS::kSuccess;
}

MStatus MItMeshVertex::setIndex(int index, int& prevIndex) {
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    if (!node || index < 0 || index >= node->mesh.vertexCount()) return MS::kInvalidParameter;
    int position = index;
    if (!wholeMesh_) {
        const auto found = std::lower_bound(elements_.begin(), elements_.end(), index);
        if (found == elements_.end() || *found != index) return MS::kInvalidParameter;
        position = static_cast<int>(found - elements_.begin());
    }
    prevIndex = position_ < end_ ? current() : -1;
    position_ = position;
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedVertices(MIntArray& vertexList) {
    if (isDone()) return MS::kFailure;
    fill(vertexList, host::scene::liveMeshOf(mesh_)->mesh.vertexNeighbours(current()));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedFaces(MIntArray& faceList) {
    if (isDone()) return MS::kFailure;
    fill(faceList, host::scene::liveMeshOf(mesh_)->mesh.vertexFaces(current()));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedEdges(MIntArray& edgeList) {
    if (isDone()) return MS::kFailure;
    fill(edgeList, host::scene::liveMeshOf(mesh_)->mesh.vertexEdges(current()));
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedEdges(int& edgeCount) const {
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    if (!node || position_ >= end_) return MS::kFailure;
    edgeCount = node->mesh.vertexEdges(current()).size();
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedFaces(int& faceCount) const {
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    if (!node || position_ >= end_) return MS::kFailure;
    faceCount = node->mesh.vertexFaces(current()).size();
    return MS::kSuccess;
}

bool MItMeshVertex::onBoundary(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return false;
    }
    report(ReturnStatus, MS::kSuccess);
    return host::scene::liveMeshOf(mesh_)->mesh.isBorderVertex(current());
}

MStatus MItMeshVertex::getNormal(MVector& normal, MSpace::Space space) {
    host::scene::SpaceMaps maps;
    if (isDone() || !host::scene::spaceMaps(path_, space, maps)) return MS::kFailure;
    const Vec3& n = host::scene::liveMeshOf(mesh_)->mesh.vertexNormal(current(), true);
    normal = toMVector(host::geometry::normalized(maps.normalToSpace.vector(n)));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getNormal(MVector& normal, int faceIndex, MSpace::Space space) {
    host::scene::SpaceMaps maps;
    if (isDone() || !host::scene::spaceMaps(path_, space, maps)) return MS::kFailure;
    const auto& mesh = host::scene::liveMeshOf(mesh_)->mesh;
    const auto faces = mesh.vertexFaces(current());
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
