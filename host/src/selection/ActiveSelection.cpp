// The active selection and MGlobal's selection functions.
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>

#include <algorithm>
#include <optional>

#include "Active.h"
#include "Item.h"
#include "host/Journal.h"

namespace host::selection {
namespace {

MSelectionList& stored() {
    static MSelectionList list;
    return list;
}

std::optional<SelectionSides>& storedSides() {
    static std::optional<SelectionSides> sides;
    return sides;
}

bool nodeAlive(const MObject& node) {
    MStatus status;
    MFnDependencyNode(node).name(&status);
    return status;
}

bool isStale(const Item& item) {
    switch (item.kind) {
        case Item::Kind::Dag:
            return !item.path.isValid();
        case Item::Kind::Node:
            return !nodeAlive(item.node);
        case Item::Kind::Plug:
            return !nodeAlive(item.plug.node());
    }
    return true;
}

void dropStaleItems(MSelectionList& list) {
    auto& items = SelectionListAccess::items(list);
    items.erase(std::remove_if(items.begin(), items.end(), isStale), items.end());
}

// `list` first, then the items of `rest` that are not in it yet.
MSelectionList withHead(const MSelectionList& list, const MSelectionList& rest) {
    MSelectionList result = list;
    result.merge(rest, MSelectionList::kMergeNormal);
    return result;
}

}  // namespace

const MSelectionList& activeSelection() {
    dropStaleItems(stored());
    return stored();
}

MSelectionList adjustedSelection(const MSelectionList& list, MGlobal::ListAdjustment adjustment) {
    MSelectionList active = activeSelection();
    switch (adjustment) {
        case MGlobal::kReplaceList:
            active = list;
            break;
        case MGlobal::kXORWithList:
            active.merge(list, MSelectionList::kXORWithList);
            break;
        case MGlobal::kAddToList:
            active.merge(list, MSelectionList::kMergeNormal);
            break;
        case MGlobal::kRemoveFromList:
            active.merge(list, MSelectionList::kRemoveFromList);
            break;
        case MGlobal::kAddToHeadOfList:
            active = withHead(list, active);
            break;
    }
    return active;
}

void adjustActiveSelection(const MSelectionList& list, MGlobal::ListAdjustment adjustment) {
    stored() = adjustedSelection(list, adjustment);
    storedSides().reset();
    record(JournalKind::Selection, selectionText(stored()));
}

void setActiveSelection(const MSelectionList& selection, const SelectionSides& sides) {
    stored() = selection;
    storedSides() = sides;
    record(JournalKind::Selection, selectionText(stored()));
}

const SelectionSides* activeSides() {
    std::optional<SelectionSides>& sides = storedSides();
    if (!sides) return nullptr;
    dropStaleItems(sides->picked);
    dropStaleItems(sides->mirrored);
    return &*sides;
}

void forgetActiveSelection() {
    stored().clear();
    storedSides().reset();
}

std::string selectionText(const MSelectionList& list) {
    MStringArray strings;
    list.getSelectionStrings(strings);
    std::string text;
    for (unsigned int i = 0; i < strings.length(); ++i) {
        if (i > 0) text += ' ';
        text += strings[i].asChar();
    }
    return text;
}

}  // namespace host::selection

using host::selection::adjustActiveSelection;

MStatus MGlobal::getActiveSelectionList(MSelectionList& dest, bool) {
    dest = host::selection::activeSelection();
    return MS::kSuccess;
}

MStatus MGlobal::setActiveSelectionList(const MSelectionList& src, ListAdjustment listAdjustment) {
    adjustActiveSelection(src, listAdjustment);
    return MS::kSuccess;
}

MStatus MGlobal::selectCommand(const MSelectionList& src, ListAdjustment listAdjustment) {
    adjustActiveSelection(src, listAdjustment);
    return MS::kSuccess;
}

MStatus MGlobal::selectByName(const MString& name, ListAdjustment listAdjustment) {
    MSelectionList list;
    if (!list.add(name)) return MS::kInvalidParameter;
    adjustActiveSelection(list, listAdjustment);
    return MS::kSuccess;
}

MStatus MGlobal::select(MObject& object, ListAdjustment listAdjustment) {
    MSelectionList list;
    if (!list.add(object)) return MS::kInvalidParameter;
    adjustActiveSelection(list, listAdjustment);
    return MS::kSuccess;
}

MStatus MGlobal::select(const MDagPath& object, const MObject& component,
                        ListAdjustment listAdjustment) {
    MSelectionList list;
    if (!list.add(object, component)) return MS::kInvalidParameter;
    adjustActiveSelection(list, listAdjustment);
    return MS::kSuccess;
}

MStatus MGlobal::clearSelectionList() {
    adjustActiveSelection(MSelectionList(), kReplaceList);
    return MS::kSuccess;
}
