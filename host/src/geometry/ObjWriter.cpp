#include <charconv>
#include <string>

#include "geometry/Obj.h"

namespace host::geometry {
namespace {

// The shortest decimal text that reads back as exactly the same double.
std::string roundTrip(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void writePoints(std::ostream& out, const std::vector<Vec3>& points) {
    for (const Vec3& p : points) {
        out << "v " << roundTrip(p.x) << ' ' << roundTrip(p.y) << ' ' << roundTrip(p.z) << '\n';
    }
}

void writeFaces(std::ostream& out, const PolyMesh& mesh, int firstId) {
    for (int f = 0; f < mesh.faceCount(); ++f) {
        out << 'f';
        for (int v : mesh.faceVertices(f)) out << ' ' << v + firstId;
        out << '\n';
    }
}

}  // namespace

bool writeObj(std::ostream& out, const std::vector<ObjExportMesh>& meshes) {
    for (const ObjExportMesh& item : meshes) {
        if (!item.mesh || (item.points && item.points->size() != item.mesh->points().size())) {
            return false;
        }
    }
    int firstId = 1;
    for (const ObjExportMesh& item : meshes) {
        const std::vector<Vec3>& points = item.points ? *item.points : item.mesh->points();
        out << "g " << item.name << '\n';
        writePoints(out, points);
        writeFaces(out, *item.mesh, firstId);
        firstId += static_cast<int>(points.size());
    }
    return static_cast<bool>(out);
}

}  // namespace host::geometry
