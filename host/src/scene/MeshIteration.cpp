#include "MeshIteration.h"

#include <algorithm>

#include "Components.h"

namespace host::scene {
namespace {

MFn::Type componentTypeOf(MeshElement kind) {
    switch (kind) {
        case MeshElement::Vertex:
            return MFn::kMeshVertComponent;
        case MeshElement::Edge:
            return MFn::kMeshEdgeComponent;
        default:
            return MFn::kMeshPolygonComponent;
    }
}

// The mesh shape of a path: itself, or the only shape below a transform.
MDagPath meshPathOf(const MDagPath& path) {
    MDagPath shape = path;
    if (!shape.hasFn(MFn::kMesh)) shape.extendToShape();
    return shape;
}

}  // namespace

int elementCount(const geometry::PolyMesh& mesh, MeshElement kind) {
    switch (kind) {
        case MeshElement::Vertex:
            return mesh.vertexCount();
        case MeshElement::Edge:
            return mesh.edgeCount();
        default:
            return mesh.faceCount();
    }
}

MStatus resolveIteration(const MObject& object, const MDagPath* path, const MObject& component,
                         MeshElement kind, IterationTarget& target) {
    target = IterationTarget();
    if (path) {
        target.path = meshPathOf(*path);
        target.mesh = target.path.node();
    } else {
        target.mesh = object;
    }
    const MeshNode* mesh = liveMeshOf(target.mesh);
    if (!mesh) return MS::kInvalidParameter;
    if (component.isNull()) return MS::kSuccess;

    const ComponentData* data = componentOf(component);
    if (!data || data->type != componentTypeOf(kind)) return MS::kInvalidParameter;
    const int count = elementCount(mesh->mesh, kind);
    target.wholeMesh = false;
    for (int id : data->elements) {
        if (id < count) target.elements.push_back(id);
    }
    return MS::kSuccess;
}

MeshCursor::MeshCursor(MeshElement kind) : kind_(kind) {}

MStatus MeshCursor::start(const MObject& mesh, const MObject& component) {
    return begin(mesh, nullptr, component);
}

MStatus MeshCursor::start(const MDagPath& path, const MObject& component) {
    return begin(MObject(), &path, component);
}

MStatus MeshCursor::begin(const MObject& mesh, const MDagPath* path, const MObject& component) {
    const MStatus status = resolveIteration(mesh, path, component, kind_, target_);
    position_ = 0;
    node_ = liveMeshOf(target_.mesh);
    const MeshNode* node = node_;
    end_ = !status || !node    ? 0
           : target_.wholeMesh ? elementCount(node->mesh, kind_)
                               : static_cast<int>(target_.elements.size());
    return status;
}

bool MeshCursor::isDone() const {
    return position_ >= end_ || !mesh();
}

void MeshCursor::next() {
    if (position_ < end_) ++position_;
}

void MeshCursor::rewind() {
    position_ = 0;
}

int MeshCursor::count() const {
    return end_;
}

int MeshCursor::current() const {
    return target_.wholeMesh ? position_ : target_.elements[static_cast<size_t>(position_)];
}

MStatus MeshCursor::moveTo(int id, int& prevId) {
    const MeshNode* node = mesh();
    if (!node || id < 0 || id >= elementCount(node->mesh, kind_)) return MS::kInvalidParameter;
    int position = id;
    if (!target_.wholeMesh) {
        const std::vector<int>& elements = target_.elements;
        const auto found = std::lower_bound(elements.begin(), elements.end(), id);
        if (found == elements.end() || *found != id) return MS::kInvalidParameter;
        position = static_cast<int>(found - elements.begin());
    }
    prevId = position_ < end_ ? current() : -1;
    position_ = position;
    return MS::kSuccess;
}

MeshNode* MeshCursor::mesh() const {
    return node_ && node_->alive ? node_ : nullptr;
}

const MDagPath& MeshCursor::path() const {
    return target_.path;
}

}  // namespace host::scene
