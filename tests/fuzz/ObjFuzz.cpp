// Fuzz target: any bytes as an OBJ file. What the reader accepts must build a mesh (with its
// face data) or be refused by the mesh with std::invalid_argument, and the mesh written out must
// read back to the same arrays, face data, object name and colours.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

#include "geometry/Obj.h"
#include "geometry/PolyMesh.h"

namespace {

using host::geometry::ObjMesh;
using host::geometry::ObjReadResult;
using host::geometry::PolyMesh;

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameMesh(const ObjMesh& a, const ObjMesh& b) {
    if (a.points.size() != b.points.size()) return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (!sameBits(a.points[i].x, b.points[i].x) || !sameBits(a.points[i].y, b.points[i].y) ||
            !sameBits(a.points[i].z, b.points[i].z)) {
            return false;
        }
    }
    return a.faceCounts == b.faceCounts && a.faceConnects == b.faceConnects &&
           a.faceData == b.faceData && a.objectName == b.objectName && a.colors == b.colors;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "ObjFuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const ObjReadResult read = host::geometry::readObj(in, "fuzz.obj");
    if (!read.ok()) return 0;
    PolyMesh mesh;
    try {
        mesh = PolyMesh(read.mesh.points, read.mesh.faceCounts, read.mesh.faceConnects);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    try {
        mesh.setFaceData(read.mesh.faceData);
    } catch (const std::invalid_argument& problem) {
        fail((std::string("the reader's face data does not fit its mesh: ") + problem.what())
                 .c_str());
    }
    std::ostringstream out;
    if (!host::geometry::writeObj(out,
                                  {{read.mesh.objectName, &mesh, nullptr, &read.mesh.colors}})) {
        fail("the mesh was not written");
    }
    std::istringstream written(out.str());
    const ObjReadResult reread = host::geometry::readObj(written, "written.obj");
    if (!reread.ok()) fail(("the written mesh did not read back: " + reread.error).c_str());
    if (!reread.warning.empty()) fail(("the written mesh warned: " + reread.warning).c_str());
    if (!sameMesh(read.mesh, reread.mesh)) fail("the written mesh read back different");
    return 0;
}
