// Component objects: a sorted, distinct list of element ids of one kind (mesh vertices,
// edges or polygons) with optional weights, parallel to the ids.
#pragma once

#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MWeight.h>

#include <vector>

#include "host/ObjectData.h"

namespace host::scene {

class ComponentData : public ObjectData {
public:
    explicit ComponentData(MFn::Type componentType) : type(componentType) {}
    MFn::Type apiType() const override { return type; }
    bool hasFn(MFn::Type other) const override;
    const char* typeName() const override;

    // Adds ids (any order, repeats allowed); ids already present stay as they are.
    void add(std::vector<int> ids);
    // The position of `id` among the elements, or -1.
    int find(int id) const;

    MFn::Type type;
    std::vector<int> elements;
    std::vector<MWeight> weights;  // empty, or one per element
    bool complete = false;
};

// True for the mesh component types a ComponentData can have.
bool isMeshComponentType(MFn::Type type);
// The component behind a handle, or nullptr.
ComponentData* componentOf(const MObject& object);

}  // namespace host::scene
