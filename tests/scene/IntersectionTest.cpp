// MFnMesh ray queries in world space against a brute-force test of every world-space
// triangle, the accelerator's life cycle, and the query limits.
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include <algorithm>
#include <random>

#include "SceneFixture.h"

namespace scenetest {
namespace {

struct Crossing {
    double param;
    int face;
};

// Every crossing of the ray with the fan triangles of the mesh's faces, computed from the
// world points with the Moller-Trumbore test, sorted by param.
std::vector<Crossing> bruteForce(const MDagPath& shape, const MPoint& source,
                                 const MVector& direction) {
    MFnMesh mesh(shape);
    MPointArray points;
    mesh.getPoints(points, MSpace::kWorld);
    std::vector<Crossing> crossings;
    for (int face = 0; face < mesh.numPolygons(); ++face) {
        MIntArray ids;
        mesh.getPolygonVertices(face, ids);
        for (unsigned int k = 1; k + 1 < ids.length(); ++k) {
            const MVector e1 = points[ids[k]] - points[ids[0]];
            const MVector e2 = points[ids[k + 1]] - points[ids[0]];
            const MVector p = direction ^ e2;
            const double det = e1 * p;
            if (std::fabs(det) < 1e-14) continue;
            const MVector s = source - points[ids[0]];
            const double u = (s * p) / det;
            const MVector q = s ^ e1;
            const double v = (direction * q) / det;
            const double t = (e2 * q) / det;
            if (u >= 0 && v >= 0 && u + v <= 1 && t >= 0) crossings.push_back({t, face});
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.param < b.param; });
    return crossings;
}

class IntersectionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        run("polySphere -r 2 -sx 12 -sy 8");
        place("pSphere1", {1, -2, 3}, {20, 30, 40}, {1.5, 0.7, 1.2});
    }
};

TEST_F(IntersectionTest, AllIntersectionsInWorldSpaceMatchBruteForce) {
    const MDagPath shape = shapePath("pSphere1");
    MFnMesh mesh(shape);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-1.5, 1.5);
    int rays = 0;
    int crossingsSeen = 0;
    for (; rays < 60; ++rays) {
        // From outside towards a point near the centre, with a direction that is not unit
        // length: params count in direction lengths.
        const MPoint source(1 + 8 * spread(random), -2 + 8 * spread(random), 3 + 8);
        const MPoint target(1 + spread(random), -2 + spread(random), 3 + spread(random));
        const MVector direction = (target - source) * 0.37;
        const std::vector<Crossing> expected = bruteForce(shape, source, direction);

        MFloatPointArray hits;
        MFloatArray params;
        MIntArray faces;
        mesh.allIntersections(MFloatPoint(source), MFloatVector(direction), nullptr, nullptr, false,
                              MSpace::kWorld, 1e6f, false, nullptr, true, hits, &params, &faces,
                              nullptr, nullptr, nullptr);
        SCOPED_TRACE(rays);
        ASSERT_EQ(hits.length(), expected.size());
        for (unsigned int i = 0; i < hits.length(); ++i) {
            EXPECT_NEAR(params[i], expected[i].param, 1e-4 * expected[i].param);
            EXPECT_EQ(faces[i], expected[i].face);
            expectNear(MPoint(hits[i]), source + direction * expected[i].param, 1e-4);
        }
        crossingsSeen += static_cast<int>(hits.length());
    }
    EXPECT_GT(crossingsSeen, rays);  // most rays go in and out again
}

