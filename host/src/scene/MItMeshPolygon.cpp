#include <maya/MItMeshPolygon.h>

#include <algorithm>

#include "MeshIteration.h"
#include "MeshSupport.h"

using host::geometry::Vec3;
using host::scene::MeshElement;
using host::scene::MeshNode;
using host::scene::report;

namespace {

void fillSorted(MIntArray& array, std::vector<int> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    array = MIntArray(values.data(), static_cast<unsigned int>(values.size()));
}

}  // namespace

MItMeshPolygon::MItMeshPolygon(const MObject& polyObject, MStatus* ReturnStatus) {
    report(ReturnStatus, start(polyObject, MDagPath(), MObject()));
}

MItMeshPolygon::MItMeshPolygon(const MDagPath& polyObject, MObject& component,
                               MStatus* ReturnStatus) {
    report(ReturnStatus, start(MObject(), polyObject, component));
}

MItMeshPolygon::~MItMeshPolygon() = default;

MStatus MItMeshPolygon::start(const MObject& mesh, const MDagPath& path, const MObject& component) {
    host::scene::IterationTarget target;
    const MStatus status = host::scene::resolveIteration(mesh, mesh.isNull() ? &path : nullptr,
                                                         component, MeshElement::Polygon, target);
    mesh_ = target.mesh;
    path_ = target.path;
    elements_ = std::move(target.elements);
    wholeMesh_ = target.wholeMesh;
    position_ = 0;
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    end_ = !status || !node ? 0
           : wholeMesh_     ? node->mesh.faceCount()
                            : static_cast<int>(elements_.size());
    return status;
}

int MItMeshPolygon::current() const {
    return wholeMesh_ ? position_ : elements_[static_cast<size_t>(position_)];
}

bool MItMeshPolygon::isDone(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return position_ >= end_ || !host::scene::liveMeshOf(mesh_);
}

MStatus MItMeshPolygon::next() {
    if (position_ < end_) ++position_;
    return MS::kSuccess;
}

MStatus MItMeshPolygon::reset() {
    position_ = 0;
    return MS::kSuccess;
}

MStatus MItMeshPolygon::reset(const MObject& polyObject) {
    return start(polyObject, MDagPath(), MObject());
}

MStatus MItMeshPolygon::reset(const MDagPath& polyObject, MObject& component) {
    return start(MObject(), polyObject, component);
}

unsigned int MItMeshPolygon::count(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(end_);
}

unsigned int MItMeshPolygon::index(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(current());
}

MStatus MItMeshPolygon::setIndex(int index, int& prevIndex) {
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    if (!node || index < 0 || index >= node->mesh.faceCount()) return MS::kInvalidParameter;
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

MStatus MItMeshPolygon::getVertices(MIntArray& vertices) {
    if (isDone()) return MS::kFailure;
    vertices.clear();
    for (int vertex : host::scene::liveMeshOf(mesh_)->mesh.faceVertices(current())) {
        vertices.append(vertex);
    }
    return MS::kSuccess;
}

unsigned int MItMeshPolygon::vertexIndex(int index, MStatus* ReturnStatus) {
    if (isDone() || index < 0 || index >= static_cast<int>(polygonVertexCount())) {
        report(ReturnStatus, MS::kInvalidParameter);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(
        host::scene::liveMeshOf(mesh_)->mesh.faceVertices(current())[index]);
}

unsigned int MItMeshPolygon::polygonVertexCount(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(
        host::scene::liveMeshOf(mesh_)->mesh.faceVertices(current()).size());
}

MStatus MItMeshPolygon::getEdges(MIntArray& edges) {
    if (isDone()) return MS::kFailure;
    edges.clear();
    for (int edge : host::scene::liveMeshOf(mesh_)->mesh.faceEdges(current())) edges.append(edge);
    return MS::kSuccess;
}

MPoint MItMeshPolygon::point(int index, MSpace::Space space, MStatus* ReturnStatus) {
    host::scene::SpaceMaps maps;
    MStatus status;
    const unsigned int vertex = vertexIndex(index, &status);
    if (!status || !host::scene::spaceMaps(path_, space, maps)) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MPoint();
    }
    report(ReturnStatus, MS::kSuccess);
    const Vec3 p =
        maps.toSpace.point(host::scene::liveMeshOf(mesh_)->mesh.point(static_cast<int>(vertex)));
    return MPoint(p.x, p.y, p.z);
}

MStatus MItMeshPolygon::getPoints(MPointArray& pointArray, MSpace::Space space) {
    MStatus status;
    const unsigned int corners = polygonVertexCount(&status);
    if (!status) return status;
    pointArray.setLength(corners);
    for (unsigned int i = 0; i < corners && status; ++i) {
        pointArray[i] = point(static_cast<int>(i), space, &status);
    }
    return status;
}

MPoint MItMeshPolygon::center(MSpace::Space space, MStatus* ReturnStatus) {
    MPointArray corners;
    const MStatus status = getPoints(corners, space);
    report(ReturnStatus, status);
    if (!status || corners.length() == 0) return MPoint();
    MPoint sum(0.0, 0.0, 0.0);
    for (const MPoint& corner : corners)
        sum = MPoint(sum.x + corner.x, sum.y + corner.y, sum.z + corner.z);
    return sum / static_cast<double>(corners.length());
}

MStatus MItMeshPolygon::getNormal(MVector& normal, MSpace::Space space) const {
    const MeshNode* node = host::scene::liveMeshOf(mesh_);
    host::scene::SpaceMaps maps;
    if (!node || position_ >= end_ || !host::scene::spaceMaps(path_, space, maps)) {
        return MS::kFailure;
    }
    const Vec3 n =
        host::geometry::normalized(maps.normalToSpace.vector(node->mesh.faceNormal(current())));
    normal = MVector(n.x, n.y, n.z);
    return MS::kSuccess;
}

bool MItMeshPolygon::onBoundary(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return false;
    }
    report(ReturnStatus, MS::kSuccess);
    const auto& mesh = host::scene::liveMeshOf(mesh_)->mesh;
    const auto edges = mesh.faceEdges(current());
    return std::any_of(edges.begin(), edges.end(),
                       [&mesh](int edge) { return mesh.isBorderEdge(edge); });
}

MStatus MItMeshPolygon::getConnectedVertices(MIntArray& vertexList) {
    if (isDone()) return MS::kFailure;
    const auto& mesh = host::scene::liveMeshOf(mesh_)->mesh;
    const auto own = mesh.faceVertices(current());
    std::vector<int> around;
    for (int vertex : own) {
        for (int neighbour : mesh.vertexNeighbours(vertex)) {
            if (std::find(own.begin(), own.end(), neighbour) == own.end())
                around.push_back(neighbour);
        }
    }
    fillSorted(vertexList, std::move(around));
    return MS::kSuccess;
}

MStatus MItMeshPolygon::getConnectedFaces(MIntArray& faceList) {
    if (isDone()) return MS::kFailure;
    const auto& mesh = host::scene::liveMeshOf(mesh_)->mesh;
    const int face = current();
    std::vector<int> faces;
    for (int edge : mesh.faceEdges(face)) {
        for (int other : mesh.edgeFaces(edge)) {
            if (other != face) faces.push_back(other);
        }
    }
    fillSorted(faceList, std::move(faces));
    return MS::kSuccess;
}

const char* MItMeshPolygon::className() {
    return "MItMeshPolygon";
}
