// What a selection list holds, and the components' element arithmetic behind merges.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <maya/MWeight.h>

#include <string>
#include <vector>

namespace host::selection {

// One item of a selection list. A DAG item's component is never changed in place (lists that
// were copied from one another share it); merges make a new component.
struct Item {
    enum class Kind { Dag, Node, Plug };
    Kind kind = Kind::Dag;
    MDagPath path;      // Dag
    MObject component;  // Dag: null for the whole object
    MObject node;       // Node
    MPlug plug;         // Plug
};

// The elements of a component as plain values.
struct Elements {
    MFn::Type type = MFn::kInvalid;
    std::vector<int> ids;          // ascending, distinct
    std::vector<MWeight> weights;  // empty, or one per id
};

Elements elementsOf(const MObject& component);
// A new component object holding the elements; null for a type that is not a mesh
// component type.
MObject componentOf(const Elements& elements);

// Set arithmetic on sorted ids; weights follow their ids (first operand's weight wins).
Elements unite(const Elements& a, const Elements& b);
Elements subtract(const Elements& a, const Elements& b);
Elements symmetricDifference(const Elements& a, const Elements& b);
// True when every id of `part` is in `whole` (any: at least one).
bool containsAll(const Elements& whole, const Elements& part);
bool containsAny(const Elements& whole, const Elements& part);

// True when both items stand for the same thing (same path and component type, node or plug),
// so that their elements can be merged.
bool sameTarget(const Item& a, const Item& b);

// The selection strings of an item: "pPlane1", or one string per run of ids
// ("pPlane1.vtx[0:5]"). With longNames, full paths.
std::vector<std::string> itemStrings(const Item& item, bool longNames = false);

// The items a name matches (see MSelectionList::add); empty when none.
std::vector<Item> resolveName(const std::string& name);

// True when `name` matches the glob `pattern` ('*' any run without '|', '?' one character).
bool globMatch(const std::string& pattern, const std::string& name);

}  // namespace host::selection

namespace host {

struct SelectionListAccess {
    static std::vector<selection::Item>& items(MSelectionList& list) { return list.items_; }
    static const std::vector<selection::Item>& items(const MSelectionList& list) {
        return list.items_;
    }
};

}  // namespace host
