#include "MeshIteration.h"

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

}  // namespace host::scene
