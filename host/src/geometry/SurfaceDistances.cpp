// Geodesic distances across the faces of a mesh, for surface soft selection.
//
// A front grows from the seeds in order of distance, as in Dijkstra's algorithm and fast
// marching. When a vertex is settled, every other vertex of its faces is offered two kinds of
// candidate distance: straight across the face from the settled vertex, and through the face
// edge that joins it to an already settled neighbour. The second unfolds the face into the
// plane of that edge and places a virtual point source at the distances of the edge's two ends
// (the intersection of two circles, after Novotni and Klein, "Computing geodesic distances on
// triangular meshes", 2002), then measures the straight line from that source to the vertex
// where it crosses the edge. On a flat mesh the distances are therefore the straight-line
// distances within the surface, not the lengths of edge paths.
//
// Faces are not split: a convex face (every corner turning the same way about its normal) is
// crossed between any two of its vertices, so a planar quad gives the same distances whichever
// diagonal one would split it along. Only a face that is not convex is crossed triangle by
// triangle of its fan. An entry edge's far end may be reached later than the vertex it would
// improve (an obtuse corner); that vertex is then opened again and its neighbours offered the
// shorter distance in turn, which takes the place of fast marching's obtuse-triangle split.
//
// Tolerance on how quads are split: none on a flat mesh (straight lines to rounding, whichever
// diagonal); on a curved one, the distances over either triangulation of the same quads differ
// from these by less than 2 % of the distance plus a tenth of an edge length within one radius
// of curvature. The front goes one ring beyond maxDistance, far enough to settle every vertex
// that could still shorten a distance within it, so a smaller radius gives the part of a larger
// one's result that lies within it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "geometry/Distances.h"

namespace host::geometry {
namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();
// A settled vertex is opened again only for a distance shorter by more than this fraction,
// so that rounding cannot keep the front busy.
constexpr double kReopenFraction = 1e-9;
// The faces crossed whole are small; a larger one is crossed by its fan triangles instead.
constexpr int kMaxWholeFace = 16;

// Virtual sources only combine edge ends measured from the same seed.
using FrontVertex = SurfaceDistanceSolver::FrontVertex;

// A map from non-negative ids to values in an open-addressing hash table (linear probing, at
// most half full): the cost grows with the ids stored, not with the largest id. References
// returned by at() last until the next at().
template <class Value>
class IdMap {
public:
    IdMap() { resize(1024); }
    const Value* find(int id) const {
        for (std::size_t slot = slotOf(id);; slot = (slot + 1) & mask_) {
            if (keys_[slot] == id) return &values_[slot];
            if (keys_[slot] == kEmpty) return nullptr;
        }
    }
    // Makes room for `extra` more ids, so that the next that many at() keep references valid.
    void reserve(std::size_t extra) {
        while (2 * (count_ + extra) > keys_.size()) resize(2 * keys_.size());
    }
    // The value of id, a default one added if there is none.
    Value& at(int id) {
        if (2 * (count_ + 1) > keys_.size()) resize(2 * keys_.size());
        std::size_t slot = slotOf(id);
        for (; keys_[slot] != id; slot = (slot + 1) & mask_) {
            if (keys_[slot] != kEmpty) continue;
            keys_[slot] = id;
            values_[slot] = Value();
            ++count_;
            break;
        }
        return values_[slot];
    }
    template <class Visit>
    void forEach(Visit visit) const {
        for (std::size_t slot = 0; slot < keys_.size(); ++slot) {
            if (keys_[slot] != kEmpty) visit(keys_[slot], values_[slot]);
        }
    }

private:
    static constexpr int kEmpty = -1;
    // Fibonacci hashing: neighbouring ids, as a region of a mesh has, spread over the table.
    std::size_t slotOf(int id) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >>
                                        shift_);
    }
    void resize(std::size_t capacity) {
        std::vector<int> keys(capacity, kEmpty);
        std::vector<Value> values(capacity);
        keys_.swap(keys);
        values_.swap(values);
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1) --shift_;
        count_ = 0;
        for (std::size_t slot = 0; slot < keys.size(); ++slot) {
            if (keys[slot] != kEmpty) at(keys[slot]) = values[slot];
        }
    }

    std::vector<int> keys_;
    std::vector<Value> values_;
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
};

// Front state in a hash table: only reached vertices cost anything.
using SparseFront = IdMap<FrontVertex>;

