// The deformation of one left-button drag event: the pointer's movement since the press turned
// into new vertex positions by the action of the held keys, with falloff, projections onto the
// press-time surface, the plane and seam locks and the mirror partners.
//
// The working points are world positions, as the actions are defined in world space; beside
// them the event keeps every vertex's object-space position, which is what it writes to the
// mesh. A vertex the event does not move keeps its object-space coordinates to the bit, so
// neither the stroke nor its undo entry disturbs what it leaves alone, whatever the transform.
//
// The actions other than smoothing move each vertex from the event's starting positions alone,
// so their per-vertex work runs on the host's thread pool; the few entries that must see what
// an earlier entry wrote (a vertex that is also an earlier entry's mirror partner) run after it
// in stroke order, and every write lands in stroke order, so the result is that of one thread.
// Smoothing reads the neighbours' new positions and runs in order on one thread. The ray
// queries of slide and relax go to the host's mesh on this thread: its function sets are not
// thread-safe.
#include <maya/MFloatPoint.h>
#include <maya/MItMeshVertex.h>
#include <maya/MQuaternion.h>
#include <maya/MTransformationMatrix.h>

#include <algorithm>

#include "TORVELBrushContext.h"
#include "TORVELBrushHost.h"
#include "TORVELBrushMath.h"

namespace {

// Stroke entries per range of the pool's work: a few tens of microseconds each.
constexpr unsigned int kEntriesPerRange = 1024;

// The mean of points[ids[i]] over i < count (w = 1); ids is an id array or an MIntArray.
template <class Ids>
MPoint meanOf(const Ids& ids, unsigned int count, const MPointArray& points) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (unsigned int i = 0; i < count; ++i) {
        const MPoint& p = points[static_cast<unsigned int>(ids[i])];
        x += p.x;
        y += p.y;
        z += p.z;
    }
    const double n = count;
    return MPoint(x / n, y / n, z / n);
}

}  // namespace

TORVELBrushContext::DragAction TORVELBrushContext::dragAction(const MEvent& event) const {
    const bool shift = event.isModifierShift();
    const bool control = event.isModifierControl();
    if (shift) return control ? DragAction::SmoothTowardsMesh : DragAction::Smooth;
    if (control) {
        switch (type) {
            case 0:
                return DragAction::Slide;
            case 1:
                return DragAction::PushPull;
            case 2:
                return DragAction::Rotate;
            case 3:
                return blendMeshValid ? DragAction::Blend : DragAction::Unchanged;
            case 4:
                return DragAction::Erase;
            default:
                return DragAction::Unchanged;
        }
    }
    return event.isModifierNone() ? DragAction::Grab : DragAction::None;
}

// Incremental actions start from the mesh as the previous event left it; absolute ones start
// again from the press positions.
bool TORVELBrushContext::startsFromMesh(const MEvent& event) const {
    if (event.isModifierShift()) return true;
    return event.isModifierControl() && (type == 1 || type == 3 || type == 4);
}

// True while the mesh pressed on still exists with the vertex count of the press, so that the
// press-time arrays still describe it.
bool TORVELBrushContext::targetIntact() {
    if (meshFn.object().isNull()) return false;
    MStatus status;
    const int count = meshFn.numVertices(&status);
    const unsigned int expected = static_cast<unsigned int>(vertexCount);
    return status && count == vertexCount && startPoints.length() == expected &&
           startObjectPoints.length() == expected;
}

void TORVELBrushContext::dragStroke(MEvent event) {
    short x = 0;
    short y = 0;
    event.getPosition(x, y);
    view.viewToWorld(x, y, dragRaySource, dragRayDirection);
    const MVector delta = (dragRaySource - raySource) * 20.0 / nearClip;
    if (!(delta.length() > 0.0)) return;
    if (!targetIntact()) return;

    strokeChanged = true;
    const short offsetX = static_cast<short>(x - mouseX);
    // The working points live in strokePoints and strokeObjectPoints, which keep their storage
    // from event to event.
    if (startsFromMesh(event)) {
        readCurrentPoints(event.isModifierShift());
    } else {
        resetToStartPoints();
    }
    deformPoints(strokePoints, delta, offsetX, event);
    meshFn.setPoints(strokeObjectPoints, MSpace::kObject);
    view.refresh(true, false);
}

