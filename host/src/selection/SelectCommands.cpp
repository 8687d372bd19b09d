// select, ls, delete and duplicate.
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MSyntax.h>

#include <algorithm>

#include "Active.h"
#include "CommandSupport.h"
#include "Modelling.h"
#include "SelectionCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"
#include "host/Scene.h"

namespace host::selection {
namespace {

using mel::Error;
using mel::Invocation;
using mel::Value;

MGlobal::ListAdjustment selectMode(const MArgParser& parser) {
    if (parser.isFlagSet("-add")) return MGlobal::kAddToList;
    if (parser.isFlagSet("-addFirst")) return MGlobal::kAddToHeadOfList;
    if (parser.isFlagSet("-deselect")) return MGlobal::kRemoveFromList;
    if (parser.isFlagSet("-toggle")) return MGlobal::kXORWithList;
    return MGlobal::kReplaceList;
}

// The part of `list` that `within` holds too.
MSelectionList intersection(const MSelectionList& list, const MSelectionList& within) {
    MSelectionList outside = list;
    outside.merge(within, MSelectionList::kRemoveFromList);
    MSelectionList inside = list;
    inside.merge(outside, MSelectionList::kRemoveFromList);
    return inside;
}

MSelectionList joined(MSelectionList list, const MSelectionList& more) {
    list.merge(more);
    return list;
}

// Adjusts the active selection by the picked items together with the mirror partners of their
// vertices, and remembers which side each selected element came from: an element stays on the
// side it was selected for until it is deselected.
void selectSymmetric(const MSelectionList& picked, MGlobal::ListAdjustment adjustment) {
    const MSelectionList mirrored = mirroredVertices(picked);
    const MSelectionList selection = adjustedSelection(joined(picked, mirrored), adjustment);
    SelectionSides before;
    if (adjustment != MGlobal::kReplaceList) {
        before = activeSides() ? *activeSides() : SelectionSides{activeSelection(), {}};
    }
    setActiveSelection(selection, {intersection(joined(before.picked, picked), selection),
                                   intersection(joined(before.mirrored, mirrored), selection)});
}

Value select(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-r", "-replace");
    syntax.addFlag("-add", "-add");
    syntax.addFlag("-af", "-addFirst");
    syntax.addFlag("-d", "-deselect");
    syntax.addFlag("-tgl", "-toggle");
    syntax.addFlag("-cl", "-clear");
    syntax.addFlag("-sym", "-symmetry");
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    if (parser.isFlagSet("-clear")) {
        adjustActiveSelection(MSelectionList(), MGlobal::kReplaceList);
        return {};
    }
    const MSelectionList picked = resolveObjects(objectNames(parser));
    if (parser.isFlagSet("-symmetry") && symmetrySettings().enabled) {
        selectSymmetric(picked, selectMode(parser));
    } else {
        adjustActiveSelection(picked, selectMode(parser));
    }
    return {};
}

// Which objects ls keeps.
struct ListFilter {
    std::vector<std::string> types;
    bool shapesOnly = false;
    bool transformsOnly = false;
    bool intermediateOnly = false;
};

bool passes(const ListFilter& filter, const MObject& node) {
    MFnDagNode fn(node);
    const std::string type = fn.typeName().asChar();
    if (!filter.types.empty() &&
        std::find(filter.types.begin(), filter.types.end(), type) == filter.types.end()) {
        return false;
    }
    if (filter.shapesOnly && !node.hasFn(MFn::kShape)) return false;
    if (filter.transformsOnly && !node.hasFn(MFn::kTransform)) return false;
    return !filter.intermediateOnly || fn.isIntermediateObject();
}

ListFilter listFilter(const MArgParser& parser) {
    ListFilter filter;
    for (unsigned int use = 0; use < parser.numberOfFlagUses("-type"); ++use) {
        MArgList args;
        parser.getFlagArgumentList("-type", use, args);
        filter.types.push_back(args.asString(0).asChar());
    }
    filter.shapesOnly = parser.isFlagSet("-shapes");
    filter.transformsOnly = parser.isFlagSet("-transforms");
    filter.intermediateOnly = parser.isFlagSet("-intermediateObjects");
    return filter;
}

// What ls lists without -selection: every node, or what the names and patterns match (names
// that match nothing are skipped, as the host does).
MSelectionList listedObjects(const std::vector<std::string>& names) {
    MSelectionList list;
    if (names.empty()) {
        for (const MObject& node : host::sceneNodes()) list.add(node);
        return list;
    }
    for (const std::string& name : names) list.add(MString(name.c_str()));
    return list;
}

bool filters(const ListFilter& filter) {
    return !filter.types.empty() || filter.shapesOnly || filter.transformsOnly ||
           filter.intermediateOnly;
}

bool matchesAny(const std::vector<std::string>& patterns, const std::string& name) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&name](const std::string& pattern) { return globMatch(pattern, name); });
}

