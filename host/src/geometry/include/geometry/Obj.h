// Wavefront OBJ reading and writing: positions, polygons, texture coordinates per face corner,
// groups, materials and their libraries, smoothing groups, the object name and vertex colours.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/PolyMesh.h"
#include "geometry/Vec3.h"

namespace host::geometry {

// Per-vertex colours: rgb[v] is vertex v's colour when assigned[v] is 1. Both empty when no
// vertex has one. Colours are single precision, as the host keeps them.
struct VertexColors {
    struct Rgb {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
    };
    std::vector<Rgb> rgb;
    std::vector<unsigned char> assigned;
    bool empty() const { return assigned.empty(); }
};

bool operator==(const VertexColors& a, const VertexColors& b);

// The arrays of a file, ready for the PolyMesh constructor (0-based vertex ids) and
// PolyMesh::setFaceData.
struct ObjMesh {
    std::vector<Vec3> points;
    std::vector<int> faceCounts;
    std::vector<int> faceConnects;
    // Groups and materials are listed in the order the faces first use them; a group or
    // material statement that no face follows leaves nothing.
    FaceData faceData;
    // The name of the first object statement ("o name"); empty when there is none.
    std::string objectName;
    VertexColors colors;
};

// A read mesh, or an error text (then the mesh is empty). `warning`, when not empty, is one
// text naming the statements that were skipped because the reader does not keep them.
struct ObjReadResult {
    ObjMesh mesh;
    std::string error;
    std::string warning;
    bool ok() const { return error.empty(); }
};

// Reads the file at path. A UTF-8 byte-order mark at the start is skipped. Understood:
// "v x y z [w]" (w ignored) and "v x y z r g b" (a vertex colour); "vt u [v [w]]" (w ignored);
// "vn" (read over: normals are computed from the shape when written); "f" with 3 or more
// corners in the forms v, v/vt, v//vn, v/vt/vn, with 1-based or negative (relative to the
// elements read so far) indices that must name a vertex (and texture coordinate) already read;
// "g [names]" (no names: the faces that follow have no group), "usemtl name" (no name: the
// faces that follow have no material), "mtllib files", "o name", "s number|off", comments (# to
// the end of the line) and blank lines. The other statements of the format (polylines, points,
// curves, surfaces and their attributes) are skipped and named in the warning. Anything else,
// a malformed number or index, or a face repeating a vertex on consecutive corners is an error
// "<path> line <N>: <what>"; a file that cannot be opened gives "<path>: cannot open the file".
// `progress`, when given, hears the fraction of the file read (0 .. 1) now and then.
ObjReadResult readObj(const std::string& path, const std::function<void(double)>& progress = {});

// As readObj(path), reading from a stream; name stands for the file in error texts. `size`,
// when above 0, is the stream's length for the progress fractions.
ObjReadResult readObj(std::istream& in, const std::string& name,
                      const std::function<void(double)>& progress = {}, double size = 0.0);

// One mesh to write: its faces and face data come from mesh, its positions from points (for
// example world positions; one per vertex of mesh) or, when points is null, from the mesh's
// own points; colors, when not null, are written on the "v" lines of the vertices that have one.
struct ObjExportMesh {
    std::string name;
    const PolyMesh* mesh = nullptr;
    const std::vector<Vec3>* points = nullptr;
    const VertexColors* colors = nullptr;
};

// The first vertices (at most `limit`, ascending) whose position has a coordinate that is not a
// finite number.
std::vector<int> nonFiniteVertices(const std::vector<Vec3>& points, int limit);

// Writes the meshes, one after another: the material libraries of all of them on one "mtllib"
// line first, then for each mesh "o <name>", its "v" lines (positions in the shortest text that
// reads back to the same double), its "vt" lines, "vn" lines computed from the written positions
// (angle-weighted over the faces that share a smoothing group at the vertex; a face whose
// smoothing is off gets its own normal; a mesh without smoothing groups is smooth everywhere)
// and its "f" lines (1-based ids, counting on across the meshes), with "g", "usemtl" and "s"
// wherever a face's group, material or smoothing group differs from the face before. Reading
// the text of one mesh back gives the same arrays, face data, object name and colours. Returns
// false, writing nothing, if a mesh is missing, its points or colours do not match its vertex
// count or a position is not finite; false if the stream failed. `progress` hears the fraction
// written (0 .. 1) now and then.
bool writeObj(std::ostream& out, const std::vector<ObjExportMesh>& meshes,
              const std::function<void(double)>& progress = {});

}  // namespace host::geometry