// Makes the working points the press positions. After an event that started from them, only
// the vertices that event could move (the stroke's and their partners) differ, so only those
// are copied back; otherwise the whole arrays are.
void TORVELBrushContext::resetToStartPoints() {
    const unsigned int count = startPoints.length();
    if (!strokePointsFromStart || strokePoints.length() != count ||
        strokeObjectPoints.length() != count) {
        strokePoints = startPoints;
        strokeObjectPoints = startObjectPoints;
        strokePointsFromStart = true;
        return;
    }
    prepareStrokeCache(false, false);
    auto reset = [&](unsigned int v) {
        strokePoints[v] = startPoints[v];
        strokeObjectPoints[v] = startObjectPoints[v];
    };
    // The stroke's vertices, each once, on the pool; then the partners.
    const std::vector<int>& read = strokeCache.readVertices;
    threadPool.forEachRange(static_cast<unsigned int>(read.size()), kEntriesPerRange,
                            [&](unsigned int begin, unsigned int end) {
                                for (unsigned int k = begin; k < end; ++k) {
                                    reset(static_cast<unsigned int>(read[k]));
                                }
                            });
    for (int vertex : symmetryPartners) {
        if (vertex >= 0 && static_cast<unsigned int>(vertex) < count) {
            reset(static_cast<unsigned int>(vertex));
        }
    }
}

// Makes the working points the mesh as it now is: its object-space positions, and the world
// positions of the vertices the event reads, carried by the mesh's matrix as the host carries
// them.
void TORVELBrushContext::readCurrentPoints(bool smoothing) {
    meshFn.getPoints(strokeObjectPoints, MSpace::kObject);
    if (strokePoints.length() != strokeObjectPoints.length()) strokePoints = startPoints;
    strokePointsFromStart = false;
    prepareStrokeCache(smoothing, false);
    const std::vector<int>& read = strokeCache.readVertices;
    const MPointArray& objectPoints = strokeObjectPoints;
    MPointArray& worldPoints = strokePoints;
    const MMatrix& matrix = meshMatrix;
    threadPool.forEachRange(static_cast<unsigned int>(read.size()), kEntriesPerRange,
                            [&](unsigned int begin, unsigned int end) {
                                for (unsigned int k = begin; k < end; ++k) {
                                    const unsigned int v = static_cast<unsigned int>(read[k]);
                                    worldPoints[v] = objectPoints[v] * matrix;
                                }
                            });
}

MPointArray& TORVELBrushContext::deformPoints(MPointArray& points, MVector delta, short offsetX,
                                             MEvent event) {
    const float step = torvel::pullStep(offsetX, lastOffsetX, hitDistance, invertPull);
    lastOffsetX = offsetX;
    // The working arrays both hold every vertex (the press read them, and each event starts from
    // the press's or the mesh's whole arrays); toObjectSpace is the press's inverse matrix.
    const unsigned int count = static_cast<unsigned int>(vertexCount);
    if (points.length() != count || strokeObjectPoints.length() != count) return points;
    const VertexStep values = eventValues(dragAction(event), delta, offsetX, step);
    if (values.action == DragAction::Smooth || values.action == DragAction::SmoothTowardsMesh) {
        smoothStroke(points, values);
    } else {
        moveStroke(points, values);
    }
    return points;
}

