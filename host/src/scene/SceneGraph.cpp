/*
 * Keeps a tree of nodes and a table of their names in step. The root list and each node's children
 * own the nodes, while the table holds bare pointers, so a name has to leave the table when its
 * node dies. Nodes enter by attach and leave by remove or clear, which mark the subtree dead but
 * keep its child lists joined, so that putBack can revive it. These hierarchy changes also bump
 * one global counter that tells holders of cached matrices to compute them again.
 */
#include "SceneGraph.h"

#include <algorithm>
#include <cctype>

namespace host::scene {
namespace {

bool taken(const std::unordered_map<std::string, Node*>& names, const std::string& name) {
    return names.find(name) != names.end();
}

// Splits "pPlane12" into "pPlane" and "12".
std::pair<std::string, std::string> splitTrailingDigits(const std::string& name) {
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    return {name.substr(0, end), name.substr(end)};
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // `start` may equal the size, so a trailing bar yields a last empty part: "|a|b" gives "",
    // "a", "b" and "a|" gives "a", "".
    while (start <= path.size()) {
        const size_t bar = path.find('|', start);
        const size_t end = bar == std::string::npos ? path.size() : bar;
        parts.push_back(path.substr(start, end - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

Node* childNamed(const std::vector<std::shared_ptr<Node>>& nodes, const std::string& name) {
    for (const auto& node : nodes) {
        if (node->name == name) return node.get();
    }
    return nullptr;
}

// The child lists stay intact, so the subtree can be revived as a whole; only the parent links,
// the names and the alive flags go.
void killSubtree(Node& node, std::unordered_map<std::string, Node*>& names) {
    node.alive = false;
    names.erase(node.name);
    for (const auto& child : node.children) killSubtree(*child, names);
    node.parent = nullptr;
}

// Parents come before their children. A visitor must not add or remove siblings of the node it is
// given, since that would invalidate the loop over their vector.
void visitDepthFirst(const std::vector<std::shared_ptr<Node>>& nodes,
                     const std::function<void(Node&)>& visit) {
    for (const auto& node : nodes) {
        if (!node->alive) continue;
        visit(*node);
        visitDepthFirst(node->children, visit);
    }
}

}  // namespace

Scene& Scene::get() {
    static Scene scene;
    return scene;
}

void Scene::clear() {
    transformsChanged();
    // Nodes are killed before the lists let go of them, because handles held elsewhere may keep
    // them and must see them dead.
    for (const auto& root : roots_) killSubtree(*root, byName_);
    roots_.clear();
    byName_.clear();
}

void Scene::attach(std::shared_ptr<Node> node, Node* parent) {
    transformsChanged();
    node->name = uniqueName(node->name);
    node->parent = parent;
    byName_[node->name] = node.get();
    (parent ? parent->children : roots_).push_back(std::move(node));
}

void Scene::remove(Node& node) {
    transformsChanged();
    // The list is chosen first, because killSubtree resets node.parent.
    auto& siblings = node.parent ? node.parent->children : roots_;
    const auto self = std::find_if(siblings.begin(), siblings.end(),
                                   [&node](const auto& each) { return each.get() == &node; });
    // Keep the node alive while it is being killed: the sibling list may hold the last owner.
    std::shared_ptr<Node> keep;
    if (self != siblings.end()) {
        keep = *self;
        siblings.erase(self);
    }
    killSubtree(node, byName_);
}

void Scene::putBack(std::shared_ptr<Node> node, Node* parent, std::size_t index) {
    transformsChanged();
    auto& siblings = parent ? parent->children : roots_;
    Node& top = *node;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                    std::move(node));
    revive(top, parent);
}

void Scene::revive(Node& node, Node* parent) {
    node.parent = parent;
    node.alive = true;
    node.name = uniqueName(node.name);
    byName_[node.name] = &node;
    auto& children = node.children;
    // Discarded children leave the list for good and are not just skipped, so a later revival does
    // not meet them again.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const auto& child) { return child->discarded; }),
                   children.end());
    for (const auto& child : children) revive(*child, &node);
}

std::string Scene::rename(Node& node, const std::string& wanted) {
    if (node.name == wanted) return wanted;
    // The old name is freed first, so the node can get it back: with "pPlane" taken by another
    // node, renaming "pPlane1" to "pPlane" gives "pPlane1" again.
    byName_.erase(node.name);
    node.name = uniqueName(wanted);
    byName_[node.name] = &node;
    return node.name;
}

Node* Scene::find(const std::string& nameOrPath) const {
    if (nameOrPath.find('|') == std::string::npos) {
        const auto found = byName_.find(nameOrPath);
        return found == byName_.end() ? nullptr : found->second;
    }
    const std::vector<std::string> parts = splitPath(nameOrPath);
    if (parts.front().empty()) {
        // A full path: walk down from the world.
        Node* node = nullptr;
        // Part 0 is the empty text before the leading bar, so names start at 1; a null `node`
        // stands for the world only on the first step.
        for (size_t i = 1; i < parts.size(); ++i) {
            node = childNamed(node ? node->children : roots_, parts[i]);
            if (!node) return nullptr;
        }
        return node;
    }
    // A partial path "a|b": the last name, whose ancestors must end with the earlier ones.
    Node* last = find(parts.back());
    Node* ancestor = last;
    // With "a|b|c", i takes 1 and then 0, so c's parent must be b and its grandparent a; an
    // unknown c leaves `ancestor` null and ends the search.
    for (size_t i = parts.size() - 1; i-- > 0;) {
        ancestor = ancestor ? ancestor->parent : nullptr;
        if (!ancestor || ancestor->name != parts[i]) return nullptr;
    }
    return last;
}

std::string Scene::uniqueName(const std::string& wanted) const {
    if (!taken(byName_, wanted)) return wanted;
    // Numbering restarts at 1 and may go below the wanted number: with "pPlane1" and "pPlane3"
    // taken, another "pPlane3" becomes "pPlane2".
    return numberedName(splitTrailingDigits(wanted).first);
}

std::string Scene::numberedName(const std::string& stem) const {
    for (int number = 1;; ++number) {
        std::string candidate = stem + std::to_string(number);
        if (!taken(byName_, candidate)) return candidate;
    }
}

void Scene::forEach(const std::function<void(Node&)>& visit) const {
    visitDepthFirst(roots_, visit);
}

Node* nodeOf(const MObject& object) {
    ObjectData* data = ObjectAccess::data(object).get();
    return data ? data->asNode() : nullptr;
}

Node* liveNodeOf(const MObject& object) {
    Node* node = nodeOf(object);
    return node && node->alive ? node : nullptr;
}

MeshNode* liveMeshOf(const MObject& object) {
    Node* node = liveNodeOf(object);
    return node ? node->asMesh() : nullptr;
}

MObject worldHandle() {
    static const MObject world = ObjectAccess::make(std::make_shared<WorldData>());
    return world;
}

std::string shapeNameFor(const std::string& transformName) {
    const auto [stem, digits] = splitTrailingDigits(transformName);
    return stem + "Shape" + digits;
}

std::string fullPathOf(const Node& node) {
    std::string path;
    // Walks up and puts each name in front. A killed node has lost its parent link, so its path is
    // just its own name.
    for (const Node* each = &node; each; each = each->parent) path = "|" + each->name + path;
    return path;
}

namespace {

std::uint64_t& transformsCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

}  // namespace

std::uint64_t transformsVersion() {
    return transformsCounter();
}

void transformsChanged() {
    ++transformsCounter();
}

AcceleratorCounters& acceleratorCounters() {
    static AcceleratorCounters counters;
    return counters;
}

}  // namespace host::scene
