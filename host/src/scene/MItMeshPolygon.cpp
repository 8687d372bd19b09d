#include <maya/MItMeshPolygon.h>

#include <algorithm>

#include "MeshIteration.h"
#include "MeshSupport.h"

using host::geometry::Vec3;
using host::scene::MeshCursor;
using host::scene::MeshElement;
using host::scene::report;

namespace {

void fillSorted(MIntArray& array, std::vector<int> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    array = MIntArray(values.data(), static_cast<unsigned int>(values.size()));
}

}  // namespace

MItMeshPolygon::MItMeshPolygon(const MObject& polyObject, MStatus* ReturnStatus)
    : cursor_(std::make_unique<MeshCursor>(MeshElement::Polygon)) {
    report(ReturnStatus, cursor_->start(polyObject, MObject()));
}

MItMeshPolygon::MItMeshPolygon(const MDagPath& polyObject, MObject& component,
                               MStatus* ReturnStatus)
    : cursor_(std::make_unique<MeshCursor>(MeshElement::Polygon)) {
    report(ReturnStatus, cursor_->start(polyObject, component));
}

MItMeshPolygon::~MItMeshPolygon() = default;

bool MItMeshPolygon::isDone(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return cursor_->isDone();
}

MStatus MItMeshPolygon::next() {
    cursor_->next();
    return MS::kSuccess;
}

MStatus MItMeshPolygon::reset() {
    cursor_->rewind();
    return MS::kSuccess;
}

MStatus MItMeshPolygon::reset(const MObject& polyObject) {
    return cursor_->start(polyObject, MObject());
}

MStatus MItMeshPolygon::reset(const MDagPath& polyObject, MObject& component) {
    return cursor_->start(polyObject, component);
}

unsigned int MItMeshPolygon::count(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(cursor_->count());
}

unsigned int MItMeshPolygon::index(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(cursor_->current());
}

MStatus MItMeshPolygon::setIndex(int index, int& prevIndex) {
    return cursor_->moveTo(index, prevIndex);
}

MStatus MItMeshPolygon::getVertices(MIntArray& vertices) {
    if (isDone()) return MS::kFailure;
    vertices.clear();
    for (int vertex : cursor_->mesh()->mesh.faceVertices(cursor_->current())) {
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
    return static_cast<unsigned int>(cursor_->mesh()->mesh.faceVertices(cursor_->current())[index]);
}

unsigned int MItMeshPolygon::polygonVertexCount(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(cursor_->mesh()->mesh.faceVertices(cursor_->current()).size());
}

MStatus MItMeshPolygon::getEdges(MIntArray& edges) {
    if (isDone()) return MS::kFailure;
    edges.clear();
    for (int edge : cursor_->mesh()->mesh.faceEdges(cursor_->current())) edges.append(edge);
    return MS::kSuccess;
}

MPoint MItMeshPolygon::point(int index, MSpace::Space space, MStatus* ReturnStatus) {
    host::scene::SpaceMaps maps;
    MStatus status;
    const unsigned int vertex = vertexIndex(index, &status);
    if (!status || !host::scene::spaceMaps(cursor_->path(), space, maps)) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MPoint();
    }
    report(ReturnStatus, MS::kSuccess);
    const Vec3 p = maps.toSpace.point(cursor_->mesh()->mesh.point(static_cast<int>(vertex)));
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
    host::scene::SpaceMaps maps;
    if (cursor_->isDone() || !host::scene::spaceMaps(cursor_->path(), space, maps)) {
        return MS::kFailure;
    }
    const Vec3 n = host::geometry::normalized(
        maps.normalToSpace.vector(cursor_->mesh()->mesh.faceNormal(cursor_->current())));
    normal = MVector(n.x, n.y, n.z);
    return MS::kSuccess;
}

bool MItMeshPolygon::onBoundary(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return false;
    }
    report(ReturnStatus, MS::kSuccess);
    const auto& mesh = cursor_->mesh()->mesh;
    const auto edges = mesh.faceEdges(cursor_->current());
    return std::any_of(edges.begin(), edges.end(),
                       [&mesh](int edge) { return mesh.isBorderEdge(edge); });
}

MStatus MItMeshPolygon::getConnectedVertices(MIntArray& vertexList) {
    if (isDone()) return MS::kFailure;
    const auto& mesh = cursor_->mesh()->mesh;
    const auto own = mesh.faceVertices(cursor_->current());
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
    const auto& mesh = cursor_->mesh()->mesh;
    const int face = cursor_->current();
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
