#include <maya/MFnDagNode.h>
#include <maya/MItSelectionList.h>

#include "Item.h"

using host::SelectionListAccess;
using host::selection::Item;

namespace {

MStatus report(MStatus* status, MStatus value) {
    if (status) *status = value;
    return value;
}

bool isComponentFilter(MFn::Type filter) {
    return filter == MFn::kComponent || filter == MFn::kSingleIndexedComponent ||
           filter == MFn::kDoubleIndexedComponent || filter == MFn::kMeshVertComponent ||
           filter == MFn::kMeshEdgeComponent || filter == MFn::kMeshPolygonComponent;
}

// Appends, depth first, the paths below `path` whose node has the filter's type; a matching
// node's own children are not searched, and intermediate objects are skipped.
void matchingBelow(const MDagPath& path, MFn::Type filter, std::vector<Item>& out) {
    for (unsigned int i = 0; i < path.childCount(); ++i) {
        MDagPath child = path;
        child.push(path.child(i));
        if (MFnDagNode(child).isIntermediateObject()) continue;
        if (child.hasFn(filter)) {
            Item item;
            item.path = child;
            out.push_back(item);
        } else {
            matchingBelow(child, filter, out);
        }
    }
}

void visitDag(const Item& item, MFn::Type filter, std::vector<Item>& out) {
    if (isComponentFilter(filter)) {
        if (!item.component.isNull() && item.component.hasFn(filter)) out.push_back(item);
        return;
    }
    if (item.path.hasFn(filter)) {
        out.push_back(item);
    } else if (item.component.isNull()) {
        matchingBelow(item.path, filter, out);
    }
}

}  // namespace

MItSelectionList::MItSelectionList(const MSelectionList& list, MFn::Type filter,
                                   MStatus* ReturnStatus)
    : list_(list), filter_(filter) {
    visitItems();
    report(ReturnStatus, MS::kSuccess);
}

MItSelectionList::~MItSelectionList() = default;

void MItSelectionList::visitItems() {
    std::vector<Item>& out = SelectionListAccess::items(visits_);
    out.clear();
    position_ = 0;
    for (const Item& item : SelectionListAccess::items(list_)) {
        if (filter_ == MFn::kInvalid) {
            out.push_back(item);
        } else if (item.kind == Item::Kind::Dag) {
            visitDag(item, filter_, out);
        } else if (item.kind == Item::Kind::Node && item.node.hasFn(filter_)) {
            out.push_back(item);
        }
    }
}

bool MItSelectionList::isDone(MStatus* ReturnStatus) {
    report(ReturnStatus, MS::kSuccess);
    return position_ >= visits_.length();
}

MStatus MItSelectionList::next() {
    if (position_ < visits_.length()) ++position_;
    return MS::kSuccess;
}

MStatus MItSelectionList::reset() {
    position_ = 0;
    return MS::kSuccess;
}

MStatus MItSelectionList::getDependNode(MObject& depNode) {
    if (isDone()) return MS::kFailure;
    return visits_.getDependNode(position_, depNode);
}

MStatus MItSelectionList::getDagPath(MDagPath& dagPath, MObject& component) {
    if (isDone()) return MS::kFailure;
    MObject found;
    const MStatus status = visits_.getDagPath(position_, dagPath, found);
    if (status) component = found;
    return status ? MS::kSuccess : MS::kFailure;
}

MStatus MItSelectionList::getDagPath(MDagPath& dagPath) {
    if (isDone()) return MS::kFailure;
    return visits_.getDagPath(position_, dagPath) ? MS::kSuccess : MS::kFailure;
}

MStatus MItSelectionList::getPlug(MPlug& plug) {
    if (isDone()) return MS::kFailure;
    return visits_.getPlug(position_, plug) ? MS::kSuccess : MS::kFailure;
}

MStatus MItSelectionList::getStrings(MStringArray& array) {
    array.clear();
    if (isDone()) return MS::kFailure;
    return visits_.getSelectionStrings(position_, array);
}

MItSelectionList::selItemType MItSelectionList::itemType(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return kUnknownItem;
    }
    report(ReturnStatus, MS::kSuccess);
    switch (SelectionListAccess::items(visits_)[position_].kind) {
        case Item::Kind::Dag:
            return kDagSelectionItem;
        case Item::Kind::Node:
            return kDNselectionItem;
        case Item::Kind::Plug:
            return kPlugSelectionItem;
    }
    return kUnknownItem;
}

MStatus MItSelectionList::setFilter(MFn::Type filter) {
    filter_ = filter;
    visitItems();
    return MS::kSuccess;
}

bool MItSelectionList::hasComponents(MStatus* ReturnStatus) const {
    const auto& items = SelectionListAccess::items(visits_);
    if (position_ >= items.size()) {
        report(ReturnStatus, MS::kFailure);
        return false;
    }
    report(ReturnStatus, MS::kSuccess);
    return !items[position_].component.isNull();
}

const char* MItSelectionList::className() {
    return "MItSelectionList";
}
