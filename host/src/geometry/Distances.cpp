#include "geometry/Distances.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GridSizing.h"

namespace host::geometry {
namespace {

constexpr int kMaxPointGridDivisions = 1024;

bool byVertex(const VertexDistance& a, const VertexDistance& b) {
    return a.vertex < b.vertex;
}

bool byVertexThenDistance(const VertexDistance& a, const VertexDistance& b) {
    return a.vertex < b.vertex || (a.vertex == b.vertex && a.distance < b.distance);
}

// The distinct seeds that are vertices of the mesh, ascending.
std::vector<int> validSeeds(const PolyMesh& mesh, std::vector<int> seeds) {
    seeds.erase(std::remove_if(seeds.begin(), seeds.end(),
                               [&mesh](int s) { return s < 0 || s >= mesh.vertexCount(); }),
                seeds.end());
    std::sort(seeds.begin(), seeds.end());
    seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
    return seeds;
}

// Keeps one entry per vertex, the nearest, ascending vertex id.
void keepNearest(std::vector<VertexDistance>& found) {
    std::sort(found.begin(), found.end(), byVertexThenDistance);
    found.erase(std::unique(found.begin(), found.end(),
                            [](const VertexDistance& a, const VertexDistance& b) {
                                return a.vertex == b.vertex;
                            }),
                found.end());
}

}  // namespace

Metric::Metric(const std::array<Vec3, 3>& rows) : rows_(rows) {
    plain_ = rows[0].x == 1 && rows[0].y == 0 && rows[0].z == 0 && rows[1].x == 0 &&
             rows[1].y == 1 && rows[1].z == 0 && rows[2].x == 0 && rows[2].y == 0 && rows[2].z == 1;
    // The columns of the inverse are the cross products of pairs of rows over the determinant;
    // the farthest an axis can reach within a unit measured radius is its column's length.
    const double det = dot(rows[0], cross(rows[1], rows[2]));
    const double inf = std::numeric_limits<double>::infinity();
    unitReach_ = {inf, inf, inf};
    if (!std::isfinite(det) || det == 0.0) return;
    unitReach_ = {geometry::length(cross(rows[1], rows[2])) / std::abs(det),
                  geometry::length(cross(rows[2], rows[0])) / std::abs(det),
                  geometry::length(cross(rows[0], rows[1])) / std::abs(det)};
}

Vec3 Metric::reach(double radius) const {
    auto along = [radius](double unit) { return std::isinf(unit) ? unit : unit * radius; };
    return {along(unitReach_.x), along(unitReach_.y), along(unitReach_.z)};
}

std::vector<VertexDistance> volumeDistances(const PolyMesh& mesh, const std::vector<int>& seeds,
                                            double maxDistance, const Metric& metric) {
    std::vector<VertexDistance> found;
    const std::vector<int> starts = validSeeds(mesh, seeds);
    if (starts.empty() || !(maxDistance >= 0.0)) return found;
    const PointGrid& grid = mesh.pointGrid();
    for (int seed : starts) {
        const std::vector<VertexDistance> near =
            grid.neighbours(mesh.point(seed), maxDistance, metric);
        found.insert(found.end(), near.begin(), near.end());
    }
    keepNearest(found);
    return found;
}

std::vector<VertexDistance> volumeNeighbours(const std::vector<Vec3>& points, const Vec3& centre,
                                             double radius) {
    std::vector<VertexDistance> found;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = distance(points[i], centre);
        if (d <= radius) found.push_back({static_cast<int>(i), d});
    }
    return found;
}

PointGrid::PointGrid(const std::vector<Vec3>& points)
    : pointCount_(static_cast<int>(points.size())) {
    if (points.empty()) return;
    Box bounds;
    for (const Vec3& p : points) bounds.include(p);
    bounds.pad(1e-6 * bounds.largestExtent() + tinyPad(bounds));
    cells_ = automaticDivisions(bounds, pointCount_, kMaxPointGridDivisions);
    low_ = bounds.low;
    cellSize_ = {bounds.extent(0) / cells_[0], bounds.extent(1) / cells_[1],
                 bounds.extent(2) / cells_[2]};

    const std::size_t cellCount = static_cast<std::size_t>(cells_[0]) * cells_[1] * cells_[2];
    filings_.resize(points.size());
    cellOffsets_.assign(cellCount + 1, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        filings_[i].home = cellIndex(cellOf(points[i]));
        ++cellOffsets_[filings_[i].home + 1];
    }
    for (std::size_t c = 1; c < cellOffsets_.size(); ++c) cellOffsets_[c] += cellOffsets_[c - 1];
    cellPoints_.resize(points.size());
    cellPositions_.resize(points.size());
    std::vector<int> fill(cellOffsets_.begin(), cellOffsets_.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int slot = fill[filings_[i].home]++;
        filings_[i].slot = slot;
        cellPoints_[slot] = static_cast<int>(i);
        cellPositions_[slot] = points[i];
    }
    hasStrays_.assign(cellCount, 0);
}

