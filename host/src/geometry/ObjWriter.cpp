#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Normals.h"
#include "geometry/Obj.h"

namespace host::geometry {
namespace {

// Builds one line at a time and hands it to the stream, telling `progress` how far the work is
// every 65,536 lines.
class LineWriter {
public:
    LineWriter(std::ostream& out, const std::function<void(double)>& progress, double totalLines)
        : out_(out), progress_(progress), totalLines_(totalLines) {}

    LineWriter& text(std::string_view text) {
        line_ += text;
        return *this;
    }
    // The shortest decimal text that reads back as exactly the same value.
    template <class Number>
    LineWriter& number(Number value) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        line_.append(buffer, result.ptr);
        return *this;
    }
    LineWriter& space() {
        line_ += ' ';
        return *this;
    }
    void end() {
        line_ += '\n';
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        line_.clear();
        if (progress_ && totalLines_ > 0.0 && ++lines_ % 65536 == 0) {
            progress_(static_cast<double>(lines_) / totalLines_);
        }
    }

private:
    std::ostream& out_;
    const std::function<void(double)>& progress_;
    double totalLines_;
    std::string line_;
    std::uint64_t lines_ = 0;
};

// The normals written for a mesh and the normal of each face corner.
struct CornerNormals {
    std::vector<Vec3> normals;
    std::vector<int> cornerNormal;
};

// Angle-weighted over the faces at the vertex that share the smoothing group.
Vec3 groupNormal(const PolyMesh& shape, const std::vector<int>& smoothing, int vertex, int group) {
    Vec3 sum;
    for (int f : shape.vertexFaces(vertex)) {
        if (smoothing[f] != group) continue;
        const IndexSpan v = shape.faceVertices(f);
        for (int i = 0; i < v.size(); ++i) {
            if (v[i] == vertex) {
                sum = add(sum, scale(shape.faceNormal(f), cornerAngleOf(shape, f, i)));
            }
        }
    }
    return normalized(sum);
}

// Normals as the mesh is shaded: smooth everywhere when it has no smoothing groups (one
// normal per vertex); otherwise one per vertex and smoothing group, and one per face whose
// smoothing is off.
CornerNormals cornerNormals(const PolyMesh& shape) {
    CornerNormals result;
    const std::vector<int>& smoothing = shape.faceData().faceSmoothing;
    if (smoothing.empty()) {
        result.normals = shape.vertexNormals(true);
        result.cornerNormal = shape.faceConnects();
        return result;
    }
    result.cornerNormal.reserve(shape.faceConnects().size());
    std::unordered_map<std::uint64_t, int> ids;
    for (int f = 0; f < shape.faceCount(); ++f) {
        const int group = smoothing[f];
        const int flat = group == 0 ? static_cast<int>(result.normals.size()) : -1;
        if (group == 0) result.normals.push_back(shape.faceNormal(f));
        for (int v : shape.faceVertices(f)) {
            if (group == 0) {
                result.cornerNormal.push_back(flat);
                continue;
            }
            const std::uint64_t key =
                (static_cast<std::uint64_t>(v) << 32) | static_cast<std::uint32_t>(group);
            const auto [found, added] = ids.emplace(key, static_cast<int>(result.normals.size()));
            if (added) result.normals.push_back(groupNormal(shape, smoothing, v, group));
            result.cornerNormal.push_back(found->second);
        }
    }
    return result;
}

// What the statements before a face have set, carried from face to face and mesh to mesh.
struct FaceState {
    std::string group;
    std::string material;
    int smoothing = -1;  // none written yet
};

const std::string& nameAt(const std::vector<int>& indices, const std::vector<std::string>& names,
                          int element) {
    static const std::string none;
    if (indices.empty() || indices[element] < 0) return none;
    return names[indices[element]];
}

// The group, material and smoothing statements that face f needs after the faces before it.
void writeFaceState(LineWriter& line, const FaceData& data, int f, FaceState& state) {
    const std::string& group = nameAt(data.faceGroups, data.groups, f);
    if (group != state.group) {
        line.text("g");
        if (!group.empty()) line.space().text(group);
        line.end();
        state.group = group;
    }
    const std::string& material = nameAt(data.faceMaterials, data.materials, f);
    if (material != state.material) {
        line.text("usemtl");
        if (!material.empty()) line.space().text(material);
        line.end();
        state.material = material;
    }
    // A mesh without smoothing groups is smooth everywhere: after another mesh's groups it
    // takes group 1.
    const int smoothing = !data.faceSmoothing.empty() ? data.faceSmoothing[f]
                          : state.smoothing < 0       ? -1
                                                      : 1;
    if (smoothing >= 0 && smoothing != state.smoothing) {
        line.text("s ");
        if (smoothing == 0) {
            line.text("off");
        } else {
            line.number(smoothing);
        }
        line.end();
        state.smoothing = smoothing;
    }
}

// The 1-based numbers of the first vertex, texture coordinate and normal of a mesh.
struct FirstIds {
    int vertex = 1;
    int uv = 1;
    int normal = 1;
};

void writeMesh(LineWriter& line, const ObjExportMesh& item, FirstIds& first, FaceState& state) {
    PolyMesh shape(*item.mesh);
    if (item.points) shape.setPoints(*item.points);
    const FaceData& data = shape.faceData();
    if (!item.name.empty()) line.text("o ").text(item.name).end();
    const VertexColors* colors = item.colors && !item.colors->empty() ? item.colors : nullptr;
    for (int v = 0; v < shape.vertexCount(); ++v) {
        const Vec3& p = shape.point(v);
        line.text("v ").number(p.x).space().number(p.y).space().number(p.z);
        if (colors && colors->assigned[v]) {
            const VertexColors::Rgb& c = colors->rgb[v];
            line.space().number(c.r).space().number(c.g).space().number(c.b);
        }
        line.end();
    }
    for (const Uv& uv : data.uvs) line.text("vt ").number(uv.u).space().number(uv.v).end();
    const CornerNormals normals = cornerNormals(shape);
    for (const Vec3& n : normals.normals) {
        line.text("vn ").number(n.x).space().number(n.y).space().number(n.z).end();
    }
    const std::vector<int>& connects = shape.faceConnects();
    for (int f = 0; f < shape.faceCount(); ++f) {
        writeFaceState(line, data, f, state);
        line.text("f");
        for (int c = shape.faceOffsets()[f]; c < shape.faceOffsets()[f + 1]; ++c) {
            line.space().number(connects[c] + first.vertex).text("/");
            if (!data.cornerUvs.empty() && data.cornerUvs[c] >= 0) {
                line.number(data.cornerUvs[c] + first.uv);
            }
            line.text("/").number(normals.cornerNormal[c] + first.normal);
        }
        line.end();
    }
    first.vertex += shape.vertexCount();
    first.uv += static_cast<int>(data.uvs.size());
    first.normal += static_cast<int>(normals.normals.size());
}

bool writable(const ObjExportMesh& item) {
    if (!item.mesh) return false;
    const std::size_t count = item.mesh->points().size();
    const std::vector<Vec3>& points = item.points ? *item.points : item.mesh->points();
    if (points.size() != count) return false;
    if (item.colors && !item.colors->empty() &&
        (item.colors->rgb.size() != count || item.colors->assigned.size() != count)) {
        return false;
    }
    return nonFiniteVertices(points, 1).empty();
}

}  // namespace

