// Scene queries that sessions aim strokes with: objExists, listRelatives, polyEvaluate and
// exactWorldBoundingBox.
#include <maya/MArgList.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Active.h"
#include "BoundingBoxes.h"
#include "CommandSupport.h"
#include "SelectionCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Scene.h"
#include "host/Selection.h"

namespace host::selection {
namespace {

using mel::Error;
using mel::Invocation;
using mel::Value;

Value objExists(const Invocation& invocation) {
    MSyntax syntax;
    syntax.setObjectType(MSyntax::kStringObjects, 1, 1);
    const MArgParser parser = parseWords(syntax, invocation.words);
    MSelectionList list;
    return list.add(MString(objectNames(parser)[0].c_str())) ? 1 : 0;
}

// listRelatives: which relatives, and how they are named.
struct RelativesQuery {
    enum class Relation { Children, AllDescendents, Shapes, Parent, AllParents };
    Relation relation = Relation::Children;
    bool fullPath = false;
    bool noIntermediate = false;
    std::vector<std::string> types;
};

// Node types that -type names, by the function set every node of the type has.
const std::map<std::string, MFn::Type>& typeFunctions() {
    static const std::map<std::string, MFn::Type> types = {
        {"transform", MFn::kTransform}, {"mesh", MFn::kMesh},
        {"camera", MFn::kCamera},       {"nurbsSurface", MFn::kNurbsSurface},
        {"shape", MFn::kShape},         {"dagNode", MFn::kDagNode},
    };
    return types;
}

bool isIntermediate(const MDagPath& path) {
    return MFnDagNode(path).isIntermediateObject();
}

bool wanted(const MDagPath& path, const RelativesQuery& query) {
    if (query.noIntermediate && isIntermediate(path)) return false;
    if (query.types.empty()) return true;
    return std::any_of(query.types.begin(), query.types.end(), [&](const std::string& type) {
        const auto known = typeFunctions().find(type);
        return known != typeFunctions().end() && path.hasFn(known->second);
    });
}

std::vector<MDagPath> childrenOf(const MDagPath& path) {
    std::vector<MDagPath> children;
    for (unsigned int i = 0; i < path.childCount(); ++i) {
        MDagPath child = path;
        child.push(path.child(i));
        children.push_back(child);
    }
    return children;
}

// Depth first, children in order; listRelatives -allDescendents reverses it, so that
// grand-children come before their parents.
void appendDescendents(const MDagPath& path, std::vector<MDagPath>& paths) {
    for (const MDagPath& child : childrenOf(path)) {
        paths.push_back(child);
        appendDescendents(child, paths);
    }
}

std::vector<MDagPath> relativesOf(const Item& item, RelativesQuery::Relation relation) {
    using Relation = RelativesQuery::Relation;
    if (relation == Relation::Parent || relation == Relation::AllParents) {
        MDagPath parent = item.path;
        // The parent of a component is its object: the transform above the mesh shape.
        if (parent.length() <= 1 && item.component.isNull()) return {};
        parent.pop();
        return {parent};
    }
    if (!item.component.isNull()) return {};
    if (relation == Relation::AllDescendents) {
        std::vector<MDagPath> paths;
        appendDescendents(item.path, paths);
        std::reverse(paths.begin(), paths.end());
        return paths;
    }
    std::vector<MDagPath> children = childrenOf(item.path);
    if (relation == Relation::Shapes) {
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](const MDagPath& child) {
                                          return !child.hasFn(MFn::kShape);
                                      }),
                       children.end());
    }
    return children;
}

RelativesQuery::Relation relationOf(const MArgParser& parser) {
    using Relation = RelativesQuery::Relation;
    const std::pair<const char*, Relation> flags[] = {
        {"-children", Relation::Children}, {"-allDescendents", Relation::AllDescendents},
        {"-shapes", Relation::Shapes},     {"-parent", Relation::Parent},
        {"-allParents", Relation::AllParents},
    };
    Relation relation = Relation::Children;
    int set = 0;
    for (const auto& [flag, flagRelation] : flags) {
        if (!parser.isFlagSet(flag)) continue;
        relation = flagRelation;
        ++set;
    }
    if (set > 1) {
        throw Error("listRelatives: The flags -children, -allDescendents, -shapes, -parent and "
                    "-allParents cannot be used together.");
    }
    return relation;
}

RelativesQuery relativesQuery(const MArgParser& parser) {
    RelativesQuery query;
    query.relation = relationOf(parser);
    query.fullPath = parser.isFlagSet("-fullPath");
    query.noIntermediate = parser.isFlagSet("-noIntermediate");
    for (unsigned int use = 0; use < parser.numberOfFlagUses("-type"); ++use) {
        MArgList args;
        parser.getFlagArgumentList("-type", use, args);
        const std::string type = args.asString(0).asChar();
        if (!typeFunctions().count(type)) {
            throw Error("listRelatives: Unknown object type: " + type);
        }
        query.types.push_back(type);
    }
    return query;
}

