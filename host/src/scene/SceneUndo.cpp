// What the scene's commands keep for undo and redo: values of node parts changed in place, and
// the places of nodes made or removed, with the entries built from them.
#include <maya/MGlobal.h>

#include <algorithm>
#include <utility>

#include "SceneGraph.h"
#include "host/Commands.h"
#include "host/Scene.h"

namespace host {

// One part of one node as it was at a given moment. Only the fields that belong to `part` are
// filled; the others keep their defaults.
struct SavedValues {
    std::shared_ptr<scene::Node> node;  // keeps the node readable while the entry lives
    NodePart part = NodePart::Channels;
    double channels[9] = {};
    std::vector<geometry::Vec3> points;
    std::vector<scene::ColorSet> colorSets;
    int currentColorSet = -1;
};

namespace {

using scene::MeshNode;
using scene::Node;
using scene::TransformNode;

std::shared_ptr<Node> sharedNode(const MObject& object) {
    Node* node = scene::liveNodeOf(object);
    return node ? std::static_pointer_cast<Node>(node->shared_from_this()) : nullptr;
}

// Translate goes to 0 to 2, rotate to 3 to 5 and scale to 6 to 8; restoreChannels has to read the
// same layout.
void saveChannels(const TransformNode& transform, double channels[9]) {
    std::copy(transform.translate, transform.translate + 3, channels);
    std::copy(transform.rotate, transform.rotate + 3, channels + 3);
    std::copy(transform.scale, transform.scale + 3, channels + 6);
}

void restoreChannels(TransformNode& transform, const double channels[9]) {
    std::copy(channels, channels + 3, transform.translate);
    std::copy(channels + 3, channels + 6, transform.rotate);
    std::copy(channels + 6, channels + 9, transform.scale);
    // The fields were written directly, so cached matrices learn of the move only through this
    // call.
    scene::transformsChanged();
}

void restorePoints(MeshNode& mesh, const std::vector<geometry::Vec3>& points) {
    mesh.mesh.rewritePoints(static_cast<int>(points.size()),
                            [&points](int i) { return points[static_cast<std::size_t>(i)]; });
}

// Parts that saveValues cannot take are left out, so the result may be shorter than `parts`.
std::vector<std::shared_ptr<const SavedValues>> saveAll(
    const std::vector<std::pair<MObject, NodePart>>& parts) {
    std::vector<std::shared_ptr<const SavedValues>> saved;
    for (const auto& [node, part] : parts) {
        if (auto values = saveValues(node, part)) saved.push_back(std::move(values));
    }
    return saved;
}

void restoreAll(const std::vector<std::shared_ptr<const SavedValues>>& saved) {
    for (auto each = saved.rbegin(); each != saved.rend(); ++each) restoreValues(**each);
}

// Runs from last to first, so a shape listed after its transform is deleted while still alive, not
// as part of a tree already dead.
void removeAll(const std::vector<MObject>& nodes) {
    for (auto each = nodes.rbegin(); each != nodes.rend(); ++each) {
        MObject node = *each;
        MGlobal::deleteNode(node);
    }
}

}  // namespace

std::shared_ptr<const SavedValues> saveValues(const MObject& object, NodePart part) {
    std::shared_ptr<Node> node = sharedNode(object);
    auto* transform = dynamic_cast<TransformNode*>(node.get());
    MeshNode* mesh = node ? node->asMesh() : nullptr;
    // Channels need a transform, the other parts a mesh. restoreValues relies on this check when
    // it casts without testing.
    if (part == NodePart::Channels ? !transform : !mesh) return nullptr;
    auto saved = std::make_shared<SavedValues>();
    saved->node = node;
    saved->part = part;
    if (part == NodePart::Channels) {
        saveChannels(*transform, saved->channels);
    } else if (part == NodePart::Points) {
        saved->points = mesh->mesh.points();
    } else {
        saved->colorSets = mesh->colorSets;
        saved->currentColorSet = mesh->currentColorSetIndex;
    }
    return saved;
}

void restoreValues(const SavedValues& saved) {
    // An entry may outlive its node's time in the scene; a dead node keeps the values it has.
    if (!saved.node->alive) return;
    if (saved.part == NodePart::Channels) {
        restoreChannels(static_cast<TransformNode&>(*saved.node), saved.channels);
        return;
    }
    MeshNode& mesh = *saved.node->asMesh();
    if (saved.part == NodePart::Points) {
        restorePoints(mesh, saved.points);
    } else {
        // The index counts positions in this list, so the two are restored together.
        mesh.colorSets = saved.colorSets;
        mesh.currentColorSetIndex = saved.currentColorSet;
    }
}

NodePlace placeOf(const MObject& object) {
    Node* node = scene::liveNodeOf(object);
    if (!node) return {};
    const auto& siblings = node->parent ? node->parent->children : scene::Scene::get().roots();
    const auto self = std::find_if(siblings.begin(), siblings.end(),
                                   [node](const auto& each) { return each.get() == node; });
    // The world gets a handle of its own rather than a null one, so putBack can tell a top-level
    // node from one whose parent is gone.
    const MObject parent = node->parent ? node->parent->handle() : scene::worldHandle();
    return {object, parent, static_cast<std::size_t>(self - siblings.begin())};
}

bool putBack(const NodePlace& place) {
    Node* node = scene::nodeOf(place.node);
    const bool toWorld = place.parent.hasFn(MFn::kWorld);
    Node* parent = toWorld ? nullptr : scene::liveNodeOf(place.parent);
    // Only a dead node that was not discarded can return, and its parent must be alive unless it
    // is the world.
    if (!node || node->alive || node->discarded || (!toWorld && !parent)) return false;
    scene::Scene::get().putBack(std::static_pointer_cast<Node>(node->shared_from_this()), parent,
                                place.index);
    return true;
}

mel::Value changeInPlace(const std::string& text,
                         const std::vector<std::pair<MObject, NodePart>>& parts,
                         const std::function<mel::Value()>& body) {
    // Taken before the body runs, both for undo and for rolling back when the body throws; in that
    // case nothing is recorded and the exception goes on.
    const auto before = saveAll(parts);
    mel::Value result;
    try {
        result = body();
    } catch (...) {
        restoreAll(before);
        throw;
    }
    if (!undoRecording()) return result;
    // Redo writes these values back instead of running the body again.
    const auto after = saveAll(parts);
    recordSceneChange(text, {[before] { restoreAll(before); },
                             [after] {
                                 for (const auto& each : after) restoreValues(*each);
                             }});
    return result;
}

void recordCreation(const std::string& text, const std::vector<MObject>& created) {
    if (created.empty()) return;
    std::vector<NodePlace> places;
    // Places are read now because placeOf gives an empty place for a dead node. Redo replays them
    // in list order, and putBack refuses a dead parent, so a parent has to be listed before its
    // children.
    for (const MObject& node : created) places.push_back(placeOf(node));
    recordSceneChange(text, {[created] { removeAll(created); },
                             [places] {
                                 for (const NodePlace& place : places) putBack(place);
                             }});
}

// Undo runs backwards, so each index must be taken just before its node is removed. With siblings
// a, b, c, removing a and then b records index 0 twice; undo puts b at 0 (b, c) and then a at 0
// (a, b, c).
void recordRemoval(const std::string& text, const std::vector<NodePlace>& removed) {
    if (removed.empty()) return;
    std::vector<MObject> nodes;
    for (const NodePlace& place : removed) nodes.push_back(place.node);
    recordSceneChange(text, {[removed] {
                                 for (auto each = removed.rbegin(); each != removed.rend(); ++each)
                                     putBack(*each);
                             },
                             [nodes] {
                                 for (const MObject& node : nodes) {
                                     MObject target = node;
                                     MGlobal::deleteNode(target);
                                 }
                             }});
}

}  // namespace host
