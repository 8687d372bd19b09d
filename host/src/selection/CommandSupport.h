// Shared pieces of the selection layer's script commands.
#pragma once

#include <maya/MArgParser.h>
#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MSelectionList.h>
#include <maya/MSyntax.h>

#include <string>
#include <vector>

#include "Item.h"
#include "host/Interpreter.h"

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

// A flag of a settings command: its names and its argument's type.
struct SettingFlag {
    const char* shortName;
    const char* longName;
    MSyntax::MArgType type;
};
// Parses a settings command's words: the flags, each once, in edit mode (with or without
// -edit) or query mode; throws mel::Error when they do not fit.
MArgParser parseSettings(const std::vector<SettingFlag>& flags,
                         const std::vector<mel::Word>& words);
// The long name of the flag that a query asks for; throws mel::Error "<command>: Query one
// flag at a time." when it names none or several.
std::string queriedFlag(const MArgParser& parser, const std::vector<SettingFlag>& flags,
                        const std::string& command);
// A flag's integer argument, which must be 0 or 1; throws mel::Error naming the command, the
// flag and the value otherwise.
bool flagSwitch(const MArgParser& parser, const char* flag, const std::string& command);
// A flag's number argument, which must not be negative; throws mel::Error otherwise.
double flagLength(const MArgParser& parser, const char* flag, const std::string& command);
// Throws mel::Error "<command>: Invalid value for <flag>: <value> (<expected>)".
[[noreturn]] void rejectFlagValue(const std::string& command, const char* flag,
                                  const std::string& value, const std::string& expected);

}  // namespace host::selection
