// The stand-in's scene as tests, torvel-host and the higher layers reach it: reset, lookups,
// mesh set-up, the default camera, OBJ import and export, and the intersection accelerator
// bookkeeping.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Interpreter.h"

namespace host {

// Empties the scene (every node is deleted: handles and paths to them become invalid), creates
// the default camera |persp|perspShape (eye (0, 0, 20) looking at the origin, up +Y,
// horizontal field of view 54.43 degrees, near 0.1, far 10000), zeroes the accelerator
// counters, and registers the scene's commands: polyPlane, polyCube, polySphere,
// polyCylinder, nurbsPlane, rename and file -import.
void resetScene();

// True for a node name the host accepts: a letter or underscore, then letters, digits and
// underscores.
bool isNodeName(const std::string& name);

// A living node by short name, full path ("|a|b") or partial path ("a|b"); null when none.
MObject findNode(const std::string& nameOrPath);
// A path to that node; an invalid path when there is none.
MDagPath findPath(const std::string& nameOrPath);
// Every living node, depth first from the world, children in creation order.
std::vector<MObject> sceneNodes();

// A top-level transform of that name (made unique) with a mesh shape below it built from
// object-space points and faces (vertex ids in winding order). Returns the shape's path.
// Throws std::invalid_argument for a face with fewer than 3 vertices or a bad vertex id.
MDagPath addMesh(const std::string& transformName, const std::vector<MPoint>& points,
                 const std::vector<std::vector<int>>& faces);

// A copy of a transform with copies of the shapes directly below it, under the same parent,
// named after the original (made unique). Returns the new transform; null for anything else.
MObject duplicateTransform(const MObject& transform);

// The colour set that the vertex colours of an OBJ file ("v x y z r g b") are read into, and
// whose colours an export writes back: the name the host gives a mesh's first colour set.
inline constexpr const char* kObjColorSetName = "colorSet1";

// Reads an OBJ file into one new top-level transform and mesh, returning the transform's name.
// The object is named after the file's object statement, else its first group, else the file's
// base name ("x.obj" -> "x" and "xShape"), made a valid and unique node name. The mesh keeps the
// file's texture coordinates, groups, materials, material libraries and smoothing groups (its
// face data); vertex colours go to a new current colour set kObjColorSetName. Statements that
// the reader skips are named in one warning. Throws host::mel::Error naming the file (and line)
// on failure; nothing is created then.
std::string importObj(const std::string& path);
// Writes the meshes (shape paths) to an OBJ file: world positions, normals computed from them,
// each mesh's face data and the colours of its colour set kObjColorSetName, one object per mesh
// named after its transform. The file is replaced only by a complete one. Throws
// host::mel::Error, leaving any file at path as it was, when a mesh has a position that is not a
// finite number (naming the first such vertices) or the file cannot be written (naming the
// cause).
void exportObj(const std::string& path, const std::vector<MDagPath>& meshes);

// Empties the scene as the host's new scene does: every node is deleted (handles and paths to
// them become invalid) and the default camera is made again in its default place. Registered
// commands, the creation hook and the accelerator counters stay.
void newScene();

// Called with the new transform after each creation command (polyPlane, polyCube,
// polySphere, polyCylinder, nurbsPlane); the selection layer selects it there. An empty function
// removes the hook.
void setCreationHook(std::function<void(const MObject& transform)> hook);

// Undo of the scene's commands. Each command that changes the scene records what it takes to
// take the change back and make it again (host/Commands.h: recordSceneChange); nodes removed
// by an undo are kept, so that redo puts back the same node objects and the handles and paths
// held to them work again.

// A part of a node that a command changes in place.
enum class NodePart {
    Channels,  // a transform's translate, rotate and scale
    Points,    // a mesh's object-space points
    Colors,    // a mesh's colour sets, their values and which one is current
};
// The values of one part of one node, as saveValues took them.
struct SavedValues;
// Takes the part's values; null when the node is not a living node with that part.
std::shared_ptr<const SavedValues> saveValues(const MObject& node, NodePart part);
// Puts the values back bit for bit; nothing when the node is no longer alive or a mesh's vertex
// count no longer fits.
void restoreValues(const SavedValues& saved);

// Where a node sits: its parent (the world's handle for a top-level node) and its index among
// the parent's children.
struct NodePlace {
    MObject node;
    MObject parent;
    std::size_t index = 0;
};
// The place of a living node.
NodePlace placeOf(const MObject& node);
// Puts a removed node back at its place with what was below it, under the names they had
// (made unique when taken meanwhile). False, and nothing changes, when the node is alive, was
// deleted again after its removal, or its parent is not alive.
bool putBack(const NodePlace& place);

// Runs a command's body, which changes the given parts in place, as one step: when the body
// throws, the parts are put back before the error goes on; otherwise the change is recorded
// under `text`. Parts of nodes that do not have them are skipped.
mel::Value changeInPlace(const std::string& text,
                         const std::vector<std::pair<MObject, NodePart>>& parts,
                         const std::function<mel::Value()>& body);
// Records a command that made these nodes: undo removes them, redo puts the same nodes back.
void recordCreation(const std::string& text, const std::vector<MObject>& created);
// Records a command that removed nodes, each place taken just before its removal: undo puts
// them back, redo removes them again.
void recordRemoval(const std::string& text, const std::vector<NodePlace>& removed);

// A vertex of a mesh and its distance from the nearest seed vertex, world units.
struct VertexDistance {
    int vertex = -1;
    double distance = 0.0;
};

// How vertexDistances measures.
enum class DistanceMeasure {
    Surface,  // across the faces of the seeds' connected pieces: the geodesic distance
    Volume,   // in a straight line, to any vertex of the mesh, connected or not
};

// The vertices of the mesh shape at `mesh` within maxDistance (world units, inclusive) of one of
// the seed vertices, each with its distance from the nearest one, ascending vertex id. Seeds
// are at distance 0; ids out of range are ignored. The work grows with the vertices within
// reach, not with the mesh (the straight-line measure searches a point grid that the mesh
// keeps until its points change). Empty when the path is not a living mesh.
std::vector<VertexDistance> vertexDistances(const MDagPath& mesh, const std::vector<int>& seeds,
                                            double maxDistance, DistanceMeasure measure);

// The mirror partner of a vertex of the mesh shape at `mesh`: the vertex whose position is
// nearest to the vertex's position reflected across the plane through the origin normal to
// `axis` (0 x, 1 y, 2 z), if it lies within tolerance (inclusive); the lowest id among equally
// near ones. Positions, plane and distance are taken in object space (MSpace::kObject) or world
// space (MSpace::kWorld). A vertex on the plane is its own partner. -1 when there is none, or
// for a path that is not a living mesh, a vertex out of range or another axis.
int mirrorVertex(const MDagPath& mesh, int vertex, int axis, MSpace::Space space, double tolerance);

// Ray-intersection accelerators: grids built for accelerated MFnMesh queries and explicit
// frees through freeCachedIntersectionAccelerator (of a cached one), since the last reset.
struct AcceleratorCounts {
    int builds = 0;
    int frees = 0;
};
AcceleratorCounts acceleratorCounts();
// True while the mesh holds an accelerator cached by an accelerated query and not freed.
bool hasCachedAccelerator(const MDagPath& mesh);

// For tests: with `plain` set, MFnMesh::closestIntersection and anyIntersection search by
// testing every triangle, whatever accelerator they are given, as the straightforward
// algorithm does; the accelerators must give the same bits. Cleared by resetHost.
void setPlainRayQueries(bool plain);

// Wall-clock seconds spent in whole-array point reads and writes (MFnMesh::getPoints and
// setPoints) since the program started: benchmarks subtract it to find a tool's own cost.
double wholeArrayPointSeconds();

// The object-space points a mesh shape had when it was made (created, imported, duplicated or
// copied), indexed by vertex id; empty when the path does not lead to a living mesh.
std::vector<MPoint> creationPoints(const MDagPath& mesh);

// The default camera's shape path, |persp|perspShape.
MDagPath cameraPath();
// Places the default camera in world space: at `eye`, looking at `lookAt`, with `up` as close
// to its up direction as possible; the distance to lookAt becomes its centre of interest.
// False (nothing changed) when eye and lookAt coincide or up is parallel to the view.
bool setCameraPlacement(const MPoint& eye, const MPoint& lookAt, const MVector& up);
// Sets the default camera's horizontal field of view (radians, in (0, pi)) and its clip
// planes (0 < nearClip < farClip). False (nothing changed) for values out of range.
bool setCameraLens(double horizontalFieldOfView, double nearClip, double farClip);

}  // namespace host
