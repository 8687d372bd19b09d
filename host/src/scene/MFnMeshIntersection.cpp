// MFnMesh ray queries: the ray is carried into the shape's object space, the mesh kernel finds
// the crossings there, and the hits are carried back. Ray params are the same in both spaces,
// since the maps are affine.
#include <maya/MFnMesh.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "MeshSupport.h"
#include "host/Scene.h"
#include "geometry/RayIntersection.h"
#include "geometry/RefinedGrid.h"

using host::geometry::GridDivisions;
using host::geometry::RayHit;
using host::geometry::RefinedGrid;
using host::geometry::UniformGrid;
using host::geometry::Vec3;
using host::scene::MeshNode;
using host::scene::report;

namespace {

// One ray query in the mesh's object space.
struct Query {
    MeshNode* mesh = nullptr;
    const host::scene::SpaceMaps* maps = nullptr;
    Vec3 source;
    Vec3 direction;
    double maxParam = 0.0;
    bool bothDirections = false;
    double tolerance = 0.0;
    const UniformGrid* grid = nullptr;
    const RefinedGrid* refined = nullptr;
};

// What kind of query an accelerator serves: every crossing, or the closest one.
enum class Crossings { All, Closest };

// The mesh's cached accelerator for these divisions, made (and counted) when it is missing or
// was made with other divisions: for all crossings the uniform grid of those divisions, for the
// closest crossing the refined grid, which gives the same answers and is made as it is used.
void acceleratorFor(MeshNode& node, const GridDivisions& divisions, Crossings kind,
                    Query& query) {
    const bool cached = node.mesh.hasIntersectionGrid() || node.mesh.hasRefinedGrid();
    if (!cached || !(node.acceleratorDivisions == divisions)) {
        ++host::scene::acceleratorCounters().builds;
    }
    node.acceleratorCached = true;
    node.acceleratorDivisions = divisions;
    if (kind == Crossings::Closest) {
        query.refined = &node.mesh.refinedGrid();
    } else {
        query.grid = &node.mesh.intersectionGrid(divisions);
    }
}

// Sets up a query, with the accelerator `accelParams` asks for (none when null); false (with
// kInvalidParameter) when the function set has no mesh or world space is asked without a path.
bool startQuery(const MFnMesh& fn, const MFloatPoint& raySource, const MFloatVector& rayDirection,
                MSpace::Space space, float maxParam, bool testBothDirections, float tolerance,
                const MMeshIsectAccelParams* accelParams, Crossings kind, Query& query,
                MStatus* status) {
    query.mesh = host::scene::meshOf(fn);
    query.maps = query.mesh ? host::scene::sharedSpaceMapsOf(fn, space) : nullptr;
    if (!query.maps) {
        report(status, MS::kInvalidParameter);
        return false;
    }
    report(status, MS::kSuccess);
    query.source = query.maps->toObject.point(host::scene::toVec3(raySource));
    query.direction = query.maps->toObject.vector({rayDirection.x, rayDirection.y, rayDirection.z});
    query.maxParam = maxParam;
    query.bothDirections = testBothDirections;
    query.tolerance = tolerance;
    if (accelParams) {
        acceleratorFor(*query.mesh, host::AccelParamsAccess::divisions(*accelParams), kind, query);
    }
    return true;
}

// Whether a hit lies on the faces (or face/triangle pairs) the caller allows.
bool allowed(const RayHit& hit, const MIntArray* faceIds, const MIntArray* triIds, bool idsSorted) {
    if (!faceIds) return true;
    if (!triIds) {
        if (idsSorted) return std::binary_search(faceIds->begin(), faceIds->end(), hit.face);
        return std::find(faceIds->begin(), faceIds->end(), hit.face) != faceIds->end();
    }
    const unsigned int pairs = std::min(faceIds->length(), triIds->length());
    for (unsigned int i = 0; i < pairs; ++i) {
        if ((*faceIds)[i] == hit.face && (*triIds)[i] == hit.triangle) return true;
    }
    return false;
}

// Every crossing the caller allows.
std::vector<RayHit> allowedHits(const Query& query, bool sort, const MIntArray* faceIds,
                                const MIntArray* triIds, bool idsSorted) {
    std::vector<RayHit> hits = host::geometry::allIntersections(
        query.mesh->mesh, query.source, query.direction, query.maxParam, query.bothDirections,
        query.tolerance, sort, query.grid);
    hits.erase(std::remove_if(
                   hits.begin(), hits.end(),
                   [&](const RayHit& hit) { return !allowed(hit, faceIds, triIds, idsSorted); }),
               hits.end());
    return hits;
}

bool& plainRayQueries() {
    static bool plain = false;
    return plain;
}

// The nearest allowed crossing (smallest |param|).
std::optional<RayHit> nearestHit(const Query& query, const MIntArray* faceIds,
                                 const MIntArray* triIds, bool idsSorted) {
    if (!faceIds && plainRayQueries()) {
        return host::geometry::closestIntersectionOfEveryTriangle(
            query.mesh->mesh, query.source, query.direction, query.maxParam, query.bothDirections,
            query.tolerance);
    }
    if (!faceIds && query.refined) {
        return host::geometry::closestIntersection(query.mesh->mesh, query.source, query.direction,
                                                   query.maxParam, query.bothDirections,
                                                   query.tolerance, *query.refined);
    }
    if (!faceIds) {
        return host::geometry::closestIntersection(query.mesh->mesh, query.source, query.direction,
                                                   query.maxParam, query.bothDirections,
                                                   query.tolerance, query.grid);
    }
    const std::vector<RayHit> hits = allowedHits(query, false, faceIds, triIds, idsSorted);
    const auto nearest = std::min_element(
        hits.begin(), hits.end(),
        [](const auto& a, const auto& b) { return std::fabs(a.param) < std::fabs(b.param); });
    if (nearest == hits.end()) return std::nullopt;
    return *nearest;
}

MFloatPoint toFloatPoint(const Vec3& p) {
    return MFloatPoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

void writeHit(const Query& query, const RayHit& hit, MFloatPoint& hitPoint, float* hitRayParam,
              int* hitFace, int* hitTriangle, float* hitBary1, float* hitBary2) {
    hitPoint = toFloatPoint(query.maps->toSpace.point(hit.point));
    if (hitRayParam) *hitRayParam = static_cast<float>(hit.param);
    if (hitFace) *hitFace = hit.face;
    if (hitTriangle) *hitTriangle = hit.triangle;
    if (hitBary1) *hitBary1 = static_cast<float>(hit.bary1);
    if (hitBary2) *hitBary2 = static_cast<float>(hit.bary2);
}

template <class Array>
void clearIfGiven(Array* array) {
    if (array) array->clear();
}

}  // namespace

bool MFnMesh::closestIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                                  const MIntArray* faceIds, const MIntArray* triIds, bool idsSorted,
                                  MSpace::Space space, float maxParam, bool testBothDirections,
                                  MMeshIsectAccelParams* accelParams, MFloatPoint& hitPoint,
                                  float* hitRayParam, int* hitFace, int* hitTriangle,
                                  float* hitBary1, float* hitBary2, float tolerance,
                                  MStatus* ReturnStatus) {
    Query query;
    if (!startQuery(*this, raySource, rayDirection, space, maxParam, testBothDirections, tolerance,
                    accelParams, faceIds ? Crossings::All : Crossings::Closest, query,
                    ReturnStatus)) {
        return false;
    }
    const std::optional<RayHit> hit = nearestHit(query, faceIds, triIds, idsSorted);
    if (!hit) return false;
    writeHit(query, *hit, hitPoint, hitRayParam, hitFace, hitTriangle, hitBary1, hitBary2);
    return true;
}

