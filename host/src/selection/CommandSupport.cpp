#include "CommandSupport.h"

#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>

#include <algorithm>

#include "Active.h"
#include "host/Commands.h"
#include "host/Interpreter.h"

namespace host::selection {
namespace {

void appendEdgeEnds(const MDagPath& mesh, MObject component, std::vector<int>& ids) {
    for (MItMeshEdge edge(mesh, component); !edge.isDone(); edge.next()) {
        ids.push_back(edge.index(0));
        ids.push_back(edge.index(1));
    }
}

void appendFaceCorners(const MDagPath& mesh, MObject component, std::vector<int>& ids) {
    for (MItMeshPolygon face(mesh, component); !face.isDone(); face.next()) {
        MIntArray corners;
        face.getVertices(corners);
        ids.insert(ids.end(), corners.begin(), corners.end());
    }
}

}  // namespace

std::vector<std::string> objectNames(const MArgParser& parser) {
    std::vector<std::string> names;
    for (const ParsedArg& arg : ArgParserAccess::parsed(parser).objects) names.push_back(arg.text);
    return names;
}

MSelectionList resolveObjects(const std::vector<std::string>& names) {
    MSelectionList list;
    for (const std::string& name : names) {
        if (!list.add(MString(name.c_str()))) throw mel::Error("No object matches name: " + name);
    }
    return list;
}

MSelectionList objectsOrSelection(const MArgParser& parser) {
    const std::vector<std::string> names = objectNames(parser);
    return names.empty() ? activeSelection() : resolveObjects(names);
}

const std::vector<Item>& itemsOf(const MSelectionList& list) {
    return SelectionListAccess::items(list);
}

MDagPath transformOf(const MDagPath& path) {
    MDagPath transform = path;
    if (!transform.hasFn(MFn::kTransform)) transform.pop();
    return transform.hasFn(MFn::kTransform) ? transform : MDagPath();
}

std::vector<MDagPath> meshesOf(const MDagPath& path) {
    if (path.hasFn(MFn::kMesh)) return {path};
    std::vector<MDagPath> meshes;
    unsigned int shapes = 0;
    path.numberOfShapesDirectlyBelow(shapes);
    for (unsigned int i = 0; i < shapes; ++i) {
        MDagPath shape = path;
        shape.extendToShapeDirectlyBelow(i);
        if (shape.hasFn(MFn::kMesh) && !MFnDagNode(shape).isIntermediateObject()) {
            meshes.push_back(shape);
        }
    }
    return meshes;
}

std::vector<int> vertexIdsOf(const MDagPath& mesh, const MObject& component) {
    std::vector<int> ids;
    if (component.isNull()) {
        ids.resize(static_cast<size_t>(MFnMesh(mesh).numVertices()));
        for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i);
        return ids;
    }
    if (component.hasFn(MFn::kMeshVertComponent)) {
        MIntArray elements;
        MFnSingleIndexedComponent(component).getElements(elements);
        return std::vector<int>(elements.begin(), elements.end());
    }
    if (component.hasFn(MFn::kMeshEdgeComponent)) appendEdgeEnds(mesh, component, ids);
    if (component.hasFn(MFn::kMeshPolygonComponent)) appendFaceCorners(mesh, component, ids);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool flagTriple(const MArgParser& parser, const char* flag, double values[3]) {
    return flagNumbers(parser, flag, values, 3);
}

MArgParser parseSettings(const std::vector<SettingFlag>& flags,
                         const std::vector<mel::Word>& words) {
    MSyntax syntax;
    syntax.enableQuery();
    syntax.enableEdit();
    for (const SettingFlag& flag : flags) syntax.addFlag(flag.shortName, flag.longName, flag.type);
    return parseWords(syntax, words);
}

std::string queriedFlag(const MArgParser& parser, const std::vector<SettingFlag>& flags,
                        const std::string& command) {
    if (parser.numberOfFlagsUsed() == 1) {
        for (const SettingFlag& flag : flags) {
            if (parser.isFlagSet(flag.longName)) return flag.longName;
        }
    }
    throw mel::Error(command + ": Query one flag at a time.");
}

bool flagSwitch(const MArgParser& parser, const char* flag, const std::string& command) {
    const int value = parser.flagArgumentInt(flag, 0);
    if (value != 0 && value != 1) rejectFlagValue(command, flag, std::to_string(value), "0 or 1");
    return value == 1;
}

double flagLength(const MArgParser& parser, const char* flag, const std::string& command) {
    const double value = parser.flagArgumentDouble(flag, 0);
    if (value < 0.0) rejectFlagValue(command, flag, mel::numberText(value), "not negative");
    return value;
}

void rejectFlagValue(const std::string& command, const char* flag, const std::string& value,
                     const std::string& expected) {
    throw mel::Error(command + ": Invalid value for " + flag + ": " + value + " (" + expected +
                     ")");
}

}  // namespace host::selection