// Clamped per axis, so that a point outside the box falls in a border cell and a range of cells
// from cellOf(low corner) to cellOf(high corner) still covers every point within the corners.
std::array<int, 3> PointGrid::cellOf(const Vec3& p) const {
    std::array<int, 3> c{};
    for (int a = 0; a < 3; ++a) {
        const double f = (component(p, a) - component(low_, a)) / component(cellSize_, a);
        c[a] = f >= 0.0 ? static_cast<int>(std::min(f, cells_[a] - 1.0)) : 0;
    }
    return c;
}

void PointGrid::move(int id, const Vec3& position) {
    Filing& filing = filings_[id];
    const int cell = cellIndex(cellOf(position));
    if (filing.strayCell >= 0) removeStray(id);
    if (cell == filing.home) {
        cellPoints_[filing.slot] = id;
        cellPositions_[filing.slot] = position;
    } else {
        cellPoints_[filing.slot] = -1;
        addStray(id, cell, position);
    }
}

void PointGrid::addStray(int id, int cell, const Vec3& position) {
    strays_[cell].push_back({position, id});
    hasStrays_[cell] = 1;
    filings_[id].strayCell = cell;
    ++strayCount_;
}

void PointGrid::removeStray(int id) {
    const int cell = filings_[id].strayCell;
    std::vector<Stray>& list = strays_[cell];
    const auto it =
        std::find_if(list.begin(), list.end(), [id](const Stray& s) { return s.id == id; });
    *it = list.back();
    list.pop_back();
    if (list.empty()) {
        strays_.erase(cell);
        hasStrays_[cell] = 0;
    }
    filings_[id].strayCell = -1;
    --strayCount_;
}

template <class Visit>
void PointGrid::forEachWithin(const Vec3& centre, double radius, const Metric& metric,
                              Visit visit) const {
    if (pointCount_ == 0 || !(radius >= 0.0)) return;
    // Widened a little so that rounding in the cell lookup never drops a point on the boundary.
    const double slack = 1e-3 * length(cellSize_);
    const Vec3 reach = add(metric.reach(radius * (1.0 + 1e-9)), Vec3{slack, slack, slack});
    const std::array<int, 3> low = cellOf(sub(centre, reach));
    const std::array<int, 3> high = cellOf(add(centre, reach));
    auto test = [&](const Vec3& position, int id) {
        const double d = metric.distance(position, centre);
        if (d <= radius) visit(id, d);
    };
    forEachCell(low, high, [&](const std::array<int, 3>& c) {
        const int cell = cellIndex(c);
        for (int slot = cellOffsets_[cell]; slot < cellOffsets_[cell + 1]; ++slot) {
            if (cellPoints_[slot] >= 0) test(cellPositions_[slot], cellPoints_[slot]);
        }
        if (!hasStrays_[cell]) return;
        for (const Stray& stray : strays_.at(cell)) test(stray.position, stray.id);
    });
}

std::vector<VertexDistance> PointGrid::neighbours(const Vec3& centre, double radius,
                                                  const Metric& metric) const {
    std::vector<VertexDistance> found;
    forEachWithin(centre, radius, metric, [&found](int id, double d) { found.push_back({id, d}); });
    std::sort(found.begin(), found.end(), byVertex);
    return found;
}

int PointGrid::nearest(const Vec3& centre, double radius, const Metric& metric) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    forEachWithin(centre, radius, metric, [&](int id, double d) {
        if (d < bestDistance || (d == bestDistance && id < best)) {
            best = id;
            bestDistance = d;
        }
    });
    return best;
}

}  // namespace host::geometry
