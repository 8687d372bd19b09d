#include "Normals.h"

#include <cmath>

#include "geometry/PolyMesh.h"

namespace host::geometry {
namespace {

// Newell's sum over the corners, taken relative to the first corner so that faces far from the
// origin keep their precision.
Vec3 newellNormal(const PolyMesh& mesh, int face) {
    const IndexSpan v = mesh.faceVertices(face);
    const Vec3& origin = mesh.point(v[0]);
    Vec3 n;
    for (int i = 0; i < v.size(); ++i) {
        const Vec3 a = sub(mesh.point(v[i]), origin);
        const Vec3 b = sub(mesh.point(v[(i + 1) % v.size()]), origin);
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return normalized(n);
}

// The angle between the face's two edges at corner i, in radians (0 for a zero-length edge).
double cornerAngle(const PolyMesh& mesh, const IndexSpan& v, int i) {
    const Vec3& p = mesh.point(v[i]);
    const Vec3 toPrevious = sub(mesh.point(v[(i + v.size() - 1) % v.size()]), p);
    const Vec3 toNext = sub(mesh.point(v[(i + 1) % v.size()]), p);
    return std::atan2(length(cross(toPrevious, toNext)), dot(toPrevious, toNext));
}

}  // namespace

Vec3 faceNormalOf(const PolyMesh& mesh, int face) {
    return newellNormal(mesh, face);
}

double cornerAngleOf(const PolyMesh& mesh, int face, int corner) {
    return cornerAngle(mesh, mesh.faceVertices(face), corner);
}

// The faces around the vertex in ascending order, each corner of the vertex in corner order.
Vec3 vertexNormalOf(const PolyMesh& mesh, const std::vector<Vec3>& faceNormals, int vertex,
                    bool angleWeighted) {
    Vec3 sum;
    for (int f : mesh.vertexFaces(vertex)) {
        if (!angleWeighted) {
            sum = add(sum, faceNormals[f]);
            continue;
        }
        const IndexSpan v = mesh.faceVertices(f);
        for (int i = 0; i < v.size(); ++i) {
            if (v[i] == vertex) sum = add(sum, scale(faceNormals[f], cornerAngle(mesh, v, i)));
        }
    }
    return normalized(sum);
}

std::vector<Vec3> computeFaceNormals(const PolyMesh& mesh) {
    std::vector<Vec3> normals(mesh.faceCount());
    for (int f = 0; f < mesh.faceCount(); ++f) normals[f] = newellNormal(mesh, f);
    return normals;
}

std::vector<Vec3> computeVertexNormals(const PolyMesh& mesh, const std::vector<Vec3>& faceNormals,
                                       bool angleWeighted) {
    std::vector<Vec3> normals(mesh.vertexCount());
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        normals[v] = vertexNormalOf(mesh, faceNormals, v, angleWeighted);
    }
    return normals;
}

}  // namespace host::geometry
