// Normal computations behind PolyMesh's cached normals.
#pragma once

#include <vector>

#include "geometry/Vec3.h"

namespace host::geometry {

class PolyMesh;

// One unit normal per face by Newell's method over the face's points (object space); the zero
// vector for a face without area.
std::vector<Vec3> computeFaceNormals(const PolyMesh& mesh);

// The unit normal of one face, as computeFaceNormals gives it.
Vec3 faceNormalOf(const PolyMesh& mesh, int face);

// The unit normal of one vertex from the given face normals, as computeVertexNormals gives
// it (the same sums in the same order, so the same bits).
Vec3 vertexNormalOf(const PolyMesh& mesh, const std::vector<Vec3>& faceNormals, int vertex,
                    bool angleWeighted);

// The angle between the two edges of a face at its corner `corner` (0 .. n - 1), in radians; 0
// for a zero-length edge. The weight of the face's normal at that corner's vertex.
double cornerAngleOf(const PolyMesh& mesh, int face, int corner);

// One unit normal per vertex: the given face normals of the faces around it, each weighted by
// the face's corner angle at the vertex (angleWeighted) or with weight 1. The zero vector for a
// vertex without faces or whose normals cancel.
std::vector<Vec3> computeVertexNormals(const PolyMesh& mesh, const std::vector<Vec3>& faceNormals,
                                       bool angleWeighted);

}  // namespace host::geometry
