// Walks a selection list, optionally filtered by type: a DAG item that does not have the
// filter's type is replaced by the shapes below it that do (so a kMesh filter visits a
// selected transform as its mesh shape); a component filter visits the items carrying
// components of that type. The iterator works on a copy of the list.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <maya/MStatus.h>
#include <maya/MStringArray.h>

#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MItSelectionList {
public:
    enum selItemType {
        kUnknownItem = -1,
        kDagSelectionItem,
        kAnimSelectionItem,
        kDNselectionItem,
        kPlugSelectionItem
    };

    MItSelectionList(const MSelectionList& list, MFn::Type = MFn::kInvalid,
                     MStatus* ReturnStatus = nullptr);
    virtual ~MItSelectionList();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();

    // The current item's node, path (and component: null for a whole object) or plug;
    // kFailure when done or for an item of another kind.
    MStatus getDependNode(MObject& depNode);
    MStatus getDagPath(MDagPath& dagPath, MObject& component);
    MStatus getDagPath(MDagPath& dagPath);
    MStatus getPlug(MPlug& plug);
    // The current item's selection strings.
    MStatus getStrings(MStringArray& array);
    selItemType itemType(MStatus* ReturnStatus = nullptr);
    // Changes the filter and starts over.
    MStatus setFilter(MFn::Type filter);
    bool hasComponents(MStatus* ReturnStatus = nullptr) const;

    static const char* className();

private:
    MItSelectionList(const MItSelectionList&) = delete;
    MItSelectionList& operator=(const MItSelectionList&) = delete;

    void visitItems();

    MSelectionList list_;
    MFn::Type filter_;
    MSelectionList visits_;  // the items the filter lets through, in order
    unsigned int position_ = 0;
};

OPENMAYA_NAMESPACE_CLOSE