bool MFnMesh::anyIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                              const MIntArray* faceIds, const MIntArray* triIds, bool idsSorted,
                              MSpace::Space space, float maxParam, bool testBothDirections,
                              MMeshIsectAccelParams* accelParams, MFloatPoint& hitPoint,
                              float* hitRayParam, int* hitFace, int* hitTriangle, float* hitBary1,
                              float* hitBary2, float tolerance, MStatus* ReturnStatus) {
    // Any crossing will do; the nearest one is as good as any.
    return closestIntersection(raySource, rayDirection, faceIds, triIds, idsSorted, space, maxParam,
                               testBothDirections, accelParams, hitPoint, hitRayParam, hitFace,
                               hitTriangle, hitBary1, hitBary2, tolerance, ReturnStatus);
}

bool MFnMesh::allIntersections(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                               const MIntArray* faceIds, const MIntArray* triIds, bool idsSorted,
                               MSpace::Space space, float maxParam, bool testBothDirections,
                               MMeshIsectAccelParams* accelParams, bool sortHits,
                               MFloatPointArray& hitPoints, MFloatArray* hitRayParams,
                               MIntArray* hitFaces, MIntArray* hitTriangles, MFloatArray* hitBary1,
                               MFloatArray* hitBary2, float tolerance, MStatus* ReturnStatus) {
    hitPoints.clear();
    clearIfGiven(hitRayParams);
    clearIfGiven(hitFaces);
    clearIfGiven(hitTriangles);
    clearIfGiven(hitBary1);
    clearIfGiven(hitBary2);
    Query query;
    if (!startQuery(*this, raySource, rayDirection, space, maxParam, testBothDirections, tolerance,
                    accelParams, Crossings::All, query, ReturnStatus)) {
        return false;
    }
    for (const RayHit& hit : allowedHits(query, sortHits, faceIds, triIds, idsSorted)) {
        hitPoints.append(toFloatPoint(query.maps->toSpace.point(hit.point)));
        if (hitRayParams) hitRayParams->append(static_cast<float>(hit.param));
        if (hitFaces) hitFaces->append(hit.face);
        if (hitTriangles) hitTriangles->append(hit.triangle);
        if (hitBary1) hitBary1->append(static_cast<float>(hit.bary1));
        if (hitBary2) hitBary2->append(static_cast<float>(hit.bary2));
    }
    return hitPoints.length() > 0;
}

