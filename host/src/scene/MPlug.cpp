#include <maya/MAngle.h>
#include <maya/MDistance.h>
#include <maya/MPlug.h>
#include <maya/MTime.h>

#include <cmath>
#include <cstdlib>

#include "Access.h"
#include "SceneGraph.h"
#include "Status.h"
#include "host/Interpreter.h"

using host::scene::Node;
using host::scene::report;

namespace {

// The plug's value, or nothing when the plug is null or its node dead.
bool readValue(const MObject& node, const std::string& attribute, double& value) {
    const Node* owner = host::scene::liveNodeOf(node);
    return owner && !attribute.empty() && owner->readAttribute(attribute, value);
}

MStatus writeValue(const MObject& node, const std::string& attribute, double value) {
    Node* owner = host::scene::liveNodeOf(node);
    if (!owner || attribute.empty()) return MS::kFailure;
    const host::scene::AttributeInfo* info = owner->findAttribute(attribute);
    if (info && info->type == host::scene::AttrType::Bool) value = value != 0.0 ? 1.0 : 0.0;
    if (info && info->type == host::scene::AttrType::Int) value = std::trunc(value);
    return owner->writeAttribute(attribute, value) ? MS::kSuccess : MS::kFailure;
}

// Reads the plug and converts the double to T; 0 on failure.
template <class T>
T readAs(const MObject& node, const std::string& attribute, MStatus* status) {
    double value = 0.0;
    const bool ok = readValue(node, attribute, value);
    report(status, ok ? MS::kSuccess : MS::kFailure);
    return ok ? static_cast<T>(value) : T();
}

}  // namespace

MPlug::MPlug() = default;

MPlug::MPlug(const MObject& node, const MObject& attribute) {
    const auto* data =
        dynamic_cast<const host::scene::AttributeData*>(host::ObjectAccess::data(attribute).get());
    const Node* owner = host::scene::liveNodeOf(node);
    if (!data || !owner || !owner->findAttribute(data->info.longName)) return;
    node_ = node;
    attribute_ = data->info.longName;
}

MPlug::MPlug(const MPlug& other) = default;
MPlug::~MPlug() = default;
MPlug& MPlug::operator=(const MPlug& other) = default;

bool MPlug::isNull(MStatus* ReturnStatus) const {
    report(ReturnStatus, MS::kSuccess);
    return attribute_.empty();
}

MObject MPlug::node(MStatus* ReturnStatus) const {
    report(ReturnStatus, attribute_.empty() ? MS::kFailure : MS::kSuccess);
    return node_;
}

MObject MPlug::attribute(MStatus* ReturnStatus) const {
    const Node* owner = host::scene::nodeOf(node_);
    const host::scene::AttributeInfo* info = owner ? owner->findAttribute(attribute_) : nullptr;
    report(ReturnStatus, info ? MS::kSuccess : MS::kFailure);
    if (!info) return MObject();
    return host::ObjectAccess::make(std::make_shared<host::scene::AttributeData>(*info));
}

MString MPlug::name(MStatus* ReturnStatus) const {
    return partialName(true, false, false, false, false, true, ReturnStatus);
}

MString MPlug::partialName(bool includeNodeName, bool, bool, bool, bool, bool useLongNames,
                           MStatus* ReturnStatus) const {
    const Node* owner = host::scene::nodeOf(node_);
    const host::scene::AttributeInfo* info = owner ? owner->findAttribute(attribute_) : nullptr;
    report(ReturnStatus, info ? MS::kSuccess : MS::kFailure);
    if (!info) return MString();
    std::string text = useLongNames ? info->longName : info->shortName;
    if (includeNodeName) text = owner->name + "." + text;
    return MString(text.c_str());
}

double MPlug::asDouble(MStatus* ReturnStatus) const {
    return readAs<double>(node_, attribute_, ReturnStatus);
}
float MPlug::asFloat(MStatus* ReturnStatus) const {
    return readAs<float>(node_, attribute_, ReturnStatus);
}
int MPlug::asInt(MStatus* ReturnStatus) const {
    return readAs<int>(node_, attribute_, ReturnStatus);
}
short MPlug::asShort(MStatus* ReturnStatus) const {
    return readAs<short>(node_, attribute_, ReturnStatus);
}
bool MPlug::asBool(MStatus* ReturnStatus) const {
    return readAs<double>(node_, attribute_, ReturnStatus) != 0.0;
}
char MPlug::asChar(MStatus* ReturnStatus) const {
    return readAs<char>(node_, attribute_, ReturnStatus);
}
MInt64 MPlug::asInt64(MStatus* ReturnStatus) const {
    return readAs<MInt64>(node_, attribute_, ReturnStatus);
}

