// A list of selected things: DAG paths (whole objects, or mesh components of a shape),
// dependency nodes and plugs. Items keep their order; component items hold sorted, distinct
// element ids with optional weights.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <vector>

namespace host {
struct SelectionListAccess;
namespace selection {
struct Item;
}
}  // namespace host

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MSelectionList {
public:
    enum MergeStrategy { kMergeNormal = 0, kXORWithList, kRemoveFromList };

    MSelectionList();
    MSelectionList(const MSelectionList& src);
    virtual ~MSelectionList();
    MSelectionList& operator=(const MSelectionList& src);

    MStatus clear();
    bool isEmpty(MStatus* ReturnStatus = nullptr) const;
    unsigned int length(MStatus* ReturnStatus = nullptr) const;

    // The node of item `index` (the last node of a DAG item); kInvalidParameter out of range.
    MStatus getDependNode(unsigned int index, MObject& depNode) const;
    // The path of a DAG item and, when asked for, its component (null for a whole object).
    // kInvalidParameter out of range or for an item that is not a DAG item.
    MStatus getDagPath(unsigned int index, MDagPath& dagPath,
                       MObject& component = MObject::kNullObj) const;
    // The plug of a plug item.
    MStatus getPlug(unsigned int index, MPlug& plug) const;

    // Adds a node (a DAG node as its path), a path with an optional component, or a plug.
    // With mergeWithExisting, an item for the same thing takes the new elements instead.
    MStatus add(const MObject& object, const bool mergeWithExisting = false);
    MStatus add(const MDagPath& object, const MObject& component = MObject::kNullObj,
                const bool mergeWithExisting = false);
    // Adds what a name matches: an object name, full or partial path, wildcard pattern
    // ("pPlane*", "|*"), component ("pPlane1.vtx[3]", "pPlaneShape1.vtx[0:9]", "pPlane1.e[2]",
    // "pPlane1.f[5]", "pPlane1.vtx[*]"; a transform stands for its mesh shape) or plug
    // ("pPlane1.translateX"), merged with existing items. kInvalidParameter when nothing
    // matches.
    MStatus add(const MString& matchString, const bool searchChildNamespacesToo = false);
    MStatus add(const MPlug& plug, const bool mergeWithExisting = false);

    // kInvalidParameter out of range.
    MStatus remove(unsigned int index);
    MStatus replace(unsigned int index, const MObject& item);
    MStatus replace(unsigned int index, const MDagPath& item,
                    const MObject& component = MObject::kNullObj);
    MStatus replace(unsigned int index, const MPlug& plug);

    // True when the node (or the whole object at the path) is an item; for a component, when
    // all its elements are selected. hasItemPartly: when any is.
    bool hasItem(const MObject& item, MStatus* ReturnStatus = nullptr) const;
    bool hasItem(const MDagPath& item, const MObject& component = MObject::kNullObj,
                 MStatus* ReturnStatus = nullptr) const;
    bool hasItemPartly(const MDagPath& item, const MObject& component,
                       MStatus* ReturnStatus = nullptr) const;
    // Removes the object or the component's elements where present, adds them otherwise.
    MStatus toggle(const MDagPath& item, const MObject& component = MObject::kNullObj);

    // Merges the items of `other` (or one item): added (kMergeNormal), toggled
    // (kXORWithList) or removed (kRemoveFromList).
    MStatus merge(const MSelectionList& other, const MergeStrategy strategy = kMergeNormal);
    MStatus merge(const MDagPath& object, const MObject& component = MObject::kNullObj,
                  const MergeStrategy strategy = kMergeNormal);

    // The items as names, components with compressed ranges ("pPlane1.vtx[0:5]").
    MStatus getSelectionStrings(MStringArray& array) const;
    MStatus getSelectionStrings(unsigned int index, MStringArray& array) const;

    static const char* className();

private:
    friend struct host::SelectionListAccess;
    std::vector<host::selection::Item> items_;
};

OPENMAYA_NAMESPACE_CLOSE
