// Shared pieces of the selection layer's script commands.
#pragma once

#include <maya/MArgParser.h>
#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MSelectionList.h>

#include <string>
#include <vector>

#include "Item.h"

namespace host::selection {

// The object words of a parsed command line.
std::vector<std::string> objectNames(const MArgParser& parser);
// Resolves each name as MSelectionList::add does; throws mel::Error "No object matches name:
// <name>" for the first that matches nothing.
MSelectionList resolveObjects(const std::vector<std::string>& names);
// The named objects, or the active selection when the command names none.
MSelectionList objectsOrSelection(const MArgParser& parser);
// The items of a list.
const std::vector<Item>& itemsOf(const MSelectionList& list);

// The transform an object item stands for: the path itself for a transform, the parent of a
// shape. An invalid path for anything else.
MDagPath transformOf(const MDagPath& path);
// The mesh shapes an item stands for: a mesh shape itself, or the mesh shapes directly below a
// transform that are not intermediate objects.
std::vector<MDagPath> meshesOf(const MDagPath& path);
// The vertex ids of a mesh component (the ends of edges, the corners of faces), ascending and
// distinct; every vertex for a null component.
std::vector<int> vertexIdsOf(const MDagPath& mesh, const MObject& component);

// A flag's three numbers; false when the flag was not given.
bool flagTriple(const MArgParser& parser, const char* flag, double values[3]);

}  // namespace host::selection
