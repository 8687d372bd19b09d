// Wavefront OBJ reading and writing: positions and polygons only.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/PolyMesh.h"
#include "geometry/Vec3.h"

namespace host::geometry {

// The polygon arrays of a file, ready for the PolyMesh constructor (0-based vertex ids).
struct ObjMesh {
    std::vector<Vec3> points;
    std::vector<int> faceCounts;
    std::vector<int> faceConnects;
};

// A read mesh, or an error text (then the mesh is empty).
struct ObjReadResult {
    ObjMesh mesh;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads the file at path. Understood: "v x y z [w]" (w ignored); "f" with 3 or more corners in
// the forms v, v/vt, v//vn, v/vt/vn, with 1-based or negative (relative to the vertices read so
// far) indices that must name a vertex already read; vt, vn, g, o, s, usemtl, mtllib lines,
// comments (# to the end of the line) and blank lines are skipped. Anything else, a malformed
// number or index, or a face repeating a vertex on consecutive corners is an error
// "<path> line <N>: <what>"; a file that cannot be opened gives "<path>: cannot open the file".
// `progress`, when given, hears the fraction of the file read (0 .. 1) now and then.
ObjReadResult readObj(const std::string& path,
                      const std::function<void(double)>& progress = {});

// As readObj(path), reading from a stream; name stands for the file in error texts. `size`,
// when above 0, is the stream's length for the progress fractions.
ObjReadResult readObj(std::istream& in, const std::string& name,
                      const std::function<void(double)>& progress = {}, double size = 0.0);

// One mesh to write: its faces come from mesh, its positions from points (for example world
// positions; one per vertex of mesh) or, when points is null, from the mesh's own points.
struct ObjExportMesh {
    std::string name;
    const PolyMesh* mesh = nullptr;
    const std::vector<Vec3>* points = nullptr;
};

// Writes each mesh as a group: "g <name>", its "v" lines (shortest text that reads back to the
// same double) and its "f" lines (1-based ids, counting on across the meshes). Returns false,
// writing nothing, if a mesh is missing or its points do not match its vertex count, and false
// if the stream failed.
bool writeObj(std::ostream& out, const std::vector<ObjExportMesh>& meshes);

}  // namespace host::geometry
