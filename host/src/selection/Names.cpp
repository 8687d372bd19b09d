// Selection names: resolving object, component and plug names to items, and writing items
// back as names.
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>

#include <cctype>
#include <cstdlib>

#include "Item.h"
#include "host/Scene.h"

namespace host::selection {
namespace {

struct ComponentRange {
    MFn::Type type = MFn::kInvalid;
    bool all = false;
    int first = 0;
    int last = 0;
};

const char* componentTag(MFn::Type type) {
    switch (type) {
        case MFn::kMeshVertComponent:
            return "vtx";
        case MFn::kMeshEdgeComponent:
            return "e";
        default:
            return "f";
    }
}

bool readIndex(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

// Parses "vtx[3]", "e[0:9]", "f[*]"; false for anything else.
bool parseComponent(const std::string& text, ComponentRange& wanted) {
    const size_t open = text.find('[');
    if (open == std::string::npos || text.back() != ']') return false;
    const std::string tag = text.substr(0, open);
    const std::string range = text.substr(open + 1, text.size() - open - 2);
    if (tag == "vtx")
        wanted.type = MFn::kMeshVertComponent;
    else if (tag == "e")
        wanted.type = MFn::kMeshEdgeComponent;
    else if (tag == "f")
        wanted.type = MFn::kMeshPolygonComponent;
    else
        return false;
    if (range == "*") return wanted.all = true;
    const size_t colon = range.find(':');
    if (colon == std::string::npos) {
        if (!readIndex(range, wanted.first)) return false;
        wanted.last = wanted.first;
        return true;
    }
    return readIndex(range.substr(0, colon), wanted.first) &&
           readIndex(range.substr(colon + 1), wanted.last) && wanted.first <= wanted.last;
}

bool isIntermediate(const MDagPath& path) {
    return MFnDagNode(path).isIntermediateObject();
}

// The mesh a component name refers to: the shape itself, or the first mesh shape below a
// transform that is not an intermediate object. An invalid path when there is none.
MDagPath meshFor(const MDagPath& path) {
    if (path.hasFn(MFn::kMesh)) return path;
    unsigned int shapes = 0;
    path.numberOfShapesDirectlyBelow(shapes);
    for (unsigned int i = 0; i < shapes; ++i) {
        MDagPath shape = path;
        shape.extendToShapeDirectlyBelow(i);
        if (shape.hasFn(MFn::kMesh) && !isIntermediate(shape)) return shape;
    }
    return MDagPath();
}

int elementCount(const MDagPath& mesh, MFn::Type type) {
    const MFnMesh fn(mesh);
    switch (type) {
        case MFn::kMeshVertComponent:
            return fn.numVertices();
        case MFn::kMeshEdgeComponent:
            return fn.numEdges();
        default:
            return fn.numPolygons();
    }
}

// The component item for `wanted` on the object at `path`; false when there is no mesh or the
// ids are out of range.
bool componentItem(const MDagPath& path, const ComponentRange& wanted, Item& item) {
    const MDagPath mesh = meshFor(path);
    if (!mesh.isValid()) return false;
    const int count = elementCount(mesh, wanted.type);
    const int first = wanted.all ? 0 : wanted.first;
    const int last = wanted.all ? count - 1 : wanted.last;
    if (last >= count || first > last) return false;
    Elements elements;
    elements.type = wanted.type;
    for (int id = first; id <= last; ++id) elements.ids.push_back(id);
    item.kind = Item::Kind::Dag;
    item.path = mesh;
    item.component = componentOf(elements);
    return true;
}

bool itemForNode(const MObject& node, const std::string& suffix, Item& item) {
    const MDagPath path = MDagPath::getAPathTo(node);
    if (suffix.empty()) {
        item.kind = Item::Kind::Dag;
        item.path = path;
        return path.isValid();
    }
    ComponentRange wanted;
    if (parseComponent(suffix, wanted)) return componentItem(path, wanted, item);
    const MPlug plug = MFnDependencyNode(node).findPlug(MString(suffix.c_str()), false);
    if (plug.isNull()) return false;
    item.kind = Item::Kind::Plug;
    item.plug = plug;
    return true;
}

bool isPattern(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

std::vector<MObject> nodesNamed(const std::string& name) {
    if (!isPattern(name)) {
        const MObject node = host::findNode(name);
        return node.isNull() ? std::vector<MObject>() : std::vector<MObject>{node};
    }
    const bool byPath = name.find('|') != std::string::npos;
    std::vector<MObject> nodes;
    for (const MObject& node : host::sceneNodes()) {
        const MDagPath path = MDagPath::getAPathTo(node);
        const MString text = byPath ? path.fullPathName() : path.partialPathName();
        if (globMatch(name, text.asChar())) nodes.push_back(node);
    }
    return nodes;
}

// The name a component string starts with: the transform when the mesh is its only visible
// shape, otherwise the shape.
std::string componentOwnerName(const MDagPath& mesh, bool longNames) {
    if (longNames) return mesh.fullPathName().asChar();
    MDagPath parent = mesh;
    parent.pop();
    unsigned int shapes = 0;
    parent.numberOfShapesDirectlyBelow(shapes);
    unsigned int visible = 0;
    for (unsigned int i = 0; i < shapes; ++i) {
        MDagPath shape = parent;
        shape.extendToShapeDirectlyBelow(i);
        if (!isIntermediate(shape)) ++visible;
    }
    const bool onlyShape = parent.length() > 0 && visible == 1 && !isIntermediate(mesh);
    return (onlyShape ? parent : mesh).partialPathName().asChar();
}

std::string rangeText(int first, int last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + ":" + std::to_string(last);
}

}  // namespace

bool globMatch(const std::string& pattern, const std::string& name) {
    size_t p = 0;
    size_t n = 0;
    size_t starP = std::string::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n]) &&
            !(pattern[p] == '?' && name[n] == '|')) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos && name[starN] != '|') {
            // Let the last '*' take one more character (never a path separator).
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<Item> resolveName(const std::string& name) {
    const size_t dot = name.find('.');
    const std::string objectName = name.substr(0, dot);
    const std::string suffix = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::vector<Item> items;
    for (const MObject& node : nodesNamed(objectName)) {
        Item item;
        if (itemForNode(node, suffix, item)) items.push_back(item);
    }
    return items;
}

std::vector<std::string> itemStrings(const Item& item, bool longNames) {
    switch (item.kind) {
        case Item::Kind::Node:
            return {MFnDependencyNode(item.node).name().asChar()};
        case Item::Kind::Plug:
            return {item.plug.name().asChar()};
        case Item::Kind::Dag:
            break;
    }
    if (item.component.isNull()) {
        return {(longNames ? item.path.fullPathName() : item.path.partialPathName()).asChar()};
    }
    const Elements elements = elementsOf(item.component);
    const std::string prefix =
        componentOwnerName(item.path, longNames) + "." + componentTag(elements.type) + "[";
    std::vector<std::string> strings;
    for (size_t start = 0; start < elements.ids.size();) {
        size_t end = start;
        while (end + 1 < elements.ids.size() && elements.ids[end + 1] == elements.ids[end] + 1) {
            ++end;
        }
        strings.push_back(prefix + rangeText(elements.ids[start], elements.ids[end]) + "]");
        start = end + 1;
    }
    return strings;
}

bool sameTarget(const Item& a, const Item& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Item::Kind::Node:
            return a.node == b.node;
        case Item::Kind::Plug:
            return a.plug == b.plug;
        case Item::Kind::Dag:
            break;
    }
    if (!(a.path == b.path) || a.component.isNull() != b.component.isNull()) return false;
    return a.component.isNull() || a.component.apiType() == b.component.apiType();
}

}  // namespace host::selection