// What every vertex of the event shares: only what its action uses.
TORVELBrushContext::VertexStep TORVELBrushContext::eventValues(DragAction action, MVector delta,
                                                               short offsetX, float pullStep) {
    VertexStep values{};
    values.action = action;
    values.delta = delta;
    values.offsetX = offsetX;
    values.pullStep = pullStep;
    if (action == DragAction::Rotate) {
        MPoint pivotPoint;
        meshFn.getPoint(hitVertices[0], pivotPoint, MSpace::kObject);
        MTransformationMatrix pivotTransform;
        pivotTransform.setTranslation(MVector(pivotPoint), MSpace::kTransform);
        values.pivot = pivotTransform.asMatrix();
        values.pivotInverse = values.pivot.inverse();
        values.axis = rayDirection;
        values.axis.normalize();
    }
    const bool planeLock = planeAxis != 0 && static_cast<unsigned int>(type) <= 2u;
    values.locks = action != DragAction::None && (planeLock || symmetry);
    return values;
}

int TORVELBrushContext::entryVertex(unsigned int entry) const {
    const int vertex = strokeVertices[entry];
    return vertex >= 0 && vertex < vertexCount ? vertex : -1;
}

// The entry's mirror partner; -1 without symmetry, or when the partner list (made before
// symmetry was switched on) is shorter than the stroke.
int TORVELBrushContext::entryPartner(unsigned int entry) const {
    if (!symmetry || entry >= symmetryPartners.length()) return -1;
    const int partner = symmetryPartners[entry];
    return partner >= 0 && partner < vertexCount ? partner : -1;
}

double TORVELBrushContext::entryFalloff(unsigned int entry) const {
    return torvel::falloff(static_cast<double>(strokeWeights[entry]), curve);
}

// Grab, slide (before its projection), push/pull, rotate, blend and erase: the main actions,
// each from the event's starting positions only. An entry that no earlier entry writes is
// worked out on the pool and stores its vertex at once (no other entry reads or writes that
// vertex before it would have); then, in stroke order, the partners are written and the other
// entries worked out.
void TORVELBrushContext::moveStroke(MPointArray& points, const VertexStep& step) {
    const unsigned int count = strokeVertices.length();
    const bool anyDependent = markReadAfterWrite(entryDependent);
    const bool slide = step.action == DragAction::Slide;
    if (symmetry) entryResults.resize(count);
    if (slide) movedPoints.resize(count);
    auto finish = [&](unsigned int i, const MPoint& moved) {
        const unsigned int v = static_cast<unsigned int>(entryVertex(i));
        const EntryResult result = entryResult(i, points[v], moved, step);
        if (result.moved) {
            points[v] = result.world;
            strokeObjectPoints[v] = result.object;
        }
        if (symmetry) entryResults[i] = result;
    };
    threadPool.forEachRange(count, kEntriesPerRange, [&](unsigned int begin, unsigned int end) {
        for (unsigned int i = begin; i < end; ++i) {
            const int v = entryVertex(i);
            if (v < 0 || entryDependent[i]) continue;
            const MPoint moved = mainAction(v, points[static_cast<unsigned int>(v)],
                                            entryFalloff(i), step);
            if (slide) {
                movedPoints[i] = moved;  // projected below, then finished
            } else {
                finish(i, moved);
            }
        }
    });
    if (slide) {
        for (unsigned int i = 0; i < count; ++i) {
            const int v = entryVertex(i);
            if (v < 0 || entryDependent[i]) continue;
            movedPoints[i] =
                projectedOrSame(movedPoints[i], vertexNormals[static_cast<unsigned int>(v)]);
        }
        threadPool.forEachRange(count, kEntriesPerRange, [&](unsigned int begin, unsigned int end) {
            for (unsigned int i = begin; i < end; ++i) {
                if (entryVertex(i) >= 0 && !entryDependent[i]) finish(i, movedPoints[i]);
            }
        });
    }
    if (!symmetry && !anyDependent) return;
    for (unsigned int i = 0; i < count; ++i) {
        if (entryVertex(i) < 0) continue;
        if (entryDependent[i]) {
            commitEntry(i, movedEntry(i, points, step), points);
        } else if (symmetry) {
            EntryResult& result = entryResults[i];
            result.moved = false;  // stored already
            commitEntry(i, result, points);
        }
    }
}

