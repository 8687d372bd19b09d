// The polygon primitives of the creation commands, built as plain arrays in object space.
#pragma once

#include <vector>

#include "geometry/Vec3.h"

namespace host::scene {

struct MeshArrays {
    std::vector<geometry::Vec3> points;
    std::vector<int> counts;    // vertices per face
    std::vector<int> connects;  // vertex ids of all faces, in winding order
};

// The vertex counts of the primitives below, as doubles so that no count overflows.
double planeVertexCount(int subdivisionsX, int subdivisionsY);
double cubeVertexCount(int subdivisionsX, int subdivisionsY, int subdivisionsZ);
double sphereVertexCount(int subdivisionsX, int subdivisionsY);
double cylinderVertexCount(int subdivisionsX, int subdivisionsY, int subdivisionsZ);

// A plane in XZ facing +Y, centred at the origin: width along X, height along Z,
// (subdivisionsX + 1) x (subdivisionsY + 1) vertices, rows from +Z to -Z, X ascending.
MeshArrays planeArrays(double width, double height, int subdivisionsX, int subdivisionsY);

// A box centred at the origin with outward faces: width along X, height along Y, depth along
// Z, each side divided into a grid.
MeshArrays cubeArrays(double width, double height, double depth, int subdivisionsX,
                      int subdivisionsY, int subdivisionsZ);

// A sphere with its poles on Y: subdivisionsX vertices around each ring, subdivisionsY bands
// from pole to pole; quads between rings and triangles at the poles, facing outwards.
MeshArrays sphereArrays(double radius, int subdivisionsX, int subdivisionsY);

// A cylinder along Y centred at the origin: subdivisionsY + 1 rings of subdivisionsX vertices
// from the bottom (y = -height / 2) to the top, ring r holding vertices r * subdivisionsX
// onwards, the first of each ring on +X and the rest anticlockwise seen from +Y. Caps facing
// down and up: with subdivisionsZ 0 one polygon each; otherwise subdivisionsZ - 1 inner rings
// per cap (the bottom cap's, outer first, then the top cap's) and triangles around a centre
// vertex (the last two vertices: bottom, then top).
MeshArrays cylinderArrays(double radius, double height, int subdivisionsX, int subdivisionsY,
                          int subdivisionsZ);

}  // namespace host::scene
