// MFnMesh: creation, copies, counts, points, normals and topology.
#include <maya/MFnMesh.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "MeshSupport.h"
#include "host/Scene.h"

using host::FnAccess;
using host::geometry::PolyMesh;
using host::geometry::Vec3;
using host::scene::MeshNode;
using host::scene::report;

namespace {

template <class PointArray>
std::vector<Vec3> pointsOf(const PointArray& array) {
    std::vector<Vec3> points(array.length());
    for (unsigned int i = 0; i < array.length(); ++i) points[i] = host::scene::toVec3(array[i]);
    return points;
}

std::vector<int> intsOf(const MIntArray& array) {
    return std::vector<int>(array.begin(), array.end());
}

// Builds the mesh store; false when the arrays do not describe a mesh.
template <class PointArray>
bool buildMesh(int numVertices, int numPolygons, const PointArray& vertexArray,
               const MIntArray& counts, const MIntArray& connects, PolyMesh& mesh) {
    if (numVertices < 0 || numPolygons < 0 ||
        vertexArray.length() != static_cast<unsigned int>(numVertices) ||
        counts.length() != static_cast<unsigned int>(numPolygons)) {
        return false;
    }
    try {
        mesh = PolyMesh(pointsOf(vertexArray), intsOf(counts), intsOf(connects));
    } catch (const std::invalid_argument&) {
        return false;
    }
    return true;
}

// Puts a new mesh shape under `parentOrOwner`, or under a new transform when that is null.
// Returns what create and copy return (the new transform, or the shape under a given parent)
// and sets `shape` to the shape's handle; a null object when the parent is not a transform.
MObject placeShape(std::shared_ptr<MeshNode> node, const MObject& parentOrOwner, MObject& shape) {
    auto& scene = host::scene::Scene::get();
    if (parentOrOwner.isNull()) {
        auto transform =
            std::make_shared<host::scene::TransformNode>(scene.numberedName("polySurface"));
        auto& parent = scene.add(transform, nullptr);
        shape = scene.add(std::move(node), &parent).handle();
        return parent.handle();
    }
    auto* parent =
        dynamic_cast<host::scene::TransformNode*>(host::scene::liveNodeOf(parentOrOwner));
    if (!parent) return MObject();
    shape = scene.add(std::move(node), parent).handle();
    return shape;
}

template <class PointArray>
MObject createMesh(MFnMesh& fn, int numVertices, int numPolygons, const PointArray& vertexArray,
                   const MIntArray& counts, const MIntArray& connects, const MObject& parentOrOwner,
                   MStatus* status) {
    PolyMesh mesh;
    if (!buildMesh(numVertices, numPolygons, vertexArray, counts, connects, mesh)) {
        report(status, MS::kInvalidParameter);
        return MObject();
    }
    auto& scene = host::scene::Scene::get();
    auto node = std::make_shared<MeshNode>(scene.numberedName("polySurfaceShape"), std::move(mesh));
    MObject shape;
    MObject result = placeShape(std::move(node), parentOrOwner, shape);
    if (result.isNull()) {
        report(status, MS::kInvalidParameter);
        return result;
    }
    report(status, fn.setObject(shape));
    return result;
}

void assignPoint(MPoint& target, const Vec3& p) {
    target = MPoint(p.x, p.y, p.z);
}

void assignPoint(MFloatPoint& target, const Vec3& p) {
    target = MFloatPoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

// Whole-array reads and writes run at the speed of memory: the branches on the space and on
// homogeneous points are taken once per block of points, not per point.

double& wholeArraySeconds() {
    static double seconds = 0.0;
    return seconds;
}

// Adds the time until it goes out of scope to wholeArraySeconds.
class WholeArrayTimer {
public:
    WholeArrayTimer() : start_(std::chrono::steady_clock::now()) {}
    ~WholeArrayTimer() {
        wholeArraySeconds() +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    WholeArrayTimer(const WholeArrayTimer&) = delete;
    WholeArrayTimer& operator=(const WholeArrayTimer&) = delete;

private:
    std::chrono::steady_clock::time_point start_;
};

template <class PointArray>
MStatus readPoints(const MFnMesh& fn, PointArray& array, MSpace::Space space) {
    const WholeArrayTimer timer;
    const MeshNode* mesh = host::scene::meshOf(fn);
    host::scene::SpaceMaps maps;
    if (!mesh || !host::scene::spaceMapsOf(fn, space, maps)) return MS::kInvalidParameter;
    const std::vector<Vec3>& points = mesh->mesh.points();
    const unsigned int count = static_cast<unsigned int>(points.size());
    array.setLength(count);
    if (count == 0) return MS::kSuccess;
    auto* target = &array[0];
    const host::scene::Affine& toSpace = maps.toSpace;
    if (toSpace.isIdentity()) {
        for (unsigned int i = 0; i < count; ++i) assignPoint(target[i], points[i]);
    } else {
        for (unsigned int i = 0; i < count; ++i) {
            assignPoint(target[i], toSpace.affinePoint(points[i]));
        }
    }
    return MS::kSuccess;
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Whether a block of API points, mapped by `map` (for each point p: map(p.x, p.y, p.z) as a
// Vec3), gives exactly the current positions: one branch-free pass over both.
template <class Point, class Map>
bool sameBlock(const Point* points, const Vec3* current, int count, Map map) {
    std::uint64_t difference = 0;
    bool cartesian = true;
    for (int i = 0; i < count; ++i) {
        const Vec3 p = map(points[i]);
        difference |= (bitsOf(p.x) ^ bitsOf(current[i].x)) | (bitsOf(p.y) ^ bitsOf(current[i].y)) |
                      (bitsOf(p.z) ^ bitsOf(current[i].z));
        cartesian &= points[i].w == 1;
    }
    return cartesian && difference == 0;
}

template <class PointArray>
MStatus writePoints(MFnMesh& fn, const PointArray& array, MSpace::Space space) {
    const WholeArrayTimer timer;
    MeshNode* mesh = host::scene::meshOf(fn);
    host::scene::SpaceMaps maps;
    if (!mesh || !host::scene::spaceMapsOf(fn, space, maps)) return MS::kInvalidParameter;
    if (array.length() != static_cast<unsigned int>(mesh->mesh.vertexCount())) {
        return MS::kInvalidParameter;
    }
    if (array.length() == 0) return MS::kSuccess;
    const auto* source = &array[0];
    const host::scene::Affine& toObject = maps.toObject;
    using Point = std::decay_t<decltype(*source)>;
    const auto same = [](const Point& p) { return Vec3{p.x, p.y, p.z}; };
    const auto mapped = [&toObject](const Point& p) {
        return toObject.affinePoint({p.x, p.y, p.z});
    };
    mesh->mesh.rewritePointBlocks(static_cast<int>(array.length()), [&](int start, int end,
                                                                       const Vec3* current,
                                                                       Vec3* block) {
        const Point* in = source + start;
        const int count = end - start;
        const bool identity = toObject.isIdentity();
        if (identity ? sameBlock(in, current, count, same)
                     : sameBlock(in, current, count, mapped)) {
            return false;
        }
        for (int i = 0; i < count; ++i) block[i] = toObject.point(host::scene::toVec3(in[i]));
        return true;
    });
    return MS::kSuccess;
}

MVector toMVector(const Vec3& v) {
    return MVector(v.x, v.y, v.z);
}

// A normal in object space taken to `space`, unit length.
MVector normalIn(const host::scene::SpaceMaps& maps, const Vec3& normal) {
    return toMVector(host::geometry::normalized(maps.normalToSpace.vector(normal)));
}

}  // namespace

MFnMesh::MFnMesh() = default;

MFnMesh::MFnMesh(MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnMesh::MFnMesh(const MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnMesh::MFnMesh(const MDagPath& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnMesh::~MFnMesh() = default;

MFn::Type MFnMesh::type() const {
    return MFn::kMesh;
}

const char* MFnMesh::className() {
    return "MFnMesh";
}

MObject MFnMesh::create(int numVertices, int numPolygons, const MFloatPointArray& vertexArray,
                        const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                        MObject parentOrOwner, MStatus* ReturnStatus) {
    return createMesh(*this, numVertices, numPolygons, vertexArray, polygonCounts, polygonConnects,
                      parentOrOwner, ReturnStatus);
}

MObject MFnMesh::create(int numVertices, int numPolygons, const MPointArray& vertexArray,
                        const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                        MObject parentOrOwner, MStatus* ReturnStatus) {
    return createMesh(*this, numVertices, numPolygons, vertexArray, polygonCounts, polygonConnects,
                      parentOrOwner, ReturnStatus);
}

MObject MFnMesh::copy(const MObject& source, MObject parentOrOwner, MStatus* ReturnStatus) {
    const MeshNode* original = host::scene::liveMeshOf(source);
    if (!original) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    auto& scene = host::scene::Scene::get();
    auto node =
        std::static_pointer_cast<MeshNode>(original->clone(scene.numberedName("polySurfaceShape")));
    node->intermediateObject = false;
    MObject shape;
    MObject result = placeShape(std::move(node), parentOrOwner, shape);
    if (result.isNull()) {
        report(ReturnStatus, MS::kInvalidParameter);
        return result;
    }
    report(ReturnStatus, setObject(shape));
    return result;
}

int MFnMesh::numVertices(MStatus* ReturnStatus) const {
    const MeshNode* mesh = host::scene::meshOf(*this, ReturnStatus);
    return mesh ? mesh->mesh.vertexCount() : 0;
}

int MFnMesh::numEdges(MStatus* ReturnStatus) const {
    const MeshNode* mesh = host::scene::meshOf(*this, ReturnStatus);
    return mesh ? mesh->mesh.edgeCount() : 0;
}

int MFnMesh::numPolygons(MStatus* ReturnStatus) const {
    const MeshNode* mesh = host::scene::meshOf(*this, ReturnStatus);
    return mesh ? mesh->mesh.faceCount() : 0;
}

int MFnMesh::numFaceVertices(MStatus* ReturnStatus) const {
    const MeshNode* mesh = host::scene::meshOf(*this, ReturnStatus);
    return mesh ? mesh->mesh.cornerCount() : 0;
}

MStatus MFnMesh::getPoints(MFloatPointArray& vertexArray, MSpace::Space space) const {
    return readPoints(*this, vertexArray, space);
}

MStatus MFnMesh::getPoints(MPointArray& vertexArray, MSpace::Space space) const {
    return readPoints(*this, vertexArray, space);
}

MStatus MFnMesh::setPoints(MFloatPointArray& vertexArray, MSpace::Space space) {
    return writePoints(*this, vertexArray, space);
}

MStatus MFnMesh::setPoints(MPointArray& vertexArray, MSpace::Space space) {
    return writePoints(*this, vertexArray, space);
}

MStatus MFnMesh::setPoint(int vertexId, const MPoint& pos, MSpace::Space space) {
    MeshNode* mesh = host::scene::meshOf(*this);
    host::scene::SpaceMaps maps;
    if (!mesh || !host::scene::spaceMapsOf(*this, space, maps)) return MS::kInvalidParameter;
    const Vec3 objectPoint = maps.toObject.point(host::scene::toVec3(pos));
    return mesh->mesh.setPoint(vertexId, objectPoint) ? MS::kSuccess : MS::kInvalidParameter;
}

MStatus MFnMesh::getPoint(int vertexId, MPoint& pos, MSpace::Space space) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    host::scene::SpaceMaps maps;
    if (!mesh || !host::scene::spaceMapsOf(*this, space, maps)) return MS::kInvalidParameter;
    if (vertexId < 0 || vertexId >= mesh->mesh.vertexCount()) return MS::kInvalidParameter;
    const Vec3 p = maps.toSpace.point(mesh->mesh.point(vertexId));
    pos = MPoint(p.x, p.y, p.z);
    return MS::kSuccess;
}

MStatus MFnMesh::getVertexNormals(bool angleWeighted, MFloatVectorArray& normals,
                                  MSpace::Space space) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    host::scene::SpaceMaps maps;
    if (!mesh || !host::scene::spaceMapsOf(*this, space, maps)) return MS::kInvalidParameter;
    const std::vector<Vec3>& source = mesh->mesh.vertexNormals(angleWeighted);
    normals.setLength(static_cast<unsigned int>(source.size()));
    for (size_t i = 0; i < source.size(); ++i) {
        const MVector n = normalIn(maps, source[i]);
        normals[static_cast<unsigned int>(i)] = MFloatVector(n);
    }
    return MS::kSuccess;
}

MStatus MFnMesh::getVertexNormal(int vertexId, bool angleWeighted, MVector& normal,
                                 MSpace::Space space) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    host::scene::SpaceMaps maps;
    if (!mesh || !host::scene::spaceMapsOf(*this, space, maps)) return MS::kInvalidParameter;
    if (vertexId < 0 || vertexId >= mesh->mesh.vertexCount()) return MS::kInvalidParameter;
    normal = normalIn(maps, mesh->mesh.vertexNormal(vertexId, angleWeighted));
    return MS::kSuccess;
}

MStatus MFnMesh::getVertexNormal(int vertexId, MVector& normal, MSpace::Space space) const {
    return getVertexNormal(vertexId, false, normal, space);
}

MStatus MFnMesh::getPolygonNormal(int polygonId, MVector& normal, MSpace::Space space) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    host::scene::SpaceMaps maps;
    if (!mesh || !host::scene::spaceMapsOf(*this, space, maps)) return MS::kInvalidParameter;
    if (polygonId < 0 || polygonId >= mesh->mesh.faceCount()) return MS::kInvalidParameter;
    normal = normalIn(maps, mesh->mesh.faceNormal(polygonId));
    return MS::kSuccess;
}

MStatus MFnMesh::getPolygonVertices(int polygonId, MIntArray& vertexList) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh || polygonId < 0 || polygonId >= mesh->mesh.faceCount()) {
        return MS::kInvalidParameter;
    }
    vertexList.clear();
    for (int vertex : mesh->mesh.faceVertices(polygonId)) vertexList.append(vertex);
    return MS::kSuccess;
}

int MFnMesh::polygonVertexCount(int polygonId, MStatus* ReturnStatus) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh || polygonId < 0 || polygonId >= mesh->mesh.faceCount()) {
        report(ReturnStatus, MS::kInvalidParameter);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    return mesh->mesh.faceCounts()[static_cast<size_t>(polygonId)];
}

MStatus MFnMesh::getEdgeVertices(int edgeId, int2& vertexList) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh || edgeId < 0 || edgeId >= mesh->mesh.edgeCount()) return MS::kInvalidParameter;
    const std::array<int, 2> ends = mesh->mesh.edgeVertices(edgeId);
    vertexList[0] = ends[0];
    vertexList[1] = ends[1];
    return MS::kSuccess;
}

MStatus MFnMesh::getVertices(MIntArray& vertexCount, MIntArray& vertexList) const {
    const MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh) return MS::kInvalidParameter;
    const std::vector<int>& counts = mesh->mesh.faceCounts();
    const std::vector<int>& connects = mesh->mesh.faceConnects();
    vertexCount = MIntArray(counts.data(), static_cast<unsigned int>(counts.size()));
    vertexList = MIntArray(connects.data(), static_cast<unsigned int>(connects.size()));
    return MS::kSuccess;
}

MStatus MFnMesh::updateSurface() {
    return host::scene::meshOf(*this) ? MS::kSuccess : MS::kInvalidParameter;
}

namespace host {

double wholeArrayPointSeconds() {
    return wholeArraySeconds();
}

}  // namespace host
