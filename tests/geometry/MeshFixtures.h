// Small meshes built in code for the geometry tests.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "geometry/PolyMesh.h"

namespace host::geometry::testing {

// A plane of nx by nz unit quads in the XZ plane from the origin, normals +Y. Vertex (i, j) at
// x = i, z = j has id j * (nx + 1) + i; face (i, j) has id j * nx + i.
inline PolyMesh gridPlane(int nx, int nz) {
    std::vector<Vec3> points;
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) points.push_back({double(i), 0.0, double(j)});
    }
    std::vector<int> counts;
    std::vector<int> connects;
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            counts.push_back(4);
            connects.insert(connects.end(), {a, a + nx + 1, a + nx + 2, a + 1});
        }
    }
    return PolyMesh(points, counts, connects);
}

// gridPlane(n, n) fitted to [-1, 1] in x and z, at height 0.1.
inline PolyMesh unitPlane(int n) {
    PolyMesh plane = gridPlane(n, n);
    std::vector<Vec3> points = plane.points();
    for (Vec3& p : points) p = {2.0 * p.x / n - 1.0, 0.1, 2.0 * p.z / n - 1.0};
    plane.setPoints(points);
    return plane;
}

// A cube of edge 2 centred on the origin, outward normals. Vertex id = x + 2y + 4z with each bit
// choosing the -1 or +1 coordinate.
inline PolyMesh cube() {
    std::vector<Vec3> points;
    for (int id = 0; id < 8; ++id) {
        points.push_back({id & 1 ? 1.0 : -1.0, id & 2 ? 1.0 : -1.0, id & 4 ? 1.0 : -1.0});
    }
    return PolyMesh(points, {4, 4, 4, 4, 4, 4},
                    {0, 4, 6, 2, 1, 3, 7, 5, 0, 1, 5, 4, 2, 6, 7, 3, 0, 2, 3, 1, 4, 5, 7, 6});
}

// A closed latitude-longitude sphere: triangle fans at the poles, quads between; each point
// moved randomly by up to jitter times the radius.
inline PolyMesh sphere(int rings, int segments, double radius, double jitter, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wobble(-jitter * radius, jitter * radius);
    const double pi = std::acos(-1.0);
    std::vector<Vec3> points{{0.0, radius, 0.0}};
    for (int r = 1; r < rings; ++r) {
        const double polar = pi * r / rings;
        for (int s = 0; s < segments; ++s) {
            const double azimuth = 2.0 * pi * s / segments;
            points.push_back({radius * std::sin(polar) * std::cos(azimuth) + wobble(random),
                              radius * std::cos(polar) + wobble(random),
                              radius * std::sin(polar) * std::sin(azimuth) + wobble(random)});
        }
    }
    points.push_back({0.0, -radius, 0.0});
    const int south = static_cast<int>(points.size()) - 1;
    auto ringVertex = [&](int r, int s) { return 1 + (r - 1) * segments + s % segments; };
    std::vector<int> counts;
    std::vector<int> connects;
    for (int s = 0; s < segments; ++s) {
        counts.push_back(3);
        connects.insert(connects.end(), {0, ringVertex(1, s + 1), ringVertex(1, s)});
        for (int r = 1; r + 1 < rings; ++r) {
            counts.push_back(4);
            connects.insert(connects.end(), {ringVertex(r, s), ringVertex(r, s + 1),
                                             ringVertex(r + 1, s + 1), ringVertex(r + 1, s)});
        }
        counts.push_back(3);
        connects.insert(connects.end(),
                        {south, ringVertex(rings - 1, s), ringVertex(rings - 1, s + 1)});
    }
    return PolyMesh(points, counts, connects);
}