// Marks the entries whose vertex an earlier entry of the same event writes (as its own vertex
// or as its mirror partner): they must start from that write, so they run after it. Returns
// whether there is any.
bool TORVELBrushContext::markReadAfterWrite(std::vector<char>& dependent) {
    const unsigned int count = strokeVertices.length();
    dependent.assign(count, 0);
    prepareStrokeCache(false, false);
    if (!symmetry && strokeCache.distinctVertices) return false;
    vertexMarks.resize(static_cast<std::size_t>(vertexCount), 0);
    bool any = false;
    for (unsigned int i = 0; i < count; ++i) {
        const int v = entryVertex(i);
        if (v < 0) continue;
        dependent[i] = static_cast<char>(vertexMarks[static_cast<std::size_t>(v)] != 0);
        any = any || dependent[i];
        vertexMarks[static_cast<std::size_t>(v)] = 1;
        const int partner = entryPartner(i);
        if (partner >= 0) vertexMarks[static_cast<std::size_t>(partner)] = 1;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const int v = entryVertex(i);
        if (v >= 0) vertexMarks[static_cast<std::size_t>(v)] = 0;
        const int partner = entryPartner(i);
        if (partner >= 0) vertexMarks[static_cast<std::size_t>(partner)] = 0;
    }
    return any;
}

// One entry's main action from the current working points, with slide's projection.
TORVELBrushContext::EntryResult TORVELBrushContext::movedEntry(unsigned int entry,
                                                               const MPointArray& points,
                                                               const VertexStep& step) {
    const int v = entryVertex(entry);
    const MPoint& p = points[static_cast<unsigned int>(v)];
    MPoint moved = mainAction(v, p, entryFalloff(entry), step);
    if (step.action == DragAction::Slide) {
        moved = projectedOrSame(moved, vertexNormals[static_cast<unsigned int>(v)]);
    }
    return entryResult(entry, p, moved, step);
}

// What an entry writes once its vertex moved from `oldWorld` to `moved`: the locks applied,
// the object-space position (the locks' own where they ran), and the partner's mirror image.
// A vertex whose new position is not finite, in world or object space, stays where it was.
TORVELBrushContext::EntryResult TORVELBrushContext::entryResult(unsigned int entry,
                                                                const MPoint& oldWorld,
                                                                const MPoint& moved,
                                                                const VertexStep& step) const {
    const unsigned int v = static_cast<unsigned int>(entryVertex(entry));
    const MPoint& oldObject = strokeObjectPoints[v];
    MPoint object;
    bool locked = false;
    const MPoint world = step.locks ? lockedPosition(moved, oldObject, object, locked) : moved;
    EntryResult result;
    result.moved = !torvel::sameCoordinates(world, oldWorld);
    if (result.moved) {
        if (!locked) object = world * toObjectSpace;
        result.moved = torvel::isFinitePoint(world) && torvel::isFinitePoint(object);
    }
    result.world = result.moved ? world : oldWorld;
    result.object = result.moved ? object : oldObject;
    const int partner = entryPartner(entry);
    result.hasPartner = partner >= 0;
    if (result.hasPartner) {
        result.partnerObject = torvel::mirrored(result.object, symmetryAxis);
        result.partnerWorld = result.partnerObject * meshMatrix;
        result.hasPartner = torvel::isFinitePoint(result.partnerWorld);
    }
    return result;
}

