// The meshes the view shows.
#pragma once

#include <maya/MDagPath.h>

#include <vector>

namespace host::ui {

// Paths of every mesh shape in the scene that the view draws and picks (intermediate objects
// are neither drawn nor picked), in scene order.
std::vector<MDagPath> viewedMeshes();

// The shape of the nearest viewed mesh that the active view's ray through port position (x, y)
// crosses, as a click picks it; false when the ray crosses none.
bool meshUnderPointer(short x, short y, MDagPath& nearest);

}  // namespace host::ui