// Whether ls shows the item: its node passes the filter (plugs and other nodes only when
// there is none); with -selection and names, the node's name must match one of them.
bool listed(const Item& item, const ListFilter& filter, const std::vector<std::string>& names,
            bool bySelection) {
    if (item.kind != Item::Kind::Dag) return !filters(filter);
    if (!passes(filter, item.path.node())) return false;
    return !bySelection || names.empty() || matchesAny(names, item.path.partialPathName().asChar());
}

std::vector<std::string> listStrings(const MSelectionList& list, const ListFilter& filter,
                                     const std::vector<std::string>& names, bool bySelection,
                                     bool longNames) {
    std::vector<std::string> strings;
    for (const Item& item : itemsOf(list)) {
        if (!listed(item, filter, names, bySelection)) continue;
        for (const std::string& text : itemStrings(item, longNames)) strings.push_back(text);
    }
    return strings;
}

Value ls(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-sl", "-selection");
    syntax.addFlag("-typ", "-type", MSyntax::kString);
    syntax.makeFlagMultiUse("-type");
    syntax.addFlag("-l", "-long");
    syntax.addFlag("-io", "-intermediateObjects");
    syntax.addFlag("-s", "-shapes");
    syntax.addFlag("-tr", "-transforms");
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::vector<std::string> names = objectNames(parser);
    const bool bySelection = parser.isFlagSet("-selection");
    const MSelectionList list = bySelection ? activeSelection() : listedObjects(names);
    return listStrings(list, listFilter(parser), names, bySelection, parser.isFlagSet("-long"));
}

Value deleteObjects(const Invocation& invocation) {
    MSyntax syntax;
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    const MSelectionList targets = objectsOrSelection(parser);
    if (targets.length() == 0) throw Error("delete: Not enough objects or values.");
    for (const Item& item : itemsOf(targets)) {
        if (!item.component.isNull()) throw Error("delete: Deleting components is not supported.");
    }
    std::vector<host::NodePlace> removed;
    for (const Item& item : itemsOf(targets)) {
        // A node below one deleted earlier is gone already.
        if (item.kind != Item::Kind::Dag || !item.path.isValid()) continue;
        MObject node = item.path.node();
        removed.push_back(host::placeOf(node));
        MGlobal::deleteNode(node);
    }
    host::recordRemoval(mel::callText(invocation), removed);
    return {};
}

// Takes copies made by a duplicate that then failed out of the scene again.
void removeCopies(const MSelectionList& copies) {
    for (unsigned int i = copies.length(); i-- > 0;) {
        MObject copy;
        copies.getDependNode(i, copy);
        MGlobal::deleteNode(copy);
    }
}

Value duplicate(const Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-n", "-name", MSyntax::kString);
    syntax.addFlag("-rr", "-returnRootsOnly");
    syntax.setObjectType(MSyntax::kStringObjects);
    const MArgParser parser = parseWords(syntax, invocation.words);
    std::string name;
    const bool named = flagText(parser, "-name", name);
    if (named && !host::isNodeName(name)) throw Error("duplicate: Invalid object name: " + name);
    const MSelectionList targets = objectsOrSelection(parser);
    std::vector<std::string> created;
    std::vector<MObject> roots;
    MSelectionList copies;
    for (const Item& item : itemsOf(targets)) {
        const MDagPath transform =
            item.kind == Item::Kind::Dag ? transformOf(item.path) : MDagPath();
        if (!transform.isValid()) {
            removeCopies(copies);
            throw Error("duplicate: Cannot duplicate " + itemStrings(item)[0]);
        }
        MObject copy = host::duplicateTransform(transform.node());
        created.push_back(MFnDependencyNode(copy).name().asChar());
        roots.push_back(copy);
        copies.add(copy);
    }
    if (created.empty()) throw Error("duplicate: Not enough objects or values.");
    if (created.size() == 1 && named) {
        created[0] =
            MFnDependencyNode(host::findNode(created[0])).setName(MString(name.c_str())).asChar();
    }
    adjustActiveSelection(copies, MGlobal::kReplaceList);
    host::recordCreation(mel::callText(invocation), roots);
    return created;
}

}  // namespace

void defineSelectCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define("select", select);
    interpreter.define("ls", ls);
    interpreter.define("delete", deleteObjects);
    interpreter.define("duplicate", duplicate);
}

}  // namespace host::selection
