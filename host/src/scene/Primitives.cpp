#include "Primitives.h"

#include <cmath>
#include <map>
#include <utility>

namespace host::scene {
namespace {

void addQuad(MeshArrays& mesh, int a, int b, int c, int d) {
    mesh.counts.push_back(4);
    mesh.connects.insert(mesh.connects.end(), {a, b, c, d});
}

void addTriangle(MeshArrays& mesh, int a, int b, int c) {
    mesh.counts.push_back(3);
    mesh.connects.insert(mesh.connects.end(), {a, b, c});
}

// The grid position (y step, z step) of each row of the cube's ring, which runs around the X
// axis: up the front (+Z), back over the top, down the back, forward under the bottom.
std::vector<std::pair<int, int>> cubeRing(int sy, int sz) {
    std::vector<std::pair<int, int>> rows;
    for (int j = 0; j < sy; ++j) rows.emplace_back(j, sz);
    for (int k = sz; k > 0; --k) rows.emplace_back(sy, k);
    for (int j = sy; j > 0; --j) rows.emplace_back(j, 0);
    for (int k = 0; k < sz; ++k) rows.emplace_back(0, k);
    return rows;
}

// Caps the ring at column `column` (0: -X, sx: +X) with a grid of (sy x sz) quads, adding the
// cap's inner vertices. `outwardPositiveX` chooses the winding.
void addCubeCap(MeshArrays& mesh, const std::map<std::pair<int, int>, int>& ringRows, int sx,
                int column, double x, double dy, double dz, double y0, double z0, int sy, int sz,
                bool outwardPositiveX) {
    std::map<std::pair<int, int>, int> vertex;
    for (const auto& [position, row] : ringRows) vertex[position] = row * (sx + 1) + column;
    for (int j = 1; j < sy; ++j) {
        for (int k = 1; k < sz; ++k) {
            vertex[{j, k}] = static_cast<int>(mesh.points.size());
            mesh.points.push_back({x, y0 + j * dy, z0 + k * dz});
        }
    }
    for (int j = 0; j < sy; ++j) {
        for (int k = 0; k < sz; ++k) {
            const int a = vertex[{j, k}];
            const int b = vertex[{j, k + 1}];
            const int c = vertex[{j + 1, k + 1}];
            const int d = vertex[{j + 1, k}];
            if (outwardPositiveX) {
                addQuad(mesh, a, d, c, b);
            } else {
                addQuad(mesh, a, b, c, d);
            }
        }
    }
}

}  // namespace

double planeVertexCount(int subdivisionsX, int subdivisionsY) {
    return (subdivisionsX + 1.0) * (subdivisionsY + 1.0);
}

// A ring of 2 (sy + sz) vertices at each of the sx + 1 stations along X, and the inner grid of
// each end cap.
double cubeVertexCount(int subdivisionsX, int subdivisionsY, int subdivisionsZ) {
    return (subdivisionsX + 1.0) * 2.0 * (subdivisionsY + static_cast<double>(subdivisionsZ)) +
           2.0 * (subdivisionsY - 1.0) * (subdivisionsZ - 1.0);
}

double sphereVertexCount(int subdivisionsX, int subdivisionsY) {
    return subdivisionsX * (subdivisionsY - 1.0) + 2.0;
}

double cylinderVertexCount(int subdivisionsX, int subdivisionsY, int subdivisionsZ) {
    const double capVertices =
        subdivisionsZ > 0 ? (subdivisionsZ - 1.0) * subdivisionsX + 1.0 : 0.0;
    return (subdivisionsY + 1.0) * subdivisionsX + 2.0 * capVertices;
}

MeshArrays planeArrays(double width, double height, int subdivisionsX, int subdivisionsY) {
    MeshArrays mesh;
    const int columns = subdivisionsX + 1;
    for (int j = 0; j <= subdivisionsY; ++j) {
        for (int i = 0; i <= subdivisionsX; ++i) {
            mesh.points.push_back({-0.5 * width + width * i / subdivisionsX, 0.0,
                                   0.5 * height - height * j / subdivisionsY});
        }
    }
    for (int j = 0; j < subdivisionsY; ++j) {
        for (int i = 0; i < subdivisionsX; ++i) {
            const int v = j * columns + i;
            addQuad(mesh, v, v + 1, v + columns + 1, v + columns);
        }
    }
    return mesh;
}

MeshArrays cubeArrays(double width, double height, double depth, int subdivisionsX,
                      int subdivisionsY, int subdivisionsZ) {
    MeshArrays mesh;
    const int sx = subdivisionsX;
    const double dx = width / sx;
    const double dy = height / subdivisionsY;
    const double dz = depth / subdivisionsZ;
    const double x0 = -0.5 * width;
    const double y0 = -0.5 * height;
    const double z0 = -0.5 * depth;
    const std::vector<std::pair<int, int>> ring = cubeRing(subdivisionsY, subdivisionsZ);
    std::map<std::pair<int, int>, int> ringRows;
    for (size_t r = 0; r < ring.size(); ++r) {
        ringRows[ring[r]] = static_cast<int>(r);
        for (int i = 0; i <= sx; ++i) {
            mesh.points.push_back({x0 + i * dx, y0 + ring[r].first * dy, z0 + ring[r].second * dz});
        }
    }
    const int rows = static_cast<int>(ring.size());
    for (int r = 0; r < rows; ++r) {
        const int next = (r + 1) % rows;
        for (int i = 0; i < sx; ++i) {
            const int a = r * (sx + 1) + i;
            const int d = next * (sx + 1) + i;
            addQuad(mesh, a, a + 1, d + 1, d);
        }
    }
    addCubeCap(mesh, ringRows, sx, sx, x0 + width, dy, dz, y0, z0, subdivisionsY, subdivisionsZ,
               true);
    addCubeCap(mesh, ringRows, sx, 0, x0, dy, dz, y0, z0, subdivisionsY, subdivisionsZ, false);
    return mesh;
}

MeshArrays sphereArrays(double radius, int subdivisionsX, int subdivisionsY) {
    MeshArrays mesh;
    const int around = subdivisionsX;
    const int rings = subdivisionsY - 1;
    for (int j = 0; j < rings; ++j) {
        const double latitude = -M_PI / 2 + M_PI * (j + 1) / subdivisionsY;
        for (int i = 0; i < around; ++i) {
            const double angle = 2.0 * M_PI * (i + 1) / around;
            const double ringRadius = radius * std::cos(latitude);
            mesh.points.push_back({ringRadius * std::cos(angle), radius * std::sin(latitude),
                                   -ringRadius * std::sin(angle)});
        }
    }
    const int bottom = static_cast<int>(mesh.points.size());
    mesh.points.push_back({0.0, -radius, 0.0});
    mesh.points.push_back({0.0, radius, 0.0});
    const int top = bottom + 1;
    const auto at = [around](int ring, int i) { return ring * around + i % around; };
    for (int j = 0; j + 1 < rings; ++j) {
        for (int i = 0; i < around; ++i)
            addQuad(mesh, at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i));
    }
    for (int i = 0; i < around; ++i) addTriangle(mesh, bottom, at(0, i + 1), at(0, i));
    for (int i = 0; i < around; ++i) addTriangle(mesh, at(rings - 1, i), at(rings - 1, i + 1), top);
    return mesh;
}