// Front state in per-vertex arrays kept between calls; an entry counts only if stamped in this
// generation, and the vertices stamped are listed for the result.
class StampedFront {
public:
    StampedFront(std::vector<FrontVertex>& values, std::vector<std::uint32_t>& stamps,
                 std::uint32_t generation)
        : values_(values), stamps_(stamps), generation_(generation) {}
    const FrontVertex* find(int v) const {
        return stamps_[v] == generation_ ? &values_[v] : nullptr;
    }
    void reserve(std::size_t) {}
    FrontVertex& at(int v) {
        if (stamps_[v] != generation_) {
            stamps_[v] = generation_;
            values_[v] = FrontVertex();
            touched_.push_back(v);
        }
        return values_[v];
    }
    template <class Visit>
    void forEach(Visit visit) const {
        for (int v : touched_) visit(v, values_[v]);
    }

private:
    std::vector<FrontVertex>& values_;
    std::vector<std::uint32_t>& stamps_;
    std::uint32_t generation_;
    std::vector<int> touched_;
};

// The distance to a corner C of a triangle (A, B, C) with side lengths ab, ac and bc, from a
// point source beyond the edge AB that lies da from A and db from B, when the straight line
// from the source to C crosses AB; infinite otherwise (the circles do not meet, the triangle
// is flat, or the line passes outside the edge, where the path through A or B is the shorter).
double throughEdge(double da, double db, double ab, double ac, double bc) {
    if (!(ab > 0.0)) return kUnreached;
    // The triangle unfolded: A at the origin, B at (ab, 0), C above the edge.
    const double cx = ((ac - bc) * (ac + bc) + ab * ab) / (2.0 * ab);
    const double cy2 = (ac - cx) * (ac + cx);
    // The source below the edge; the products keep precision when the distances are large
    // beside the edge.
    const double sx = ((da - db) * (da + db) + ab * ab) / (2.0 * ab);
    const double sy2 = (da - sx) * (da + sx);
    if (!(cy2 > 0.0) || !(sy2 >= 0.0)) return kUnreached;
    const double cy = std::sqrt(cy2);
    const double sy = -std::sqrt(sy2);
    const double crossing = sx + (cx - sx) * (-sy / (cy - sy));
    if (!(crossing >= 0.0 && crossing <= ab)) return kUnreached;
    return std::sqrt((cx - sx) * (cx - sx) + (cy - sy) * (cy - sy));
}

// Whether a face is crossed whole: every corner turns the same way about the face's normal
// (Newell's), as the metric sees the points.
bool crossedWhole(const std::vector<Vec3>& points, IndexSpan face, const Metric& metric) {
    const int n = face.size();
    if (n == 3) return true;
    if (n > kMaxWholeFace) return false;
    Vec3 p[kMaxWholeFace + 2];
    for (int k = 0; k < n; ++k) p[k] = metric.mapped(points[face[k]]);
    p[n] = p[0];
    p[n + 1] = p[1];
    Vec3 normal{0, 0, 0};
    for (int k = 0; k < n; ++k) normal = add(normal, cross(p[k], p[k + 1]));
    for (int k = 0; k < n; ++k) {
        const Vec3 turn = cross(sub(p[k + 1], p[k]), sub(p[k + 2], p[k + 1]));
        if (dot(turn, normal) < 0.0) return false;
    }
    return true;
}

template <class Front>
class Propagation {
public:
    Propagation(const PolyMesh& mesh, const std::vector<Vec3>& points, double maxDistance,
                const Metric& metric, Front& front)
        : mesh_(mesh), points_(points), maxDistance_(maxDistance), metric_(metric), front_(front) {}

    std::vector<VertexDistance> run(const std::vector<int>& seeds) {
        for (std::size_t s = 0; s < seeds.size(); ++s) {
            const int seed = seeds[s];
            if (seed >= 0 && seed < mesh_.vertexCount() && 0.0 <= maxDistance_)
                offer(seed, 0.0, static_cast<int>(s));
        }
        while (!queue_.empty()) {
            const auto [d, v] = queue_.top();
            queue_.pop();
            FrontVertex& state = front_.at(v);
            if (d != state.distance) continue;  // superseded by a shorter distance
            state.settled = true;
            const FrontVertex settled = state;
            for (int face : mesh_.vertexFaces(v)) crossFace(face, v, settled);
        }
        std::vector<VertexDistance> reached;
        front_.forEach([&](int v, const FrontVertex& state) {
            if (state.settled && state.distance <= maxDistance_)
                reached.push_back({v, state.distance});
        });
        std::sort(
            reached.begin(), reached.end(),
            [](const VertexDistance& a, const VertexDistance& b) { return a.vertex < b.vertex; });
        return reached;
    }

private:
    // Sets a vertex's distance if it is shorter, queueing it again. Beyond maxDistance a vertex
    // is still followed while it could improve a vertex within: a distance through it is at
    // least its own less the length to the other vertex across the face (triangle inequality
    // in the unfolded plane), so those within maxDistance plus that length may matter.
    void offer(int v, double d, int seed) { offer(v, front_.at(v), d, seed); }
    void offer(int v, FrontVertex& state, double d, int seed) {
        if (!(d < shortestNeeded(state))) return;
        if (!(d <= maxDistance_ || d <= maxDistance_ + reachAround(v))) return;
        state.distance = d;
        state.seed = seed;
        queue_.push({d, v});
    }

