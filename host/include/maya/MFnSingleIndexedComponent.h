// Function set for components whose elements are single ids (mesh vertices, edges, polygons).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MFnComponent.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFnSingleIndexedComponent : public MFnComponent {
public:
    MFnSingleIndexedComponent();
    MFnSingleIndexedComponent(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnSingleIndexedComponent(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnSingleIndexedComponent() override;

    MFn::Type type() const override;
    static const char* className();

    // A new empty component of that kind (kMeshVertComponent, kMeshEdgeComponent or
    // kMeshPolygonComponent), to which the function set is attached; a null object and
    // kInvalidParameter for another type.
    MObject create(MFn::Type compType, MStatus* ReturnStatus = nullptr);
    // Adds ids; an id already present is not added again. Negative ids: kInvalidParameter.
    MStatus addElement(int element);
    MStatus addElements(MIntArray& elements);
    // The largest id, or -1 when empty.
    int elementMax(MStatus* ReturnStatus = nullptr) const;
    // The index-th id in ascending order; kInvalidParameter out of range.
    int element(int index, MStatus* ReturnStatus = nullptr) const;
    // Every id in ascending order (cleared and filled).
    MStatus getElements(MIntArray& elements) const;
    // Makes the component complete: every id from 0 to numElements - 1.
    MStatus setCompleteData(int numElements);
    // The element count of a complete component; kFailure when it is not complete.
    MStatus getCompleteData(int& numElements) const;

private:
    MFnSingleIndexedComponent(const MFnSingleIndexedComponent&);
    MFnSingleIndexedComponent& operator=(const MFnSingleIndexedComponent&);
    MFnSingleIndexedComponent* operator&() const;
};

OPENMAYA_NAMESPACE_CLOSE
