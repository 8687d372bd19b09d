// Function set for components: a set of elements of one kind (mesh vertices, edges or
// polygons) of some object, with optional per-element weights. Elements are kept sorted and
// distinct.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MWeight.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFnComponent : public MFnBase {
public:
    MFnComponent();
    // *ReturnStatus is kInvalidParameter when the object is not a component.
    MFnComponent(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnComponent(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnComponent() override;

    MFn::Type type() const override;
    static const char* className();

    int elementCount(MStatus* ReturnStatus = nullptr) const;
    // The kind of element: kMeshVertComponent, kMeshEdgeComponent, kMeshPolygonComponent.
    MFn::Type componentType(MStatus* ReturnStatus = nullptr) const;
    bool isEmpty(MStatus* ReturnStatus = nullptr) const;
    // True when `other` is a component of the same kind with the same elements.
    bool isEqual(MObject& other, MStatus* ReturnStatus = nullptr) const;
    // Whether the component stands for every element of its object.
    bool isComplete(MStatus* ReturnStatus = nullptr) const;
    MStatus setComplete(bool completeFlag);

    // Weights: none until one is set; then every element has one (influence 1, seam 0 by
    // default). `index` counts elements in ascending order; kInvalidParameter out of range.
    bool hasWeights() const;
    MWeight weight(int index, MStatus* ReturnStatus = nullptr) const;
    MStatus setWeight(int index, const MWeight& weight);
    MStatus setWeights(const MWeight& weight);

private:
    MFnComponent(const MFnComponent&);
    MFnComponent& operator=(const MFnComponent&);
    MFnComponent* operator&() const;
};

OPENMAYA_NAMESPACE_CLOSE
