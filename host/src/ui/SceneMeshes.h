// The meshes the view shows.
#pragma once

#include <maya/MDagPath.h>

#include <vector>

namespace host::ui {

// Paths of every mesh shape in the scene that the view draws and picks (intermediate objects
// are neither drawn nor picked), in scene order.
std::vector<MDagPath> viewedMeshes();

}  // namespace host::ui