TEST_F(IntersectionTest, AcceleratorIsBuiltOnceKeptAndFreed) {
    const MDagPath shape = shapePath("pSphere1");
    MFnMesh mesh(shape);
    MMeshIsectAccelParams accel = MFnMesh::autoUniformGridParams();
    const MFloatPoint source(1, -2, 20);
    const MFloatVector down(0, 0, -1);
    float plainParam = -1;
    MFloatPoint hit;
    ASSERT_TRUE(mesh.closestIntersection(source, down, nullptr, nullptr, false, MSpace::kWorld,
                                         1e6f, false, nullptr, hit, &plainParam, nullptr, nullptr,
                                         nullptr, nullptr));
    EXPECT_EQ(host::acceleratorCounts().builds, 0);

    for (int query = 0; query < 3; ++query) {
        float param = -1;
        ASSERT_TRUE(mesh.closestIntersection(source, down, nullptr, nullptr, false, MSpace::kWorld,
                                             1e6f, false, &accel, hit, &param, nullptr, nullptr,
                                             nullptr, nullptr));
        EXPECT_FLOAT_EQ(param, plainParam);
    }
    EXPECT_EQ(host::acceleratorCounts().builds, 1);
    EXPECT_TRUE(host::hasCachedAccelerator(shape));

    // A point write makes the next accelerated query build again.
    MPointArray points;
    mesh.getPoints(points);
    mesh.setPoints(points);
    mesh.closestIntersection(source, down, nullptr, nullptr, false, MSpace::kWorld, 1e6f, false,
                             &accel, hit, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(host::acceleratorCounts().builds, 2);

    ASSERT_TRUE(mesh.freeCachedIntersectionAccelerator());
    EXPECT_FALSE(host::hasCachedAccelerator(shape));
    mesh.freeCachedIntersectionAccelerator();
    EXPECT_EQ(host::acceleratorCounts().frees, 1);
}

TEST_F(IntersectionTest, QueriesHonourDirectionLimitAndFaceList) {
    run("polyPlane -w 4 -h 4 -sx 2 -sy 2");  // faces 0..3 in XZ at y = 0
    MFnMesh plane(shapePath("pPlane1"));
    const MFloatPoint above(0.5f, 5.0f, 0.5f);
    const MFloatVector up(0, 1, 0);
    MFloatPoint hit(-7, -7, -7);
    float param = -7;
    int face = -7;

    EXPECT_FALSE(plane.closestIntersection(above, up, nullptr, nullptr, false, MSpace::kWorld, 100,
                                           false, nullptr, hit, &param, &face, nullptr, nullptr,
                                           nullptr));
    EXPECT_EQ(param, -7);  // a miss leaves the outputs alone
    ASSERT_TRUE(plane.closestIntersection(above, up, nullptr, nullptr, false, MSpace::kWorld, 100,
                                          true, nullptr, hit, &param, &face, nullptr, nullptr,
                                          nullptr));
    EXPECT_FLOAT_EQ(param, -5);
    expectNear(MPoint(hit), MPoint(0.5, 0, 0.5), 1e-6);

    const MFloatVector down(0, -1, 0);
    EXPECT_FALSE(plane.anyIntersection(above, down, nullptr, nullptr, false, MSpace::kWorld, 4,
                                       false, nullptr, hit, &param, &face, nullptr, nullptr,
                                       nullptr));
    ASSERT_TRUE(plane.anyIntersection(above, down, nullptr, nullptr, false, MSpace::kWorld, 5,
                                      false, nullptr, hit, &param, &face, nullptr, nullptr,
                                      nullptr));
    const int hitFace = face;

    int others[] = {(hitFace + 1) % 4, (hitFace + 2) % 4};
    MIntArray otherFaces(others, 2);
    MIntArray onlyHit(&hitFace, 1);
    EXPECT_FALSE(plane.closestIntersection(above, down, &otherFaces, nullptr, false, MSpace::kWorld,
                                           100, false, nullptr, hit, &param, &face, nullptr,
                                           nullptr, nullptr));
    EXPECT_TRUE(plane.closestIntersection(above, down, &onlyHit, nullptr, true, MSpace::kWorld, 100,
                                          false, nullptr, hit, &param, &face, nullptr, nullptr,
                                          nullptr));
}

}  // namespace
}  // namespace scenetest
