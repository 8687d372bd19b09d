// The reference positions of compare pictures.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MPoint.h>

#include <vector>

namespace host::ui {

// The mesh's object-space points from the latest snapshot that recorded it, else its points at
// creation; empty for a path that leads to no mesh.
std::vector<MPoint> referencePoints(const MDagPath& mesh);

}  // namespace host::ui