    // The distance below which a vertex takes a new one.
    static double shortestNeeded(const FrontVertex& state) {
        return state.settled ? state.distance * (1.0 - kReopenFraction) : state.distance;
    }

    // The farthest any other corner of a face of v lies from v.
    double reachAround(int v) const {
        double farthest = 0.0;
        for (int face : mesh_.vertexFaces(v)) {
            for (int corner : mesh_.faceVertices(face))
                farthest = std::max(farthest, length(v, corner));
        }
        return farthest;
    }

    double length(int a, int b) const { return metric_.distance(points_[a], points_[b]); }

    // Whether a face is crossed whole, worked out once per face (each is crossed from all its
    // corners).
    bool faceCrossedWhole(int face, IndexSpan corners) {
        if (corners.size() == 3) return true;
        char& known = faceShapes_.at(face);
        if (known == kShapeUnknown) known = crossedWhole(points_, corners, metric_) ? 1 : 2;
        return known == 1;
    }

    // Offers the other vertices of a face the distances through the just settled vertex v.
    void crossFace(int face, int v, const FrontVertex& from) {
        const IndexSpan corners = mesh_.faceVertices(face);
        if (faceCrossedWhole(face, corners)) {
            crossPolygon(corners.begin(), corners.size(), v, from);
            return;
        }
        for (int k = 0; k < mesh_.faceTriangleCount(face); ++k) {
            const std::array<int, 3> triangle = mesh_.triangleVertices(face, k);
            if (std::find(triangle.begin(), triangle.end(), v) != triangle.end())
                crossPolygon(triangle.data(), 3, v, from);
        }
    }

    // The same over a convex polygon of n corners, one of which is v.
    void crossPolygon(const int* corners, int n, int v, const FrontVertex& from) {
        // The corners in order from v (corner 0), their states and their lengths from v.
        int corner[kMaxWholeFace];
        FrontVertex* state[kMaxWholeFace];
        double fromV[kMaxWholeFace];
        int at = 0;
        while (corners[at] != v) ++at;
        front_.reserve(n);
        for (int k = 1; k < n; ++k) {
            corner[k] = corners[at + k < n ? at + k : at + k - n];
            state[k] = &front_.at(corner[k]);
            fromV[k] = length(v, corner[k]);
        }
        // The polygon edges at v (to corners 1 and n - 1) whose other end is settled from the
        // same seed can be entry edges for the other corners.
        const int ends[2] = {1, n - 1};
        double endDistances[2] = {kUnreached, kUnreached};
        for (int e = 0; e < 2; ++e) {
            const FrontVertex& end = *state[ends[e]];
            if (end.settled && end.seed == from.seed) endDistances[e] = end.distance;
        }
        for (int k = 1; k < n; ++k) {
            // Straight from v cannot shorten a corner settled no farther than v.
            const bool behind = state[k]->settled && state[k]->distance <= from.distance;
            double best = behind ? kUnreached : from.distance + fromV[k];
            for (int e = 0; e < 2; ++e) {
                const int end = ends[e];
                if (end == k || endDistances[e] == kUnreached) continue;
                best = std::min(best, throughEdge(from.distance, endDistances[e], fromV[end],
                                                  fromV[k], length(corner[end], corner[k])));
            }
            offer(corner[k], *state[k], best, from.seed);
        }
    }

    using Entry = std::pair<double, int>;
    const PolyMesh& mesh_;
    const std::vector<Vec3>& points_;
    double maxDistance_;
    const Metric& metric_;
    Front& front_;
    static constexpr char kShapeUnknown = 0;
    IdMap<char> faceShapes_;  // per face met: kShapeUnknown, 1 crossed whole, 2 by triangles
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue_;
};

}  // namespace

std::vector<VertexDistance> surfaceDistances(const PolyMesh& mesh, const std::vector<Vec3>& points,
                                             const std::vector<int>& seeds, double maxDistance,
                                             const Metric& metric) {
    SparseFront front;
    return Propagation<SparseFront>(mesh, points, maxDistance, metric, front).run(seeds);
}

std::vector<VertexDistance> SurfaceDistanceSolver::compute(const PolyMesh& mesh,
                                                           const std::vector<Vec3>& points,
                                                           const std::vector<int>& seeds,
                                                           double maxDistance,
                                                           const Metric& metric) {
    if (front_.size() != static_cast<std::size_t>(mesh.vertexCount())) {
        front_.assign(mesh.vertexCount(), FrontVertex());
        stamps_.assign(mesh.vertexCount(), 0u);
        generation_ = 0;
    }
    if (++generation_ == 0) {  // the stamp wrapped: old marks could look current
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        generation_ = 1;
    }
    StampedFront front(front_, stamps_, generation_);
    return Propagation<StampedFront>(mesh, points, maxDistance, metric, front).run(seeds);
}

}  // namespace host::geometry
