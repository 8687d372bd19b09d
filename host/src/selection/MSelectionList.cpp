#include <maya/MSelectionList.h>

#include <algorithm>

#include "Item.h"

using host::selection::Elements;
using host::selection::Item;

namespace {

MStatus report(MStatus* status, MStatus value) {
    if (status) *status = value;
    return value;
}

Item dagItem(const MDagPath& path, const MObject& component) {
    Item item;
    item.kind = Item::Kind::Dag;
    item.path = path;
    // The list keeps its own copy, so later edits of the caller's component do not reach it.
    if (!component.isNull())
        item.component = host::selection::componentOf(host::selection::elementsOf(component));
    return item;
}

// A node item; DAG nodes become DAG items. False for a null or unknown object.
bool nodeItem(const MObject& object, Item& item) {
    if (object.isNull()) return false;
    if (object.hasFn(MFn::kDagNode)) {
        MDagPath path;
        if (!MDagPath::getAPathTo(object, path)) return false;
        item = dagItem(path, MObject());
        return true;
    }
    if (!object.hasFn(MFn::kDependencyNode)) return false;
    item.kind = Item::Kind::Node;
    item.node = object;
    return true;
}

bool validDag(const MDagPath& path, const MObject& component) {
    if (!path.isValid()) return false;
    return component.isNull() || component.hasFn(MFn::kComponent);
}

std::vector<Item>::iterator findTarget(std::vector<Item>& items, const Item& item) {
    return std::find_if(items.begin(), items.end(),
                        [&item](const Item& each) { return sameTarget(each, item); });
}

std::vector<Item>::const_iterator findTarget(const std::vector<Item>& items, const Item& item) {
    return std::find_if(items.begin(), items.end(),
                        [&item](const Item& each) { return sameTarget(each, item); });
}

// Replaces an item's component by `elements`, or removes the item when none remain.
void setElements(std::vector<Item>& items, std::vector<Item>::iterator item,
                 const Elements& elements) {
    if (elements.ids.empty()) {
        items.erase(item);
        return;
    }
    item->component = host::selection::componentOf(elements);
}

void mergeItem(std::vector<Item>& items, const Item& item) {
    const auto existing = findTarget(items, item);
    if (existing == items.end()) {
        items.push_back(item);
    } else if (!item.component.isNull()) {
        setElements(items, existing,
                    unite(host::selection::elementsOf(existing->component),
                          host::selection::elementsOf(item.component)));
    }
}

void removeItem(std::vector<Item>& items, const Item& item) {
    const auto existing = findTarget(items, item);
    if (existing == items.end()) return;
    if (item.component.isNull()) {
        items.erase(existing);
        return;
    }
    setElements(items, existing,
                subtract(host::selection::elementsOf(existing->component),
                         host::selection::elementsOf(item.component)));
}

void toggleItem(std::vector<Item>& items, const Item& item) {
    const auto existing = findTarget(items, item);
    if (existing == items.end()) {
        items.push_back(item);
    } else if (item.component.isNull()) {
        items.erase(existing);
    } else {
        setElements(items, existing,
                    symmetricDifference(host::selection::elementsOf(existing->component),
                                        host::selection::elementsOf(item.component)));
    }
}

void mergeWith(std::vector<Item>& items, const Item& item, MSelectionList::MergeStrategy strategy) {
    switch (strategy) {
        case MSelectionList::kMergeNormal:
            mergeItem(items, item);
            break;
        case MSelectionList::kXORWithList:
            toggleItem(items, item);
            break;
        case MSelectionList::kRemoveFromList:
            removeItem(items, item);
            break;
    }
}

bool containsItem(const std::vector<Item>& items, const Item& item, bool partly) {
    const auto existing = findTarget(items, item);
    if (existing == items.end()) return false;
    if (item.component.isNull()) return true;
    const Elements held = host::selection::elementsOf(existing->component);
    const Elements asked = host::selection::elementsOf(item.component);
    return partly ? containsAny(held, asked) : containsAll(held, asked);
}

void appendStrings(const Item& item, MStringArray& array) {
    for (const std::string& text : host::selection::itemStrings(item)) {
        array.append(MString(text.c_str()));
    }
}

}  // namespace

MSelectionList::MSelectionList() = default;
MSelectionList::MSelectionList(const MSelectionList& src) = default;
MSelectionList::~MSelectionList() = default;
MSelectionList& MSelectionList::operator=(const MSelectionList& src) = default;

MStatus MSelectionList::clear() {
    items_.clear();
    return MS::kSuccess;
}

bool MSelectionList::isEmpty(MStatus* ReturnStatus) const {
    report(ReturnStatus, MS::kSuccess);
    return items_.empty();
}

