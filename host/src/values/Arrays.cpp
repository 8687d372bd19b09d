// The array members that are not inline: the multi-component constructors and getters, and
// the stream output of every array class.
#include <maya/MColorArray.h>
#include <maya/MDoubleArray.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>
#include <maya/MVectorArray.h>

#include <ostream>

namespace {

template <typename Array>
std::ostream& printArray(std::ostream& out, const Array& array) {
    out << '[';
    for (unsigned int i = 0; i < array.length(); ++i) out << (i ? ", " : "") << array[i];
    return out << ']';
}

// Copies each element's four components into the rows of `dest`.
template <typename Array, typename Row>
MStatus copyRows(const Array& array, Row dest[][4]) {
    if (dest == nullptr) return MStatus::kFailure;
    for (unsigned int i = 0; i < array.length(); ++i) {
        for (unsigned int c = 0; c < 4; ++c) dest[i][c] = static_cast<Row>(array[i][c]);
    }
    return MStatus::kSuccess;
}

}  // namespace

MPointArray::MPointArray(const double src[][4], unsigned int count) : data_(src, src + count) {}
MPointArray::MPointArray(const float src[][4], unsigned int count) : data_(src, src + count) {}

MStatus MPointArray::append(double x, double y, double z, double w) {
    return append(MPoint(x, y, z, w));
}
MStatus MPointArray::get(double array[][4]) const {
    return copyRows(*this, array);
}
MStatus MPointArray::get(float array[][4]) const {
    return copyRows(*this, array);
}

MFloatPointArray::MFloatPointArray(const float src[][4], unsigned int count)
    : data_(src, src + count) {}
MFloatPointArray::MFloatPointArray(const double src[][4], unsigned int count)
    : data_(src, src + count) {}

MStatus MFloatPointArray::append(float x, float y, float z, float w) {
    return append(MFloatPoint(x, y, z, w));
}
MStatus MFloatPointArray::get(float array[][4]) const {
    return copyRows(*this, array);
}
MStatus MFloatPointArray::get(double array[][4]) const {
    return copyRows(*this, array);
}

MStatus MColorArray::append(float r, float g, float b, float a) {
    return append(MColor(r, g, b, a));
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MIntArray& array) {
    return printArray(out, array);
}
std::ostream& operator<<(std::ostream& out, const MFloatArray& array) {
    return printArray(out, array);
}
std::ostream& operator<<(std::ostream& out, const MDoubleArray& array) {
    return printArray(out, array);
}
std::ostream& operator<<(std::ostream& out, const MPointArray& array) {
    return printArray(out, array);
}
std::ostream& operator<<(std::ostream& out, const MFloatPointArray& array) {
    return printArray(out, array);
}
std::ostream& operator<<(std::ostream& out, const MVectorArray& array) {
    return printArray(out, array);
}
std::ostream& operator<<(std::ostream& out, const MFloatVectorArray& array) {
    return printArray(out, array);
}
std::ostream& operator<<(std::ostream& out, const MColorArray& array) {
    return printArray(out, array);
}
OPENMAYA_NAMESPACE_CLOSE
