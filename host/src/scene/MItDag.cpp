// The DAG walk: the scene's nodes listed once, in order, when the walk starts.
#include <maya/MItDag.h>

#include <algorithm>

#include "SceneGraph.h"
#include "Status.h"
#include "host/Scene.h"

using host::scene::report;

namespace {

// True when `path` lies below `ancestor` (an empty ancestor is the world, above everything).
bool isBelow(const MDagPath& path, const MDagPath& ancestor) {
    const unsigned int depth = ancestor.length();
    if (path.length() <= depth) return false;
    MDagPath above(path);
    above.pop(path.length() - depth);
    return depth == 0 || above == ancestor;
}

}  // namespace

MItDag::MItDag(TraversalType type, MFn::Type filter, MStatus* ReturnStatus)
    : type_(type), filter_(filter) {
    if (type != kDepthFirst && type != kBreadthFirst) {
        report(ReturnStatus, MS::kInvalidParameter);
        return;
    }
    report(ReturnStatus, reset());
}

MItDag::~MItDag() = default;

MStatus MItDag::reset() {
    visits_.clear();
    position_ = 0;
    if (type_ != kDepthFirst && type_ != kBreadthFirst) return MS::kInvalidParameter;
    const auto passes = [this](const MObject& node) {
        return filter_ == MFn::kInvalid || node.hasFn(filter_);
    };
    if (passes(host::scene::worldHandle())) visits_.push_back(MDagPath());
    for (const MObject& node : host::sceneNodes()) {
        MDagPath path;
        if (passes(node) && MDagPath::getAPathTo(node, path)) visits_.push_back(path);
    }
    // Depth first lists the nodes of each level in the order breadth first meets them.
    if (type_ == kBreadthFirst) {
        std::stable_sort(visits_.begin(), visits_.end(), [](const MDagPath& a, const MDagPath& b) {
            return a.length() < b.length();
        });
    }
    return MS::kSuccess;
}

bool MItDag::atWorld() const {
    return !isDone() && visits_[position_].length() == 0;
}

MObject MItDag::item(MStatus* ReturnStatus) {
    return currentItem(ReturnStatus);
}

MObject MItDag::currentItem(MStatus* ReturnStatus) {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return MObject();
    }
    report(ReturnStatus, MS::kSuccess);
    return atWorld() ? host::scene::worldHandle() : visits_[position_].node();
}

MStatus MItDag::next() {
    if (isDone()) return MS::kFailure;
    ++position_;
    return MS::kSuccess;
}

MStatus MItDag::prune() {
    if (isDone()) return MS::kFailure;
    const MDagPath current = visits_[position_];
    visits_.erase(std::remove_if(visits_.begin() + position_ + 1, visits_.end(),
                                 [&](const MDagPath& later) { return isBelow(later, current); }),
                  visits_.end());
    return MS::kSuccess;
}

bool MItDag::isDone(MStatus* ReturnStatus) const {
    report(ReturnStatus, MS::kSuccess);
    return position_ >= visits_.size();
}

unsigned int MItDag::depth(MStatus* ReturnStatus) const {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return 0;
    }
    report(ReturnStatus, MS::kSuccess);
    return visits_[position_].length();
}

MItDag::TraversalType MItDag::getType(MStatus* ReturnStatus) const {
    report(ReturnStatus, MS::kSuccess);
    return type_;
}

MStatus MItDag::getPath(MDagPath& path) const {
    if (isDone()) return MS::kFailure;
    path = visits_[position_];
    return MS::kSuccess;
}

MString MItDag::fullPathName(MStatus* ReturnStatus) const {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return MString();
    }
    report(ReturnStatus, MS::kSuccess);
    return atWorld() ? MString() : visits_[position_].fullPathName();
}

MString MItDag::partialPathName(MStatus* ReturnStatus) const {
    if (isDone()) {
        report(ReturnStatus, MS::kFailure);
        return MString();
    }
    report(ReturnStatus, MS::kSuccess);
    return atWorld() ? MString() : visits_[position_].partialPathName();
}

const char* MItDag::className() {
    return "MItDag";
}