unsigned int MSelectionList::length(MStatus* ReturnStatus) const {
    report(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(items_.size());
}

MStatus MSelectionList::getDependNode(unsigned int index, MObject& depNode) const {
    if (index >= items_.size()) return MS::kInvalidParameter;
    const Item& item = items_[index];
    switch (item.kind) {
        case Item::Kind::Dag:
            depNode = item.path.node();
            break;
        case Item::Kind::Node:
            depNode = item.node;
            break;
        case Item::Kind::Plug:
            depNode = item.plug.node();
            break;
    }
    return MS::kSuccess;
}

MStatus MSelectionList::getDagPath(unsigned int index, MDagPath& dagPath,
                                   MObject& component) const {
    if (index >= items_.size() || items_[index].kind != Item::Kind::Dag) {
        return MS::kInvalidParameter;
    }
    dagPath = items_[index].path;
    // The default argument is the shared null object, which must stay null.
    if (&component != &MObject::kNullObj) component = items_[index].component;
    return MS::kSuccess;
}

MStatus MSelectionList::getPlug(unsigned int index, MPlug& plug) const {
    if (index >= items_.size() || items_[index].kind != Item::Kind::Plug) {
        return MS::kInvalidParameter;
    }
    plug = items_[index].plug;
    return MS::kSuccess;
}

MStatus MSelectionList::add(const MObject& object, const bool mergeWithExisting) {
    Item item;
    if (!nodeItem(object, item)) return MS::kInvalidParameter;
    if (mergeWithExisting) {
        mergeItem(items_, item);
    } else {
        items_.push_back(item);
    }
    return MS::kSuccess;
}

MStatus MSelectionList::add(const MDagPath& object, const MObject& component,
                            const bool mergeWithExisting) {
    if (!validDag(object, component)) return MS::kInvalidParameter;
    const Item item = dagItem(object, component);
    if (mergeWithExisting) {
        mergeItem(items_, item);
    } else {
        items_.push_back(item);
    }
    return MS::kSuccess;
}

MStatus MSelectionList::add(const MString& matchString, const bool) {
    const std::vector<Item> found = host::selection::resolveName(matchString.asChar());
    if (found.empty()) return MS::kInvalidParameter;
    for (const Item& item : found) mergeItem(items_, item);
    return MS::kSuccess;
}

MStatus MSelectionList::add(const MPlug& plug, const bool mergeWithExisting) {
    if (plug.isNull()) return MS::kInvalidParameter;
    Item item;
    item.kind = Item::Kind::Plug;
    item.plug = plug;
    if (mergeWithExisting) {
        mergeItem(items_, item);
    } else {
        items_.push_back(item);
    }
    return MS::kSuccess;
}

MStatus MSelectionList::remove(unsigned int index) {
    if (index >= items_.size()) return MS::kInvalidParameter;
    items_.erase(items_.begin() + index);
    return MS::kSuccess;
}

MStatus MSelectionList::replace(unsigned int index, const MObject& item) {
    Item replacement;
    if (index >= items_.size() || !nodeItem(item, replacement)) return MS::kInvalidParameter;
    items_[index] = replacement;
    return MS::kSuccess;
}

MStatus MSelectionList::replace(unsigned int index, const MDagPath& item,
                                const MObject& component) {
    if (index >= items_.size() || !validDag(item, component)) return MS::kInvalidParameter;
    items_[index] = dagItem(item, component);
    return MS::kSuccess;
}

MStatus MSelectionList::replace(unsigned int index, const MPlug& plug) {
    if (index >= items_.size() || plug.isNull()) return MS::kInvalidParameter;
    Item replacement;
    replacement.kind = Item::Kind::Plug;
    replacement.plug = plug;
    items_[index] = replacement;
    return MS::kSuccess;
}

bool MSelectionList::hasItem(const MObject& item, MStatus* ReturnStatus) const {
    Item asked;
    const bool known = nodeItem(item, asked);
    report(ReturnStatus, known ? MS::kSuccess : MS::kInvalidParameter);
    return known && containsItem(items_, asked, false);
}

bool MSelectionList::hasItem(const MDagPath& item, const MObject& component,
                             MStatus* ReturnStatus) const {
    const bool valid = validDag(item, component);
    report(ReturnStatus, valid ? MS::kSuccess : MS::kInvalidParameter);
    return valid && containsItem(items_, dagItem(item, component), false);
}

bool MSelectionList::hasItemPartly(const MDagPath& item, const MObject& component,
                                   MStatus* ReturnStatus) const {
    const bool valid = validDag(item, component);
    report(ReturnStatus, valid ? MS::kSuccess : MS::kInvalidParameter);
    return valid && containsItem(items_, dagItem(item, component), true);
}

MStatus MSelectionList::toggle(const MDagPath& item, const MObject& component) {
    if (!validDag(item, component)) return MS::kInvalidParameter;
    toggleItem(items_, dagItem(item, component));
    return MS::kSuccess;
}

MStatus MSelectionList::merge(const MSelectionList& other, const MergeStrategy strategy) {
    // Copy first: `other` may be this very list.
    const std::vector<Item> incoming = other.items_;
    for (const Item& item : incoming) mergeWith(items_, item, strategy);
    return MS::kSuccess;
}

MStatus MSelectionList::merge(const MDagPath& object, const MObject& component,
                              const MergeStrategy strategy) {
    if (!validDag(object, component)) return MS::kInvalidParameter;
    mergeWith(items_, dagItem(object, component), strategy);
    return MS::kSuccess;
}

MStatus MSelectionList::getSelectionStrings(MStringArray& array) const {
    array.clear();
    for (const Item& item : items_) appendStrings(item, array);
    return MS::kSuccess;
}

MStatus MSelectionList::getSelectionStrings(unsigned int index, MStringArray& array) const {
    array.clear();
    if (index >= items_.size()) return MS::kInvalidParameter;
    appendStrings(items_[index], array);
    return MS::kSuccess;
}

const char* MSelectionList::className() {
    return "MSelectionList";
}
