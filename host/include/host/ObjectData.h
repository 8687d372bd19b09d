// What an MObject refers to inside the stand-in. Each layer derives its own objects (scene
// nodes, components, plug-in objects) from ObjectData and wraps them with ObjectAccess::make.
#pragma once

#include <maya/MFn.h>
#include <maya/MObject.h>

#include <memory>

namespace host {

namespace scene {
class Node;
}

struct ObjectData {
    virtual ~ObjectData();
    // The object's exact type.
    virtual MFn::Type apiType() const = 0;
    // True for the object's type and every type it derives from.
    virtual bool hasFn(MFn::Type type) const = 0;
    // The name of apiType(), e.g. "kMesh".
    virtual const char* typeName() const = 0;
    // The object as a scene node, or nullptr: a checked downcast that costs one call (objects
    // are looked up on every mesh query, where a dynamic_cast across libraries is slow).
    virtual scene::Node* asNode() { return nullptr; }
};

struct ObjectAccess {
    // A handle to `data`; null when `data` is empty.
    static MObject make(std::shared_ptr<ObjectData> data);
    // The object behind `object`; empty for a null handle.
    static const std::shared_ptr<ObjectData>& data(const MObject& object);
};

}  // namespace host
