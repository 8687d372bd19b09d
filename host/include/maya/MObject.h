// An opaque handle to a host object (a node, a component, plug-in data, ...). Copies refer to
// the same object; a default-constructed handle is null.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MFn.h>
#include <maya/MTypes.h>

#include <memory>

namespace host {
struct ObjectData;
struct ObjectAccess;
}  // namespace host

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MObject {
public:
    // A null handle.
    MObject();
    MObject(const MObject& other);
    ~MObject();
    MObject& operator=(const MObject& other);

    // True when both handles refer to the same object (or both are null).
    bool operator==(const MObject& other) const;
    bool operator!=(const MObject& other) const;

    // True when the object is of `type` or derives from it; false for a null handle.
    bool hasFn(MFn::Type type) const;
    bool isNull() const;
    // The object's exact type; kInvalid for a null handle.
    MFn::Type apiType() const;
    // The name of apiType(), e.g. "kMesh".
    const char* apiTypeStr() const;

    // The null handle. Not const: some API defaults bind it to a non-const reference.
    static MObject kNullObj;

private:
    friend struct host::ObjectAccess;
    std::shared_ptr<host::ObjectData> data_;
};

OPENMAYA_NAMESPACE_CLOSE
