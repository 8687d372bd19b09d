// Walks the DAG from the world, depth first or breadth first, optionally only the nodes that
// have a function-set type. The walk visits the nodes as the scene held them when the iterator
// was made or last reset. The world itself is the first item of a walk whose filter it passes
// (kInvalid, no filter, among them); its path is empty.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <vector>

class MItDag {
public:
    enum TraversalType { kInvalidType, kDepthFirst, kBreadthFirst };

    MItDag(TraversalType = kDepthFirst, MFn::Type = MFn::kInvalid, MStatus* ReturnStatus = nullptr);
    virtual ~MItDag();

    // Starts the walk again over the scene as it is now.
    MStatus reset();
    // The current node; a null object when the walk is done.
    MObject item(MStatus* ReturnStatus = nullptr);
    MObject currentItem(MStatus* ReturnStatus = nullptr);
    MStatus next();
    // Skips the nodes below the current one.
    MStatus prune();
    bool isDone(MStatus* ReturnStatus = nullptr) const;
    // The number of nodes above the current one up to the world (0 for the world).
    unsigned int depth(MStatus* ReturnStatus = nullptr) const;
    TraversalType getType(MStatus* ReturnStatus = nullptr) const;
    // The path to the current node; kFailure when the walk is done.
    MStatus getPath(MDagPath& path) const;
    MString fullPathName(MStatus* ReturnStatus = nullptr) const;
    MString partialPathName(MStatus* ReturnStatus = nullptr) const;

    static const char* className();

private:
    MItDag(const MItDag&) = delete;
    MItDag& operator=(const MItDag&) = delete;

    bool atWorld() const;

    TraversalType type_;
    MFn::Type filter_;
    std::vector<MDagPath> visits_;  // the walk in order; an empty path stands for the world
    unsigned int position_ = 0;
};
