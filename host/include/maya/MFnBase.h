// The base of every function set: a function set is attached to one object and works on it.
// Function sets cannot be copied, assigned or have their address taken.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>

namespace host {
struct FnAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFnBase {
public:
    MFnBase();
    virtual ~MFnBase();

    // The function set's own type: the objects it accepts have it.
    virtual MFn::Type type() const;
    // True when the attached object has the type / is `object`.
    bool hasObj(MFn::Type type) const;
    bool hasObj(const MObject& object) const;
    // The attached object; null when none.
    MObject object(MStatus* ReturnStatus = nullptr) const;
    // Attaches to `object`; kInvalidParameter (and detached) when it is not compatible with
    // the function set or is a deleted node.
    virtual MStatus setObject(MObject& object);
    virtual MStatus setObject(const MObject& object);

    static const char* className();

private:
    MFnBase(const MFnBase&);
    MFnBase& operator=(const MFnBase&);
    MFnBase* operator&() const;

    friend struct host::FnAccess;
    MObject object_;
};

OPENMAYA_NAMESPACE_CLOSE
