#include "BoundingBoxes.h"

#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>

#include <algorithm>

#include "CommandSupport.h"

namespace host::selection {
namespace {

void collectMeshes(MDagPath& path, bool visibleOnly, std::vector<MDagPath>& meshes) {
    if (visibleOnly && !path.isVisible()) return;
    if (path.hasFn(MFn::kMesh) && !MFnDagNode(path).isIntermediateObject()) meshes.push_back(path);
    const unsigned int children = path.childCount();
    for (unsigned int i = 0; i < children; ++i) {
        path.push(path.child(i));
        collectMeshes(path, visibleOnly, meshes);
        path.pop();
    }
}

// The matrix from the mesh's object space to that of the node `levels` steps above it: the
// product of the local matrices in between (the identity for the mesh itself).
MMatrix matrixUpTo(MDagPath path, unsigned int levels) {
    MMatrix matrix;
    for (unsigned int level = 0; level < levels; ++level) {
        matrix = matrix * MFnDagNode(path).transformationMatrix();
        path.pop();
    }
    return matrix;
}

// Expands the box by the mesh's points (those of `ids`, or all), in world space or in the
// space of the node `levels` above the mesh.
void expandByPoints(Box& box, const MDagPath& mesh, const std::vector<int>* ids, BoxSpace space,
                    unsigned int levels) {
    MPointArray points;
    MFnMesh(mesh).getPoints(points, space == BoxSpace::World ? MSpace::kWorld : MSpace::kObject);
    const bool carried = space == BoxSpace::Object && levels > 0;
    const MMatrix toSpace = carried ? matrixUpTo(mesh, levels) : MMatrix();
    const auto expand = [&](const MPoint& point) { box.expand(carried ? point * toSpace : point); };
    if (!ids) {
        for (const MPoint& point : points) expand(point);
        return;
    }
    for (const int id : *ids) expand(points[static_cast<unsigned int>(id)]);
}

}  // namespace

void Box::expand(const MPoint& point) {
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = MPoint(std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z));
    max = MPoint(std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z));
}

void Box::expand(const Box& other) {
    if (other.empty) return;
    expand(other.min);
    expand(other.max);
}

Box Box::transformed(const MMatrix& matrix) const {
    Box result;
    if (empty) return result;
    for (int corner = 0; corner < 8; ++corner) {
        result.expand(MPoint((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                             (corner & 4) ? max.z : min.z) *
                      matrix);
    }
    return result;
}

std::vector<double> Box::minMax() const {
    if (empty) return std::vector<double>(6, 0.0);
    return {min.x, min.y, min.z, max.x, max.y, max.z};
}

std::vector<MDagPath> meshesAtOrBelow(const MDagPath& path, bool visibleOnly) {
    std::vector<MDagPath> meshes;
    MDagPath walker = path;
    collectMeshes(walker, visibleOnly, meshes);
    return meshes;
}

Box itemBox(const Item& item, BoxSpace space, bool visibleOnly) {
    Box box;
    if (item.kind != Item::Kind::Dag) return box;
    if (!item.component.isNull()) {
        const std::vector<int> ids = vertexIdsOf(item.path, item.component);
        expandByPoints(box, item.path, &ids, space, 0);
        return box;
    }
    for (const MDagPath& mesh : meshesAtOrBelow(item.path, visibleOnly)) {
        expandByPoints(box, mesh, nullptr, space, mesh.length() - item.path.length());
    }
    return box;
}

}  // namespace host::selection
