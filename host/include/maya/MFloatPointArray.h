// A growable array of points (single precision), stored contiguously. operator[] is not range
// checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MFloatPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <algorithm>
#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFloatPointArray {
public:
    typedef MArrayIteratorTemplate<MFloatPointArray, MFloatPoint> Iterator;
    typedef MArrayConstIteratorTemplate<MFloatPointArray, MFloatPoint> ConstIterator;

    MFloatPointArray();
    MFloatPointArray(const MFloatPointArray& other);
    // Copies `count` elements from `src`.
    MFloatPointArray(const MFloatPoint src[], unsigned int count);
    // Reads `count` rows of (x, y, z, w).
    MFloatPointArray(const float src[][4], unsigned int count);
    MFloatPointArray(const double src[][4], unsigned int count);
    // `initialSize` copies of `initialValue`.
    MFloatPointArray(unsigned int initialSize,
                     const MFloatPoint& initialValue = MFloatPoint::origin);
    ~MFloatPointArray();

    // Element by const reference or by reference.
    const MFloatPoint& operator[](unsigned int index) const;
    MFloatPoint& operator[](unsigned int index);
    MFloatPointArray& operator=(const MFloatPointArray& other);

    // kFailure if index >= length().
    MStatus set(const MFloatPoint& element, unsigned int index);
    // New elements are not meant to be read before they are set.
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index);
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(const MFloatPoint& element, unsigned int index);
    MStatus append(const MFloatPoint& element);
    // Appends (x, y, z, w).
    MStatus append(float x, float y, float z = 0.0, float w = 1.0);
    // Writes (x, y, z, w) rows into `array`, which must be large enough.
    MStatus get(float array[][4]) const;
    MStatus get(double array[][4]) const;
    MStatus copy(const MFloatPointArray& source);
    // Length becomes 0.
    MStatus clear();
    // Copies every element into `array`, which must be large enough; kFailure on a null pointer.
    MStatus get(MFloatPoint array[]) const;
    // Growth step hint; kept for compatibility, storage grows geometrically anyway.
    void setSizeIncrement(unsigned int newIncrement);
    unsigned int sizeIncrement() const;

    Iterator begin();
    Iterator end();
    ConstIterator begin() const;
    ConstIterator end() const;
    ConstIterator cbegin() const;
    ConstIterator cend() const;

    // Prints [a, b, c].
    friend std::ostream& operator<<(std::ostream& out, const MFloatPointArray& array);

private:
    std::vector<MFloatPoint> data_;
    unsigned int sizeIncrement_ = 8;
};

inline MFloatPointArray::MFloatPointArray() = default;
inline MFloatPointArray::MFloatPointArray(const MFloatPointArray& other) = default;
inline MFloatPointArray::MFloatPointArray(const MFloatPoint src[], unsigned int count)
    : data_(src, src + count) {}
inline MFloatPointArray::MFloatPointArray(unsigned int initialSize, const MFloatPoint& initialValue)
    : data_(initialSize, initialValue) {}
inline MFloatPointArray::~MFloatPointArray() = default;

inline const MFloatPoint& MFloatPointArray::operator[](unsigned int index) const {
    return data_[index];
}
inline MFloatPoint& MFloatPointArray::operator[](unsigned int index) {
    return data_[index];
}
inline MFloatPointArray& MFloatPointArray::operator=(const MFloatPointArray& other) = default;

inline MStatus MFloatPointArray::set(const MFloatPoint& element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}
inline MStatus MFloatPointArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}
inline unsigned int MFloatPointArray::length() const {
    return static_cast<unsigned int>(data_.size());
}
inline MStatus MFloatPointArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}
inline MStatus MFloatPointArray::insert(const MFloatPoint& element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}
inline MStatus MFloatPointArray::append(const MFloatPoint& element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}
inline MStatus MFloatPointArray::copy(const MFloatPointArray& source) {
    data_ = source.data_;
    return MStatus::kSuccess;
}
inline MStatus MFloatPointArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}
inline MStatus MFloatPointArray::get(MFloatPoint array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    std::copy(data_.begin(), data_.end(), array);
    return MStatus::kSuccess;
}
inline void MFloatPointArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
inline unsigned int MFloatPointArray::sizeIncrement() const {
    return sizeIncrement_;
}

inline MFloatPointArray::Iterator MFloatPointArray::begin() {
    return data_.data();
}
inline MFloatPointArray::Iterator MFloatPointArray::end() {
    return data_.data() + data_.size();
}
inline MFloatPointArray::ConstIterator MFloatPointArray::begin() const {
    return data_.data();
}
inline MFloatPointArray::ConstIterator MFloatPointArray::end() const {
    return data_.data() + data_.size();
}
inline MFloatPointArray::ConstIterator MFloatPointArray::cbegin() const {
    return data_.data();
}
inline MFloatPointArray::ConstIterator MFloatPointArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_NAMESPACE_CLOSE