void TORVELBrushContext::commitEntry(unsigned int entry, const EntryResult& result,
                                     MPointArray& points) {
    const int v = entryVertex(entry);
    if (v < 0) return;
    if (result.moved) {
        points[static_cast<unsigned int>(v)] = result.world;
        strokeObjectPoints[static_cast<unsigned int>(v)] = result.object;
    }
    if (result.hasPartner) {
        const unsigned int partner = static_cast<unsigned int>(entryPartner(entry));
        points[partner] = result.partnerWorld;
        strokeObjectPoints[partner] = result.partnerObject;
    }
}

// The plane lock, then the seam lock, as applyPlaneLock and applySeamLock give them; `object`
// receives the object-space position the last lock that ran computed, and `locked` tells
// whether one ran.
MPoint TORVELBrushContext::lockedPosition(const MPoint& point, const MPoint& oldObject,
                                          MPoint& object, bool& locked) const {
    MPoint p = point;
    if (planeAxis != 0 && static_cast<unsigned int>(type) <= 2u) {
        object = torvel::lockedToPlane(p * toObjectSpace, oldObject, planeAxis);
        p = object * meshMatrix;
        locked = true;
    }
    if (symmetry) {
        object = torvel::lockedToSeam(p * toObjectSpace, oldObject, symmetryAxis,
                                      effectiveTolerance);
        p = object * meshMatrix;
        locked = true;
    }
    return p;
}

// Grab, slide, push/pull, rotate, blend or erase of one vertex, before slide's projection.
MPoint TORVELBrushContext::mainAction(int vertex, const MPoint& p, double j,
                                      const VertexStep& event) const {
    const unsigned int v = static_cast<unsigned int>(vertex);
    switch (event.action) {
        case DragAction::Grab:
        case DragAction::Slide:
            return p + event.delta * grabScale * j;
        case DragAction::PushPull: {
            const MFloatVector offset = vertexNormals[v] * (static_cast<float>(strength) *
                                                            event.pullStep) *
                                        static_cast<float>(j);
            return p + MVector(offset);
        }
        case DragAction::Rotate:
            return rotatedPoint(p, j, event);
        case DragAction::Blend:
            return blendedPoint(vertex, p, j);
        case DragAction::Erase:
            // An erase cache emptied during the stroke leaves nothing to erase towards.
            if (cachedPoints.length() != static_cast<unsigned int>(vertexCount)) return p;
            return p + (cachedPoints[v] - p) * j * (strength / 5.0);
        default:
            return p;
    }
}

MPoint TORVELBrushContext::rotatedPoint(const MPoint& p, double j, const VertexStep& event) const {
    MQuaternion rotation;
    rotation.setAxisAngle(event.axis, strength * 0.01 * event.offsetX * j);
    return p * toObjectSpace * event.pivotInverse * rotation.asMatrix() * event.pivot * meshMatrix;
}

// Blends towards the blend mesh's vertex, both compared in their own object space.
MPoint TORVELBrushContext::blendedPoint(int vertex, const MPoint& p, double j) const {
    MPoint q = p * toObjectSpace;
    const MPoint& b = blendMeshPoints[static_cast<unsigned int>(vertex)];
    q = q + (b - q) * j * (strength / 5.0);
    return q * meshMatrix;
}

// Smoothing in place, in stroke order: each vertex sees the new positions of the vertices
// smoothed before it.
void TORVELBrushContext::smoothStroke(MPointArray& points, const VertexStep& step) {
    prepareStrokeCache(true, step.action == DragAction::SmoothTowardsMesh);
    for (unsigned int i = 0; i < strokeVertices.length(); ++i) {
        const int v = entryVertex(i);
        if (v < 0) continue;
        const MPoint p = points[static_cast<unsigned int>(v)];
        const MPoint smoothed = smoothedPoint(i, p, entryFalloff(i), points, step);
        commitEntry(i, entryResult(i, p, smoothed, step), points);
    }
}