std::vector<int> nonFiniteVertices(const std::vector<Vec3>& points, int limit) {
    std::vector<int> found;
    for (std::size_t v = 0; v < points.size() && static_cast<int>(found.size()) < limit; ++v) {
        const Vec3& p = points[v];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            found.push_back(static_cast<int>(v));
        }
    }
    return found;
}

bool writeObj(std::ostream& out, const std::vector<ObjExportMesh>& meshes,
              const std::function<void(double)>& progress) {
    double totalLines = 0.0;
    std::vector<std::string> libraries;
    for (const ObjExportMesh& item : meshes) {
        if (!writable(item)) return false;
        const PolyMesh& mesh = *item.mesh;
        totalLines += 2.0 * mesh.vertexCount() + mesh.faceCount() +
                      static_cast<double>(mesh.faceData().uvs.size());
        for (const std::string& library : mesh.faceData().materialLibraries) {
            if (std::find(libraries.begin(), libraries.end(), library) == libraries.end()) {
                libraries.push_back(library);
            }
        }
    }
    LineWriter line(out, progress, totalLines);
    if (!libraries.empty()) {
        line.text("mtllib");
        for (const std::string& library : libraries) line.space().text(library);
        line.end();
    }
    FirstIds first;
    FaceState state;
    for (const ObjExportMesh& item : meshes) writeMesh(line, item, first, state);
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace host::geometry
