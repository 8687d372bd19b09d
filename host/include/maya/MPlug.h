// A plug: one attribute of one node, read and written as a value. Numeric attributes convert
// between bool, int and floating point; strings hold the number's text.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

#include <string>

namespace host {
struct PlugAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MAngle;
class MDistance;
class MTime;

class MPlug {
public:
    // A null plug.
    MPlug();
    // The plug of `attribute` (from another plug's attribute()) on `node`.
    MPlug(const MObject& node, const MObject& attribute);
    MPlug(const MPlug& other);
    ~MPlug();
    MPlug& operator=(const MPlug& other);

    bool isNull(MStatus* ReturnStatus = nullptr) const;
    MObject node(MStatus* ReturnStatus = nullptr) const;
    MObject attribute(MStatus* ReturnStatus = nullptr) const;
    // "pPlane1.translateX".
    MString name(MStatus* ReturnStatus = nullptr) const;
    // The attribute's short name ("tx"), or long name when asked, optionally after the node's
    // name ("pPlane1.tx").
    MString partialName(bool includeNodeName = false, bool includeNonMandatoryIndices = false,
                        bool includeInstancedIndices = false, bool useAlias = false,
                        bool useFullAttributePath = false, bool useLongNames = false,
                        MStatus* ReturnStatus = nullptr) const;

    // The value; 0 (or "") and a failure status on a null plug or a dead node.
    double asDouble(MStatus* ReturnStatus = nullptr) const;
    float asFloat(MStatus* ReturnStatus = nullptr) const;
    int asInt(MStatus* ReturnStatus = nullptr) const;
    short asShort(MStatus* ReturnStatus = nullptr) const;
    bool asBool(MStatus* ReturnStatus = nullptr) const;
    char asChar(MStatus* ReturnStatus = nullptr) const;
    MInt64 asInt64(MStatus* ReturnStatus = nullptr) const;
    MString asString(MStatus* ReturnStatus = nullptr) const;
    // The value as centimetres, radians, or a time in the user-interface unit.
    MDistance asMDistance(MStatus* ReturnStatus = nullptr) const;
    MAngle asMAngle(MStatus* ReturnStatus = nullptr) const;
    MTime asMTime(MStatus* ReturnStatus = nullptr) const;

    MStatus getValue(double& val) const;
    MStatus getValue(float& val) const;
    MStatus getValue(MInt64& val) const;
    MStatus getValue(int& val) const;
    MStatus getValue(short& val) const;
    MStatus getValue(bool& val) const;
    MStatus getValue(char& val) const;
    MStatus getValue(MString& val) const;
    MStatus getValue(MDistance& val) const;
    MStatus getValue(MAngle& val) const;
    MStatus getValue(MTime& val) const;

    // Writes the value; kFailure on a null plug or dead node, kInvalidParameter for a string
    // that is not a number.
    MStatus setValue(double val);
    MStatus setValue(float val);
    MStatus setValue(MInt64 val);
    MStatus setValue(int val);
    MStatus setValue(short val);
    MStatus setValue(bool val);
    // Stored as centimetres, radians, or user-interface time units.
    MStatus setValue(const MDistance& val);
    MStatus setValue(const MAngle& val);
    MStatus setValue(const MTime& val);
    MStatus setValue(char val);
    MStatus setValue(const MString& val);
    MStatus setValue(const char* val);

    MStatus setDouble(double val);
    MStatus setFloat(float val);
    MStatus setInt(int val);
    MStatus setShort(short val);
    MStatus setBool(bool val);
    MStatus setChar(char val);
    MStatus setInt64(MInt64 val);
    MStatus setString(const MString& val);
    MStatus setMDistance(const MDistance& val);
    MStatus setMAngle(const MAngle& val);
    MStatus setMTime(const MTime& val);

    // True when both plugs are the same attribute of the same node.
    bool operator==(const MPlug& other) const;
    bool operator!=(const MPlug& other) const;

    static const char* className();

private:
    friend struct host::PlugAccess;
    MObject node_;
    std::string attribute_;  // long name; empty for a null plug
};

OPENMAYA_NAMESPACE_CLOSE