// Smoothing towards the neighbours (or the smooth mesh's local shape), with the relax
// projection back onto the press-time surface.
MPoint TORVELBrushContext::smoothedPoint(unsigned int entry, const MPoint& p, double j,
                                         const MPointArray& points, const VertexStep& event) {
    const int vertex = entryVertex(entry);
    const int first = strokeCache.neighbourOffsets[entry];
    const int* neighbours = strokeCache.neighbours.data() + first;
    const unsigned int count =
        static_cast<unsigned int>(strokeCache.neighbourOffsets[entry + 1] - first);
    const MPoint* smoothMean =
        strokeCache.hasSmoothMeans ? &strokeCache.smoothMeans[entry] : nullptr;
    const MPoint target = smoothTargetOf(vertex, neighbours, count, points, smoothMean, event);
    const MPoint smoothed = p + (target - p) * j * smooth;
    if (!relax) return smoothed;
    return projectedOrSame(smoothed, vertexNormals[static_cast<unsigned int>(vertex)]);
}

MPoint TORVELBrushContext::projectedOrSame(const MPoint& point, const MFloatVector& direction) {
    MPoint hit;
    return projectOntoReference(point, direction, hit) == MS::kSuccess ? hit : point;
}

MPoint TORVELBrushContext::smoothTarget(int vertex, const MPointArray& points,
                                        bool towardsSmoothMesh) {
    MItMeshVertex vertexIt(meshPath);
    int previous = 0;
    vertexIt.setIndex(vertex, previous);
    MIntArray neighbours;
    vertexIt.getConnectedVertices(neighbours);
    VertexStep values{};
    values.action = towardsSmoothMesh ? DragAction::SmoothTowardsMesh : DragAction::Smooth;
    toObjectSpace = meshMatrix.inverse();
    const std::vector<int> ids(neighbours.begin(), neighbours.end());
    return smoothTargetOf(vertex, ids.data(), neighbours.length(), points, nullptr, values);
}

// The smoothing target of a vertex with these neighbours; `smoothMean`, when given, is the
// mean of the same neighbours on the smooth mesh in its object space.
MPoint TORVELBrushContext::smoothTargetOf(int vertex, const int* neighbours, unsigned int count,
                                          const MPointArray& points, const MPoint* smoothMean,
                                          const VertexStep& event) const {
    // A vertex without neighbours has nothing to be smoothed towards: it stays.
    if (count == 0) return points[static_cast<unsigned int>(vertex)];
    const MPoint average = averagePoint(neighbours, count, points);
    if (event.action != DragAction::SmoothTowardsMesh || !smoothMeshValid) return average;
    // The smooth mesh's points are in its own object space: its local shape is laid onto the
    // target in the target's object space, wherever the smooth mesh stands.
    const MPoint smoothAverage =
        smoothMean ? *smoothMean : averagePoint(neighbours, count, smoothMeshPoints);
    const MVector difference = average * toObjectSpace - smoothAverage;
    return (smoothMeshPoints[static_cast<unsigned int>(vertex)] + difference) * meshMatrix;
}

MPoint TORVELBrushContext::averagePoint(const MIntArray& indices,
                                        const MPointArray& points) const {
    return meanOf(indices, indices.length(), points);
}

MPoint TORVELBrushContext::averagePoint(const int* indices, unsigned int count,
                                        const MPointArray& points) const {
    return meanOf(indices, count, points);
}