MString MPlug::asString(MStatus* ReturnStatus) const {
    double value = 0.0;
    const bool ok = readValue(node_, attribute_, value);
    report(ReturnStatus, ok ? MS::kSuccess : MS::kFailure);
    return ok ? MString(host::mel::numberText(value).c_str()) : MString();
}

MDistance MPlug::asMDistance(MStatus* ReturnStatus) const {
    return MDistance(asDouble(ReturnStatus));
}
MAngle MPlug::asMAngle(MStatus* ReturnStatus) const {
    return MAngle(asDouble(ReturnStatus));
}
MTime MPlug::asMTime(MStatus* ReturnStatus) const {
    return MTime(asDouble(ReturnStatus));
}

MStatus MPlug::getValue(double& val) const {
    MStatus status;
    val = asDouble(&status);
    return status;
}
MStatus MPlug::getValue(float& val) const {
    MStatus status;
    val = asFloat(&status);
    return status;
}
MStatus MPlug::getValue(MInt64& val) const {
    MStatus status;
    val = asInt64(&status);
    return status;
}
MStatus MPlug::getValue(int& val) const {
    MStatus status;
    val = asInt(&status);
    return status;
}
MStatus MPlug::getValue(short& val) const {
    MStatus status;
    val = asShort(&status);
    return status;
}
MStatus MPlug::getValue(bool& val) const {
    MStatus status;
    val = asBool(&status);
    return status;
}
MStatus MPlug::getValue(char& val) const {
    MStatus status;
    val = asChar(&status);
    return status;
}
MStatus MPlug::getValue(MString& val) const {
    MStatus status;
    val = asString(&status);
    return status;
}
MStatus MPlug::getValue(MDistance& val) const {
    MStatus status;
    val = asMDistance(&status);
    return status;
}
MStatus MPlug::getValue(MAngle& val) const {
    MStatus status;
    val = asMAngle(&status);
    return status;
}
MStatus MPlug::getValue(MTime& val) const {
    MStatus status;
    val = asMTime(&status);
    return status;
}

MStatus MPlug::setValue(double val) {
    return writeValue(node_, attribute_, val);
}
MStatus MPlug::setValue(float val) {
    return writeValue(node_, attribute_, val);
}
MStatus MPlug::setValue(MInt64 val) {
    return writeValue(node_, attribute_, static_cast<double>(val));
}
MStatus MPlug::setValue(int val) {
    return writeValue(node_, attribute_, val);
}
MStatus MPlug::setValue(short val) {
    return writeValue(node_, attribute_, val);
}
MStatus MPlug::setValue(bool val) {
    return writeValue(node_, attribute_, val ? 1.0 : 0.0);
}
MStatus MPlug::setValue(char val) {
    return writeValue(node_, attribute_, val);
}
MStatus MPlug::setValue(const MDistance& val) {
    return writeValue(node_, attribute_, val.asCentimeters());
}
MStatus MPlug::setValue(const MAngle& val) {
    return writeValue(node_, attribute_, val.asRadians());
}
MStatus MPlug::setValue(const MTime& val) {
    return writeValue(node_, attribute_, val.as(MTime::uiUnit()));
}

MStatus MPlug::setValue(const MString& val) {
    return setValue(val.asChar());
}

MStatus MPlug::setValue(const char* val) {
    if (!val) return MS::kInvalidParameter;
    char* end = nullptr;
    const double value = std::strtod(val, &end);
    if (end == val || *end != '\0') return MS::kInvalidParameter;
    return writeValue(node_, attribute_, value);
}

MStatus MPlug::setDouble(double val) {
    return setValue(val);
}
MStatus MPlug::setFloat(float val) {
    return setValue(val);
}
MStatus MPlug::setInt(int val) {
    return setValue(val);
}
MStatus MPlug::setShort(short val) {
    return setValue(val);
}
MStatus MPlug::setBool(bool val) {
    return setValue(val);
}
MStatus MPlug::setChar(char val) {
    return setValue(val);
}
MStatus MPlug::setInt64(MInt64 val) {
    return setValue(val);
}
MStatus MPlug::setString(const MString& val) {
    return setValue(val);
}
MStatus MPlug::setMDistance(const MDistance& val) {
    return setValue(val);
}
MStatus MPlug::setMAngle(const MAngle& val) {
    return setValue(val);
}
MStatus MPlug::setMTime(const MTime& val) {
    return setValue(val);
}

bool MPlug::operator==(const MPlug& other) const {
    return node_ == other.node_ && attribute_ == other.attribute_;
}

bool MPlug::operator!=(const MPlug& other) const {
    return !(*this == other);
}

const char* MPlug::className() {
    return "MPlug";
}
