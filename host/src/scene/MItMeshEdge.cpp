#include <maya/MItMeshEdge.h>

#include <algorithm>

#include "MeshIteration.h"
#include "MeshSupport.h"

using host::geometry::Vec3;
using host::scene::MeshElement;
using host::scene::MeshNode;
using host::scene::report;

MItMeshEdge::MItMeshEdge(MObject& polyObject, MStatus* ReturnStatus) {
    report(ReturnStatus, start(polyObject, MDagPath(), MObject()));
}

MItMeshEdge::MItMeshEdge(MObject& polyObject, MObject& component, MStatus* ReturnStatus) {
    report(ReturnStatus, start(polyObject, MDagPath(), component));
}

MItMeshEdge::MItMeshEdge(const MDagPath& polyObject, MObject& component, MStatus* ReturnStatus) {
    report(ReturnStatus, start(MObject(), polyObject, component));
}

MItMeshEdge::~MItMeshEdge() = default;

MStatus MItMeshEdge::start(const MObject& mesh, const MDagPath& path, const MObject& component) {
    host::scene::IterationTarget target;
    const MStatus status = host::scene::resolveIteration(mesh, mesh.isNull() ? &path : nullptr,
                                                         component, MeshElement::Edge, target);
    mesh_ = target.mesh;
    path_ = target.path;
    elements_ = std::move(target.elements);
    wholeMesh_ = target.wholeMesh;
    position_ = 0;
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    end_ = !status || !node ? 0
           : wholeMesh_     ? node->mesh.edgeCount()
                            : static_cast<int>(elements_.size());
    return status;
}

int MItMeshEdge::current() const {
    return wholeMesh_ ? position_ : elements_[static_cast<size_t>(position_)];
}

bool MItMeshEdge::isDone(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return position_ >= end_ || !host::scene::liveMeshOf(mesh_);
}

MStatus MItMeshEdge::next() {
    if (position_ < end_) ++position_;
    return MS::kSuccess;
}

MStatus MItMeshEdge::reset() {
    position_ = 0;
    return MS::kSuccess;
}

MStatus MItMeshEdge::reset(MObject& polyObject, MObject& component) {
    return start(polyObject, MDagPath(), component);
}

MStatus MItMeshEdge::reset(const MDagPath& polyObject, MObject& component) {
    return start(MObject(), polyObject, component);
}

int MItMeshEdge::count(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return end_;
}

int MItMeshEdge::index(MStatus* ReturnStatus) const {
    if (position_ >= end_ || !host::scene::liveMeshOf(mesh_)) {
        report(ReturnStatus, MS::kFailure);
        return -1;
    }
    report(ReturnStatus, MS::kSuccess);
    return current();
}

int MItMeshEdge::index(int index, MStatus* ReturnStatus) {
    if (isDone() || index < 0 || index > 1) {
        report(ReturnStatus, MS::kInvalidParameter);
        return -1;
    }
    report(ReturnStatus, MS::kSuccess);
    return host::scene::liveMeshOf(mesh_)->mesh.edgeVertices(current())[static_cast<size_t>(index)];
}

MPoint MItMeshEdge::point(int index, MSpace::Space space, MStatus* ReturnStatus) {
    host::scene::SpaceMaps maps;
    MStatus status;
    const int vertex = this->index(index, &status);
    if (!status || !host::scene::spaceMaps(path_, space, maps)) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MPoint();
    }
    report(ReturnStatus, MS::kSuccess);
    const Vec3 p = maps.toSpace.point(host::scene::liveMeshOf(mesh_)->mesh.point(vertex));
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
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    if (!node || index < 0 || index >= node->mesh.edgeCount()) return MS::kInvalidParameter;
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

bool MItMeshEdge::onBoundary(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return false;
    }
    report(ReturnStatus, MS::kSuccess);
    return host::scene::liveMeshOf(mesh_)->mesh.isBorderEdge(current());
}

int MItMeshEdge::getConnectedFaces(MIntArray& faceList, MStatus* ReturnStatus) const {
    faceList.clear();
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    if (!node || position_ >= end_) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    for (int face : node->mesh.edgeFaces(current())) faceList.append(face);
    return static_cast<int>(faceList.length());
}

int MItMeshEdge::getConnectedEdges(MIntArray& edgeList, MStatus* ReturnStatus) const {
    edgeList.clear();
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    if (!node || position_ >= end_) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    const int edge = current();
    std::vector<int> edges;
    for (int end : node->mesh.edgeVertices(edge)) {
        for (int other : node->mesh.vertexEdges(end)) {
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