// Builds what the stroke keeps across its events, when first needed: the entries' neighbours
// (read through the host's vertex iterator, in its order), the distinct vertices an incremental
// event reads, and the smooth mesh's means of each entry's neighbours. All is rebuilt when the
// stroke's vertices change.
void TORVELBrushContext::prepareStrokeCache(bool neighbours, bool smoothMeans) {
    StrokeCache& cache = strokeCache;
    const unsigned int count = strokeVertices.length();
    if (cache.vertices.size() != count ||
        !std::equal(cache.vertices.begin(), cache.vertices.end(), strokeVertices.begin())) {
        cache = StrokeCache();
        cache.vertices.assign(strokeVertices.begin(), strokeVertices.end());
    }
    if (neighbours && !cache.hasNeighbours) {
        MItMeshVertex vertexIt(meshPath);
        MIntArray connected;
        cache.neighbourOffsets.assign(1, 0);
        for (unsigned int i = 0; i < count; ++i) {
            const int v = entryVertex(i);
            if (v >= 0) {
                int previous = 0;
                vertexIt.setIndex(v, previous);
                vertexIt.getConnectedVertices(connected);
                cache.neighbours.insert(cache.neighbours.end(), connected.begin(), connected.end());
            }
            cache.neighbourOffsets.push_back(static_cast<int>(cache.neighbours.size()));
        }
        cache.hasNeighbours = true;
    }
    const bool withNeighbours = neighbours || cache.hasNeighbours;
    if (cache.readVertices.empty() || (withNeighbours && !cache.readWithNeighbours)) {
        vertexMarks.resize(static_cast<std::size_t>(vertexCount), 0);
        cache.readVertices.clear();
        auto add = [&](int v) {
            if (v < 0 || v >= vertexCount || vertexMarks[static_cast<std::size_t>(v)]) return;
            vertexMarks[static_cast<std::size_t>(v)] = 1;
            cache.readVertices.push_back(v);
        };
        std::size_t entries = 0;
        for (unsigned int i = 0; i < count; ++i) {
            if (entryVertex(i) < 0) continue;
            add(entryVertex(i));
            ++entries;
        }
        cache.distinctVertices = cache.readVertices.size() == entries;
        if (withNeighbours) {
            for (int v : cache.neighbours) add(v);
        }
        for (int v : cache.readVertices) vertexMarks[static_cast<std::size_t>(v)] = 0;
        cache.readWithNeighbours = withNeighbours;
    }
    if (smoothMeans && smoothMeshValid && !cache.hasSmoothMeans) {
        cache.smoothMeans.resize(count);
        threadPool.forEachRange(count, kEntriesPerRange, [&](unsigned int begin, unsigned int end) {
            for (unsigned int i = begin; i < end; ++i) {
                const int first = cache.neighbourOffsets[i];
                const unsigned int n =
                    static_cast<unsigned int>(cache.neighbourOffsets[i + 1] - first);
                cache.smoothMeans[i] =
                    averagePoint(cache.neighbours.data() + first, n, smoothMeshPoints);
            }
        });
        cache.hasSmoothMeans = true;
    }
}

MStatus TORVELBrushContext::projectOntoReference(MPoint point, MFloatVector direction,
                                                 MPoint& hit) {
    // Without a reference copy made at this press there is no press-time surface.
    if (!referenceMeshCreated) return MS::kNotFound;
    const MFloatPoint source(point);
    MFloatPoint found;
    int face = -1;
    const bool hitFound = referenceMeshFn.closestIntersection(
        source, direction, nullptr, nullptr, true, MSpace::kWorld, 1000000.0f, true,
        &referenceAccelParams, found, nullptr, &face, nullptr, nullptr, nullptr, 1e-6f);
    const bool atSource = found.x == source.x && found.y == source.y && found.z == source.z &&
                          found.w == source.w;
    if (!hitFound || atSource) return MS::kNotFound;
    hit = MPoint(found);
    return MS::kSuccess;
}

MPoint TORVELBrushContext::applyPlaneLock(MPoint point, MPoint oldObjectPoint) const {
    if (planeAxis == 0 || static_cast<unsigned int>(type) > 2u) return point;
    return torvel::lockedToPlane(point * toObjectSpace, oldObjectPoint, planeAxis) * meshMatrix;
}

MPoint TORVELBrushContext::applySeamLock(MPoint point, MPoint oldObjectPoint) const {
    if (!symmetry) return point;
    return torvel::lockedToSeam(point * toObjectSpace, oldObjectPoint, symmetryAxis,
                                effectiveTolerance) *
           meshMatrix;
}
