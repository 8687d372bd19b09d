#include <maya/MObject.h>

#include <utility>

#include "host/ObjectData.h"

MObject MObject::kNullObj;

MObject::MObject() = default;
MObject::MObject(const MObject& other) = default;
MObject::~MObject() = default;
MObject& MObject::operator=(const MObject& other) = default;

bool MObject::operator==(const MObject& other) const {
    return data_ == other.data_;
}
bool MObject::operator!=(const MObject& other) const {
    return data_ != other.data_;
}

bool MObject::hasFn(MFn::Type type) const {
    return data_ && data_->hasFn(type);
}
bool MObject::isNull() const {
    return !data_;
}
MFn::Type MObject::apiType() const {
    return data_ ? data_->apiType() : MFn::kInvalid;
}
const char* MObject::apiTypeStr() const {
    return data_ ? data_->typeName() : "kInvalid";
}

namespace host {

ObjectData::~ObjectData() = default;

MObject ObjectAccess::make(std::shared_ptr<ObjectData> data) {
    MObject object;
    object.data_ = std::move(data);
    return object;
}

const std::shared_ptr<ObjectData>& ObjectAccess::data(const MObject& object) {
    return object.data_;
}

}  // namespace host
