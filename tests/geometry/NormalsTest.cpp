#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "MeshFixtures.h"
#include "geometry/PolyMesh.h"

namespace host::geometry {
namespace {

void expectVec(const Vec3& actual, const Vec3& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Normals, CubeCornersPointAlongTheirDiagonal) {
    const PolyMesh box = testing::cube();
    const double s = 1.0 / std::sqrt(3.0);
    for (int v = 0; v < 8; ++v) {
        SCOPED_TRACE("vertex " + std::to_string(v));
        const Vec3 diagonal = scale(box.point(v), s);
        expectVec(box.vertexNormal(v, true), diagonal);
        expectVec(box.vertexNormal(v, false), diagonal);
    }
    expectVec(box.faceNormal(0), {-1, 0, 0});
    expectVec(box.faceNormal(5), {0, 0, 1});
}

// A corner at the origin closed by three faces: a quad in z = 0 and one in x = 0 (90 degrees
// each at the origin) and, in y = 0, two triangles of 45 degrees each.
PolyMesh unevenCorner() {
    return PolyMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}},
                    {4, 4, 3, 3}, {0, 3, 2, 1, 0, 5, 4, 3, 0, 1, 6, 0, 6, 5});
}

TEST(Normals, AngleWeightingCountsAngleNotFaces) {
    const PolyMesh corner = unevenCorner();
    expectVec(corner.faceNormal(0), {0, 0, -1});
    expectVec(corner.faceNormal(1), {-1, 0, 0});
    expectVec(corner.faceNormal(2), {0, -1, 0});
    expectVec(corner.faceNormal(3), {0, -1, 0});
    // Weighted: 90 degrees of each plane. Unweighted: the y = 0 plane counts twice.
    expectVec(corner.vertexNormal(0, true), scale(Vec3{-1, -1, -1}, 1.0 / std::sqrt(3.0)));
    expectVec(corner.vertexNormal(0, false), scale(Vec3{-1, -2, -1}, 1.0 / std::sqrt(6.0)));
}

TEST(Normals, NewellHandlesConcaveAndNonPlanarFaces) {
    // An L-shaped hexagon, counter-clockwise seen from +z, starting at its reflex corner, where
    // the cross product of the two edges points the wrong way.
    const PolyMesh ell({{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}}, {6},
                       {0, 1, 2, 3, 4, 5});
    expectVec(ell.faceNormal(0), {0, 0, 1});
    // A saddle quad: the normal is the average plane's, +z.
    const PolyMesh saddle({{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 1}}, {4}, {0, 1, 2, 3});
    expectVec(saddle.faceNormal(0), {0, 0, 1});
}

TEST(Normals, FarFromTheOriginKeepsPrecision) {
    const double far = 1e8;
    const PolyMesh tiny({{far, far, far}, {far + 1e-4, far, far}, {far, far + 1e-4, far}}, {3},
                        {0, 1, 2});
    expectVec(tiny.faceNormal(0), {0, 0, 1}, 1e-6);
}

TEST(Normals, DegenerateGeometryGivesZeroNotNaN) {
    // A face without area (collinear), a vertex in no face, and two opposite faces sharing all
    // three vertices, whose normals cancel.
    const PolyMesh mesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}, {0, 1, 0}, {0, 0, 1}},
                        {3, 3, 3}, {0, 1, 2, 1, 4, 5, 1, 5, 4});
    expectVec(mesh.faceNormal(0), {0, 0, 0});
    for (bool weighted : {true, false}) {
        SCOPED_TRACE(weighted ? "angle-weighted" : "unweighted");
        for (int v = 0; v < mesh.vertexCount(); ++v) {
            const Vec3 n = mesh.vertexNormal(v, weighted);
            EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z)) << v;
            const double len = length(n);
            EXPECT_TRUE(len == 0.0 || std::abs(len - 1.0) < 1e-12) << v << ": " << len;
        }
        expectVec(mesh.vertexNormal(3, weighted), {0, 0, 0});
        expectVec(mesh.vertexNormal(2, weighted), {0, 0, 0});
        expectVec(mesh.vertexNormal(4, weighted), {0, 0, 0});
    }
}

}  // namespace
// Normals cached before points move are brought up to date for the moved vertices only; they
// must hold exactly the bits a full computation gives.
TEST(Normals, CachedNormalsFollowMovedPointsBitForBit) {
    PolyMesh mesh = testing::sphere(12, 16, 2.0, 0.1, 5);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> offset(-0.2, 0.2);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        mesh.vertexNormals(true);
        if (round % 2 == 0) mesh.vertexNormals(false);
        std::vector<Vec3> points = mesh.points();
        // A few vertices by whole-array writes (several before the normals are asked for
        // again), one by a single write; the last round moves most of the mesh.
        const int moved = round == 5 ? mesh.vertexCount() : 1 + round * 3;
        for (int write = 0; write < 2; ++write) {
            for (int k = 0; k < moved; ++k) {
                Vec3& p = points[(k * 37 + write * 11) % points.size()];
                p = add(p, Vec3{offset(random), offset(random), offset(random)});
            }
            if (write == 0) {
                mesh.setPoints(points);
            } else {
                mesh.rewritePoints(mesh.vertexCount(), [&points](int v) { return points[v]; });
            }
            points = mesh.points();
        }
        mesh.setPoint(3, add(mesh.point(3), Vec3{0.05, 0.0, 0.0}));

        const PolyMesh fresh(mesh);  // a copy computes its normals anew
        for (int slot = 0; slot < 2; ++slot) {
            const std::vector<Vec3>& cached = mesh.vertexNormals(slot == 1);
            const std::vector<Vec3>& full = fresh.vertexNormals(slot == 1);
            for (int v = 0; v < mesh.vertexCount(); ++v) {
                ASSERT_TRUE(cached[v].x == full[v].x && cached[v].y == full[v].y &&
                            cached[v].z == full[v].z)
                    << "vertex " << v << " slot " << slot;
            }
        }
        for (int f = 0; f < mesh.faceCount(); ++f) {
            ASSERT_TRUE(mesh.faceNormal(f).x == fresh.faceNormal(f).x &&
                        mesh.faceNormal(f).y == fresh.faceNormal(f).y &&
                        mesh.faceNormal(f).z == fresh.faceNormal(f).z);
        }
    }
}

}  // namespace host::geometry