Value listRelatives(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-c", "-children");
    syntax.addFlag("-ad", "-allDescendents");
    syntax.addFlag("-s", "-shapes");
    syntax.addFlag("-p", "-parent");
    syntax.addFlag("-ap", "-allParents");
    syntax.addFlag("-f", "-fullPath");
    syntax.addFlag("-pa", "-path");
    syntax.addFlag("-ni", "-noIntermediate");
    syntax.addFlag("-typ", "-type", MSyntax::kString);
    syntax.makeFlagMultiUse("-type");
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const RelativesQuery query = relativesQuery(parser);
    const MSelectionList objects = objectsOrSelection(parser);
    std::vector<std::string> names;
    for (const Item& item : itemsOf(objects)) {
        if (item.kind != Item::Kind::Dag) continue;
        for (const MDagPath& relative : relativesOf(item, query.relation)) {
            if (!wanted(relative, query)) continue;
            const std::string name =
                (query.fullPath ? relative.fullPathName() : relative.partialPathName()).asChar();
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

// The mesh shapes that items stand for, each once: a mesh shape itself (also through a
// component), or the mesh shapes directly below a transform.
std::vector<MDagPath> polygonObjects(const MSelectionList& list) {
    std::vector<MDagPath> meshes;
    for (const Item& item : itemsOf(list)) {
        if (item.kind != Item::Kind::Dag) continue;
        for (const MDagPath& mesh : meshesOf(item.path)) {
            if (std::find(meshes.begin(), meshes.end(), mesh) == meshes.end()) {
                meshes.push_back(mesh);
            }
        }
    }
    return meshes;
}

int countOf(const std::vector<MDagPath>& meshes, const std::string& flag) {
    int count = 0;
    for (const MDagPath& mesh : meshes) {
        const MFnMesh fn(mesh);
        count += flag == "-v" ? fn.numVertices() : flag == "-e" ? fn.numEdges() : fn.numPolygons();
    }
    return count;
}

// The world-space box of the meshes as polyEvaluate gives it: xmin xmax ymin ymax zmin zmax.
std::vector<double> polygonBox(const std::vector<MDagPath>& meshes) {
    Box box;
    for (const MDagPath& mesh : meshes) {
        Item item;
        item.path = mesh;
        box.expand(itemBox(item, BoxSpace::World, false));
    }
    const std::vector<double> minMax = box.minMax();
    return {minMax[0], minMax[3], minMax[1], minMax[4], minMax[2], minMax[5]};
}

Value polyEvaluate(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-v", "-vertex");
    syntax.addFlag("-e", "-edge");
    syntax.addFlag("-f", "-face");
    syntax.addFlag("-b", "-boundingBox");
    syntax.enableQuery();
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    // The values come in the order of the flags on the command line.
    std::vector<std::string> flags;
    for (const auto& use : ArgParserAccess::parsed(parser).uses) flags.push_back(use.first);
    if (flags.empty()) {
        throw Error("polyEvaluate: Name what to evaluate: -vertex, -edge, -face or -boundingBox.");
    }
    const bool box = std::find(flags.begin(), flags.end(), "-b") != flags.end();
    if (box && flags.size() > 1) {
        throw Error("polyEvaluate: -boundingBox cannot be combined with the counts.");
    }
    const std::vector<MDagPath> meshes = polygonObjects(objectsOrSelection(parser));
    if (meshes.empty()) return "Nothing counted : no polygonal object is selected.";
    if (box) return polygonBox(meshes);
    std::vector<int> counts;
    for (const std::string& flag : flags) counts.push_back(countOf(meshes, flag));
    if (counts.size() == 1) return counts[0];
    return counts;
}

Value exactWorldBoundingBox(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-ce", "-calculateExactly", MSyntax::kBoolean);
    syntax.addFlag("-ii", "-ignoreInvisible", MSyntax::kBoolean);
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const MSelectionList objects = objectsOrSelection(parser);
    if (objects.length() == 0) {
        throw Error("exactWorldBoundingBox: No object was named or selected.");
    }
    bool ignoreInvisible = false;
    parser.getFlagArgument("-ignoreInvisible", 0, ignoreInvisible);
    Box box;
    for (const Item& item : itemsOf(objects)) box.expand(itemBox(item, BoxSpace::World, ignoreInvisible));
    return box.minMax();
}

}  // namespace

void defineQueryCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define("objExists", objExists);
    interpreter.define("listRelatives", listRelatives);
    interpreter.define("polyEvaluate", polyEvaluate);
    interpreter.define("exactWorldBoundingBox", exactWorldBoundingBox);
}

}  // namespace host::selection

namespace host {

bool worldBoundingBox(const std::vector<std::string>& names, WorldBox& box) {
    const MSelectionList objects =
        names.empty() ? selection::activeSelection() : selection::resolveObjects(names);
    selection::Box found;
    for (const selection::Item& item : selection::itemsOf(objects)) {
        found.expand(selection::itemBox(item, selection::BoxSpace::World, true));
    }
    const std::vector<double> minMax = found.minMax();
    std::copy(minMax.begin(), minMax.end(), box.begin());
    return !found.empty;
}

bool sceneWorldBoundingBox(WorldBox& box) {
    selection::Box found;
    for (const MObject& node : sceneNodes()) {
        selection::Item item;
        item.path = MDagPath::getAPathTo(node);
        if (item.path.length() != 1) continue;  // each top-level object covers what is below
        found.expand(selection::itemBox(item, selection::BoxSpace::World, true));
    }
    const std::vector<double> minMax = found.minMax();
    std::copy(minMax.begin(), minMax.end(), box.begin());
    return !found.empty;
}

}  // namespace host
