// Fuzz target: any bytes as an OBJ file. What the reader accepts must build a mesh or be
// refused by the mesh with std::invalid_argument, and the mesh written out must read back to
// the same arrays.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "geometry/Obj.h"
#include "geometry/PolyMesh.h"

namespace {

using host::geometry::ObjMesh;
using host::geometry::ObjReadResult;
using host::geometry::PolyMesh;

bool sameArrays(const ObjMesh& a, const ObjMesh& b) {
    if (a.points.size() != b.points.size()) return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y ||
            a.points[i].z != b.points[i].z) {
            return false;
        }
    }
    return a.faceCounts == b.faceCounts && a.faceConnects == b.faceConnects;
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
    std::ostringstream out;
    if (!host::geometry::writeObj(out, {{"fuzz", &mesh, nullptr}})) fail("the mesh was not written");
    std::istringstream written(out.str());
    const ObjReadResult reread = host::geometry::readObj(written, "written.obj");
    if (!reread.ok()) fail(("the written mesh did not read back: " + reread.error).c_str());
    if (!sameArrays(read.mesh, reread.mesh)) fail("the written mesh read back different");
    return 0;
}
