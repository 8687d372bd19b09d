// Component objects and their function sets, MFnComponent and MFnSingleIndexedComponent.
#include "Components.h"

#include <maya/MFnComponent.h>
#include <maya/MFnSingleIndexedComponent.h>

#include <algorithm>
#include <memory>

#include "Access.h"
#include "Status.h"

using host::FnAccess;
using host::scene::ComponentData;
using host::scene::report;

namespace host::scene {

bool ComponentData::hasFn(MFn::Type other) const {
    return other == type || other == MFn::kSingleIndexedComponent || other == MFn::kComponent ||
           other == MFn::kBase;
}

const char* ComponentData::typeName() const {
    switch (type) {
        case MFn::kMeshVertComponent:
            return "kMeshVertComponent";
        case MFn::kMeshEdgeComponent:
            return "kMeshEdgeComponent";
        default:
            return "kMeshPolygonComponent";
    }
}

void ComponentData::add(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.empty()) return;
    if (elements.empty() || ids.front() > elements.back()) {
        // Ascending additions (the common case) append without a merge.
        elements.insert(elements.end(), ids.begin(), ids.end());
        if (!weights.empty()) weights.resize(elements.size());
        return;
    }
    std::vector<int> merged;
    std::vector<MWeight> mergedWeights;
    merged.reserve(elements.size() + ids.size());
    size_t i = 0;
    size_t k = 0;
    while (i < elements.size() || k < ids.size()) {
        const bool takeOld = k == ids.size() || (i < elements.size() && elements[i] <= ids[k]);
        if (takeOld && k < ids.size() && elements[i] == ids[k]) ++k;
        merged.push_back(takeOld ? elements[i] : ids[k]);
        if (!weights.empty()) mergedWeights.push_back(takeOld ? weights[i] : MWeight());
        if (takeOld) {
            ++i;
        } else {
            ++k;
        }
    }
    elements.swap(merged);
    weights.swap(mergedWeights);
}

int ComponentData::find(int id) const {
    const auto found = std::lower_bound(elements.begin(), elements.end(), id);
    if (found == elements.end() || *found != id) return -1;
    return static_cast<int>(found - elements.begin());
}

bool isMeshComponentType(MFn::Type type) {
    return type == MFn::kMeshVertComponent || type == MFn::kMeshEdgeComponent ||
           type == MFn::kMeshPolygonComponent;
}

ComponentData* componentOf(const MObject& object) {
    return dynamic_cast<ComponentData*>(ObjectAccess::data(object).get());
}

}  // namespace host::scene

namespace {

ComponentData* attached(const MFnBase& fn, MStatus* status = nullptr) {
    ComponentData* data = host::scene::componentOf(FnAccess::object(fn));
    report(status, data ? MS::kSuccess : MS::kInvalidParameter);
    return data;
}

bool inRange(const ComponentData& data, int index) {
    return index >= 0 && static_cast<size_t>(index) < data.elements.size();
}

}  // namespace

MFnComponent::MFnComponent() = default;

