// The argument list of a command as the host passes it: the words after the command name.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <vector>

namespace host {
struct ArgListAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MAngle;
class MDistance;
class MDoubleArray;
class MIntArray;
class MMatrix;
class MPoint;
class MStringArray;
class MTime;
class MVector;

class MArgList {
public:
    MArgList();
    MArgList(const MArgList& other);
    ~MArgList();
    MArgList& operator=(const MArgList& other);

    unsigned int length(MStatus* ReturnStatus = nullptr) const;

    // The argument at `index` read as the type; failure when it is not one.
    bool asBool(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    int asInt(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    double asDouble(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MString asString(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MDistance asDistance(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MAngle asAngle(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MTime asTime(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    // Several consecutive numbers; `index` moves past them.
    MVector asVector(unsigned int& index, unsigned int numElements = 3,
                     MStatus* ReturnStatus = nullptr) const;
    MPoint asPoint(unsigned int& index, unsigned int numElements = 3,
                   MStatus* ReturnStatus = nullptr) const;

    // Position of the flag (short or long form), or kInvalidArgIndex.
    unsigned int flagIndex(const char* shortFlag, const char* longFlag = nullptr) const;

    MStatus addArg(bool arg);
    MStatus addArg(int arg);
    MStatus addArg(double arg);
    MStatus addArg(const MString& arg);
    MStatus addArg(const MDistance& arg);
    MStatus addArg(const MAngle& arg);
    MStatus addArg(const MTime& arg);
    MStatus addArg(const MVector& arg);
    MStatus addArg(const MPoint& arg);

    MStatus get(unsigned int index, bool& ret) const;
    MStatus get(unsigned int index, int& ret) const;
    MStatus get(unsigned int index, double& ret) const;
    MStatus get(unsigned int index, MString& ret) const;
    MStatus get(unsigned int index, MDistance& ret) const;
    MStatus get(unsigned int index, MAngle& ret) const;
    MStatus get(unsigned int index, MTime& ret) const;

    static const unsigned int kInvalidArgIndex;

private:
    friend struct host::ArgListAccess;
    struct Argument {
        std::string text;
        bool quoted;  // a string literal: never a flag
    };
    std::vector<Argument> args_;
};

OPENMAYA_NAMESPACE_CLOSE