namespace {

// Adds a ring of `count` vertices of radius `radius` at height `y`; returns its first vertex.
int addRing(MeshArrays& mesh, int count, double radius, double y) {
    const int first = static_cast<int>(mesh.points.size());
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * i / count;
        mesh.points.push_back({radius * std::cos(angle), y, -radius * std::sin(angle)});
    }
    return first;
}

// The faces of a cap on the side ring starting at `edge`, through its inner rings (first
// vertices in `inner`, outer first) to `centre`; `up` chooses the top cap's winding.
void addCylinderCap(MeshArrays& mesh, int around, int edge, const std::vector<int>& inner,
                    int centre, bool up) {
    const auto at = [around](int ring, int i) { return ring + i % around; };
    int outer = edge;
    for (const int ring : inner) {
        for (int i = 0; i < around; ++i) {
            if (up) {
                addQuad(mesh, at(outer, i), at(outer, i + 1), at(ring, i + 1), at(ring, i));
            } else {
                addQuad(mesh, at(outer, i), at(ring, i), at(ring, i + 1), at(outer, i + 1));
            }
        }
        outer = ring;
    }
    for (int i = 0; i < around; ++i) {
        if (up) {
            addTriangle(mesh, at(outer, i), at(outer, i + 1), centre);
        } else {
            addTriangle(mesh, centre, at(outer, i + 1), at(outer, i));
        }
    }
}

// A cap of one polygon over the side ring starting at `edge`.
void addFlatCap(MeshArrays& mesh, int around, int edge, bool up) {
    mesh.counts.push_back(around);
    for (int i = 0; i < around; ++i) mesh.connects.push_back(edge + (up ? i : around - 1 - i));
}

}  // namespace

MeshArrays cylinderArrays(double radius, double height, int subdivisionsX, int subdivisionsY,
                          int subdivisionsZ) {
    MeshArrays mesh;
    const int around = subdivisionsX;
    const double bottomY = -0.5 * height;
    for (int j = 0; j <= subdivisionsY; ++j) {
        addRing(mesh, around, radius, bottomY + height * j / subdivisionsY);
    }
    for (int j = 0; j < subdivisionsY; ++j) {
        for (int i = 0; i < around; ++i) {
            const int a = j * around + i;
            const int b = j * around + (i + 1) % around;
            addQuad(mesh, a, b, b + around, a + around);
        }
    }
    const int bottomEdge = 0;
    const int topEdge = subdivisionsY * around;
    if (subdivisionsZ == 0) {
        addFlatCap(mesh, around, bottomEdge, false);
        addFlatCap(mesh, around, topEdge, true);
        return mesh;
    }
    std::vector<int> bottomRings;
    std::vector<int> topRings;
    for (int k = 1; k < subdivisionsZ; ++k) {
        const double ringRadius = radius * (subdivisionsZ - k) / subdivisionsZ;
        bottomRings.push_back(addRing(mesh, around, ringRadius, bottomY));
    }
    for (int k = 1; k < subdivisionsZ; ++k) {
        const double ringRadius = radius * (subdivisionsZ - k) / subdivisionsZ;
        topRings.push_back(addRing(mesh, around, ringRadius, -bottomY));
    }
    const int bottomCentre = static_cast<int>(mesh.points.size());
    mesh.points.push_back({0.0, bottomY, 0.0});
    mesh.points.push_back({0.0, -bottomY, 0.0});
    addCylinderCap(mesh, around, bottomEdge, bottomRings, bottomCentre, false);
    addCylinderCap(mesh, around, topEdge, topRings, bottomCentre + 1, true);
    return mesh;
}

}  // namespace host::scene
