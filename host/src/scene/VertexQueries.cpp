// The vertex searches of soft and symmetric selection (host/Scene.h): distances from seed
// vertices and mirror partners, measured in world or object space on a mesh shape.
#include <maya/MDagPath.h>

#include <array>
#include <vector>

#include "SceneGraph.h"
#include "Spaces.h"
#include "geometry/Distances.h"
#include "host/Scene.h"

namespace host {
namespace {

using geometry::Metric;
using geometry::Vec3;

// The metric that measures the object-space points of `path` as the space maps see them.
Metric metricOf(const scene::SpaceMaps& maps) {
    if (maps.toSpace.isIdentity()) return Metric();
    return Metric(std::array<Vec3, 3>{maps.toSpace.vector({1, 0, 0}),
                                      maps.toSpace.vector({0, 1, 0}),
                                      maps.toSpace.vector({0, 0, 1})});
}

// `p` reflected across the plane through the origin normal to `axis`.
Vec3 reflected(Vec3 p, int axis) {
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) *= -1.0;
    return p;
}

}  // namespace

std::vector<VertexDistance> vertexDistances(const MDagPath& mesh, const std::vector<int>& seeds,
                                            double maxDistance, DistanceMeasure measure) {
    const scene::MeshNode* node = scene::liveMeshOf(mesh.node());
    scene::SpaceMaps maps;
    if (!node || !scene::spaceMaps(mesh, MSpace::kWorld, maps)) return {};
    const Metric metric = metricOf(maps);
    const geometry::PolyMesh& polyMesh = node->mesh;
    const std::vector<geometry::VertexDistance> found =
        measure == DistanceMeasure::Surface
            ? geometry::surfaceDistances(polyMesh, polyMesh.points(), seeds, maxDistance, metric)
            : geometry::volumeDistances(polyMesh, seeds, maxDistance, metric);
    std::vector<VertexDistance> result;
    result.reserve(found.size());
    for (const geometry::VertexDistance& each : found)
        result.push_back({each.vertex, each.distance});
    return result;
}

int mirrorVertex(const MDagPath& mesh, int vertex, int axis, MSpace::Space space,
                 double tolerance) {
    const scene::MeshNode* node = scene::liveMeshOf(mesh.node());
    scene::SpaceMaps maps;
    if (!node || !scene::spaceMaps(mesh, space, maps)) return -1;
    const geometry::PolyMesh& polyMesh = node->mesh;
    if (vertex < 0 || vertex >= polyMesh.vertexCount() || axis < 0 || axis > 2) return -1;
    const Vec3 image =
        maps.toObject.point(reflected(maps.toSpace.point(polyMesh.point(vertex)), axis));
    return polyMesh.pointGrid().nearest(image, tolerance, metricOf(maps));
}

}  // namespace host
