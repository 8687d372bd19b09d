// Making scene objects, shared by the creation commands and the extension API.
#pragma once

#include <string>

#include "SceneGraph.h"

namespace host::scene {

// A new top-level transform named `transformName` (made unique) with a mesh shape below it
// named after it ("pPlane1" -> "pPlaneShape1").
TransformNode& createMeshObject(const std::string& transformName, geometry::PolyMesh mesh);

// Tells the creation hook about a transform made by a creation command.
void notifyCreated(Node& transform);

// Registers polyPlane, polyCube, polySphere, nurbsPlane, rename and file (-import).
void defineSceneCommands();

}  // namespace host::scene