// Unconnected random triangles and (generally non-planar) quads in the cube [-1, 1]^3, with
// sizes from tiny to half the cube.
inline PolyMesh polygonSoup(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> size(0.01, 0.5);
    std::vector<Vec3> points;
    std::vector<int> counts;
    std::vector<int> connects;
    for (int f = 0; f < count; ++f) {
        const Vec3 centre{unit(random), unit(random), unit(random)};
        const double s = size(random);
        const int n = f % 3 == 0 ? 4 : 3;
        counts.push_back(n);
        for (int k = 0; k < n; ++k) {
            connects.push_back(static_cast<int>(points.size()));
            points.push_back(add(centre, {s * unit(random), s * unit(random), s * unit(random)}));
        }
    }
    return PolyMesh(points, counts, connects);
}

// A mesh with a name, for tables of cases.
struct NamedMesh {
    const char* name;
    PolyMesh mesh;
};

// Shapes for the caches that follow moved vertices, the larger the larger n: a closed sphere
// (faces ordered ring by ring), a soup of scattered polygons and a flat plane.
inline std::vector<NamedMesh> movingMeshes(int n, unsigned seed) {
    std::vector<NamedMesh> meshes;
    meshes.push_back({"sphere", sphere(n, n + 8, 1.0, 0.02, seed)});
    meshes.push_back({"soup", polygonSoup(n * n / 2, seed)});
    meshes.push_back({"flat plane", unitPlane(n)});
    return meshes;
}

// One round of point moves, for the caches that follow moved vertices.
struct MoveRound {
    const char* what;
    double share;    // of the vertices, moved in all
    double reach;    // largest offset along an axis
    int writes;      // whole-array writes the moves are spread over
    bool nonFinite;  // whether the round's single-vertex write puts a vertex at NaN
};

// A single vertex, brush-sized groups in several writes (a vertex may move in more than one),
// a few vertices far outside the mesh's box, a third of the mesh (more than is followed),
// and most of the mesh.
inline const std::vector<MoveRound>& moveRounds() {
    static const std::vector<MoveRound> rounds{
        {"one vertex", 0.0, 0.05, 0, false},
        {"brush-sized groups", 0.04, 0.05, 3, false},
        {"a few far outside the box", 0.01, 30.0, 1, true},
        {"small moves after far ones", 0.03, 0.02, 2, false},
        {"a third of the mesh", 0.33, 0.2, 2, false},
        {"brush-sized groups again", 0.05, 0.3, 4, false},
        {"most of the mesh", 0.9, 0.5, 1, false},
        {"a few after most", 0.02, 0.1, 1, false},
    };
    return rounds;
}

// Moves the mesh's points as the round says, by whole-array writes through setPoints and
// rewritePoints in turn (each moving a run of consecutive ids and scattered vertices), then
// one vertex through setPoint.
inline void applyMoves(PolyMesh& mesh, const MoveRound& round, std::mt19937& random) {
    std::uniform_real_distribution<double> offset(-round.reach, round.reach);
    std::uniform_int_distribution<int> vertex(0, mesh.vertexCount() - 1);
    auto moved = [&](const Vec3& p) {
        return add(p, Vec3{offset(random), offset(random), offset(random)});
    };
    const int perWrite =
        round.writes > 0 ? static_cast<int>(round.share * mesh.vertexCount() / round.writes) : 0;
    for (int write = 0; write < round.writes; ++write) {
        std::vector<Vec3> points = mesh.points();
        const int start = vertex(random);
        for (int k = 0; k < perWrite; ++k) {
            Vec3& p = points[k % 2 == 0 ? (start + k / 2) % points.size() : vertex(random)];
            p = moved(p);
        }
        if (write % 2 == 0) {
            mesh.setPoints(points);
        } else {
            mesh.rewritePoints(mesh.vertexCount(), [&points](int v) { return points[v]; });
        }
    }
    const int single = vertex(random);
    mesh.setPoint(single,
                  round.nonFinite ? Vec3{std::nan(""), 0.0, 0.0} : moved(mesh.point(single)));
}

}  // namespace host::geometry::testing