MFnComponent::MFnComponent(MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnComponent::MFnComponent(const MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnComponent::~MFnComponent() = default;

MFn::Type MFnComponent::type() const {
    return MFn::kComponent;
}

const char* MFnComponent::className() {
    return "MFnComponent";
}

int MFnComponent::elementCount(MStatus* ReturnStatus) const {
    const ComponentData* data = attached(*this, ReturnStatus);
    return data ? static_cast<int>(data->elements.size()) : 0;
}

MFn::Type MFnComponent::componentType(MStatus* ReturnStatus) const {
    const ComponentData* data = attached(*this, ReturnStatus);
    return data ? data->type : MFn::kInvalid;
}

bool MFnComponent::isEmpty(MStatus* ReturnStatus) const {
    const ComponentData* data = attached(*this, ReturnStatus);
    return !data || data->elements.empty();
}

bool MFnComponent::isEqual(MObject& other, MStatus* ReturnStatus) const {
    const ComponentData* data = attached(*this, ReturnStatus);
    const ComponentData* otherData = host::scene::componentOf(other);
    return data && otherData && data->type == otherData->type &&
           data->elements == otherData->elements;
}

bool MFnComponent::isComplete(MStatus* ReturnStatus) const {
    const ComponentData* data = attached(*this, ReturnStatus);
    return data && data->complete;
}

MStatus MFnComponent::setComplete(bool completeFlag) {
    ComponentData* data = attached(*this);
    if (!data) return MS::kInvalidParameter;
    data->complete = completeFlag;
    return MS::kSuccess;
}

bool MFnComponent::hasWeights() const {
    const ComponentData* data = attached(*this);
    return data && !data->weights.empty();
}

MWeight MFnComponent::weight(int index, MStatus* ReturnStatus) const {
    const ComponentData* data = attached(*this);
    if (!data || !inRange(*data, index)) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MWeight();
    }
    report(ReturnStatus, MS::kSuccess);
    return data->weights.empty() ? MWeight() : data->weights[static_cast<size_t>(index)];
}

MStatus MFnComponent::setWeight(int index, const MWeight& weight) {
    ComponentData* data = attached(*this);
    if (!data || !inRange(*data, index)) return MS::kInvalidParameter;
    data->weights.resize(data->elements.size());
    data->weights[static_cast<size_t>(index)] = weight;
    return MS::kSuccess;
}

MStatus MFnComponent::setWeights(const MWeight& weight) {
    ComponentData* data = attached(*this);
    if (!data) return MS::kInvalidParameter;
    data->weights.assign(data->elements.size(), weight);
    return MS::kSuccess;
}

MFnSingleIndexedComponent::MFnSingleIndexedComponent() = default;

MFnSingleIndexedComponent::MFnSingleIndexedComponent(MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnSingleIndexedComponent::MFnSingleIndexedComponent(const MObject& object, MStatus* ReturnStatus) {
    report(ReturnStatus, setObject(object));
}

MFnSingleIndexedComponent::~MFnSingleIndexedComponent() = default;

MFn::Type MFnSingleIndexedComponent::type() const {
    return MFn::kSingleIndexedComponent;
}

const char* MFnSingleIndexedComponent::className() {
    return "MFnSingleIndexedComponent";
}

MObject MFnSingleIndexedComponent::create(MFn::Type compType, MStatus* ReturnStatus) {
    if (!host::scene::isMeshComponentType(compType)) {
        report(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    MObject component = host::ObjectAccess::make(std::make_shared<ComponentData>(compType));
    report(ReturnStatus, setObject(component));
    return component;
}

MStatus MFnSingleIndexedComponent::addElement(int element) {
    ComponentData* data = attached(*this);
    if (!data || element < 0) return MS::kInvalidParameter;
    data->add({element});
    return MS::kSuccess;
}

MStatus MFnSingleIndexedComponent::addElements(MIntArray& elements) {
    ComponentData* data = attached(*this);
    if (!data) return MS::kInvalidParameter;
    std::vector<int> ids(elements.begin(), elements.end());
    if (std::any_of(ids.begin(), ids.end(), [](int id) { return id < 0; })) {
        return MS::kInvalidParameter;
    }
    data->add(std::move(ids));
    return MS::kSuccess;
}

int MFnSingleIndexedComponent::elementMax(MStatus* ReturnStatus) const {
    const ComponentData* data = attached(*this, ReturnStatus);
    return data && !data->elements.empty() ? data->elements.back() : -1;
}

int MFnSingleIndexedComponent::element(int index, MStatus* ReturnStatus) const {
    const ComponentData* data = attached(*this);
    if (!data || !inRange(*data, index)) {
        report(ReturnStatus, MS::kInvalidParameter);
        return -1;
    }
    report(ReturnStatus, MS::kSuccess);
    return data->elements[static_cast<size_t>(index)];
}

MStatus MFnSingleIndexedComponent::getElements(MIntArray& elements) const {
    const ComponentData* data = attached(*this);
    if (!data) return MS::kInvalidParameter;
    elements = MIntArray(data->elements.data(), static_cast<unsigned int>(data->elements.size()));
    return MS::kSuccess;
}

MStatus MFnSingleIndexedComponent::setCompleteData(int numElements) {
    ComponentData* data = attached(*this);
    if (!data || numElements < 0) return MS::kInvalidParameter;
    data->elements.resize(static_cast<size_t>(numElements));
    for (int i = 0; i < numElements; ++i) data->elements[static_cast<size_t>(i)] = i;
    if (!data->weights.empty()) data->weights.assign(data->elements.size(), MWeight());
    data->complete = true;
    return MS::kSuccess;
}

MStatus MFnSingleIndexedComponent::getCompleteData(int& numElements) const {
    const ComponentData* data = attached(*this);
    if (!data || !data->complete) return MS::kFailure;
    numElements = static_cast<int>(data->elements.size());
    return MS::kSuccess;
}