MMeshIsectAccelParams MFnMesh::uniformGridParams(int xDiv, int yDiv, int zDiv) {
    MMeshIsectAccelParams params;
    params.type = 1;
    params.xDiv = xDiv;
    params.yDiv = yDiv;
    params.zDiv = zDiv;
    return params;
}

MMeshIsectAccelParams MFnMesh::autoUniformGridParams() {
    MMeshIsectAccelParams params;
    params.type = 2;
    return params;
}

MStatus MFnMesh::sortIntersectionFaceTriIds(MIntArray* faceIds, MIntArray* triIds) {
    if (!faceIds) return MS::kInvalidParameter;
    if (!triIds) {
        std::vector<int> sorted(faceIds->begin(), faceIds->end());
        std::sort(sorted.begin(), sorted.end());
        for (unsigned int i = 0; i < faceIds->length(); ++i) (*faceIds)[i] = sorted[i];
        return MS::kSuccess;
    }
    if (triIds->length() != faceIds->length()) return MS::kInvalidParameter;
    std::vector<std::pair<int, int>> pairs;
    for (unsigned int i = 0; i < faceIds->length(); ++i)
        pairs.emplace_back((*faceIds)[i], (*triIds)[i]);
    std::sort(pairs.begin(), pairs.end());
    for (unsigned int i = 0; i < faceIds->length(); ++i) {
        (*faceIds)[i] = pairs[i].first;
        (*triIds)[i] = pairs[i].second;
    }
    return MS::kSuccess;
}

MStatus MFnMesh::freeCachedIntersectionAccelerator() {
    MeshNode* mesh = host::scene::meshOf(*this);
    if (!mesh) return MS::kInvalidParameter;
    if (mesh->acceleratorCached) ++host::scene::acceleratorCounters().frees;
    mesh->acceleratorCached = false;
    mesh->mesh.dropIntersectionGrid();
    return MS::kSuccess;
}

namespace {

std::string acceleratorInfo(const MeshNode& mesh) {
    if (!mesh.acceleratorCached || !mesh.mesh.hasIntersectionGrid()) return {};
    const auto cells = mesh.mesh.intersectionGrid(mesh.acceleratorDivisions).divisions();
    char text[64];
    std::snprintf(text, sizeof text, "%dx%dx%d uniform grid", cells[0], cells[1], cells[2]);
    return text;
}

}  // namespace

MString MFnMesh::cachedIntersectionAcceleratorInfo(MStatus* ReturnStatus) {
    const MeshNode* mesh = host::scene::meshOf(*this, ReturnStatus);
    return MString(mesh ? acceleratorInfo(*mesh).c_str() : "");
}

MString MFnMesh::globalIntersectionAcceleratorsInfo() {
    std::string text;
    host::scene::Scene::get().forEach([&text](host::scene::Node& node) {
        const auto* mesh = dynamic_cast<const MeshNode*>(&node);
        const std::string info = mesh ? acceleratorInfo(*mesh) : std::string();
        if (!info.empty()) text += node.name + ": " + info + "\n";
    });
    return MString(text.c_str());
}

void MFnMesh::clearGlobalIntersectionAcceleratorInfo() {
    host::scene::acceleratorCounters() = host::scene::AcceleratorCounters();
}

namespace host {

void setPlainRayQueries(bool plain) {
    plainRayQueries() = plain;
}

}  // namespace host
