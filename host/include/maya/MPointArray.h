// A growable array of points (double precision), stored contiguously. operator[] is not range
// checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <algorithm>
#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MPointArray {
public:
    typedef MArrayIteratorTemplate<MPointArray, MPoint> Iterator;
    typedef MArrayConstIteratorTemplate<MPointArray, MPoint> ConstIterator;

    MPointArray();
    MPointArray(const MPointArray& other);
    // Copies `count` elements from `src`.
    MPointArray(const MPoint src[], unsigned int count);
    // Reads `count` rows of (x, y, z, w).
    MPointArray(const double src[][4], unsigned int count);
    MPointArray(const float src[][4], unsigned int count);
    // `initialSize` copies of `initialValue`.
    MPointArray(unsigned int initialSize, const MPoint& initialValue = MPoint::origin);
    ~MPointArray();

    // Element by const reference or by reference.
    const MPoint& operator[](unsigned int index) const;
    MPoint& operator[](unsigned int index);
    MPointArray& operator=(const MPointArray& other);

    // kFailure if index >= length().
    MStatus set(const MPoint& element, unsigned int index);
    // New elements are not meant to be read before they are set.
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index);
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(const MPoint& element, unsigned int index);
    MStatus append(const MPoint& element);
    // Appends (x, y, z, w).
    MStatus append(double x, double y, double z = 0.0, double w = 1.0);
    // Writes (x, y, z, w) rows into `array`, which must be large enough.
    MStatus get(double array[][4]) const;
    MStatus get(float array[][4]) const;
    MStatus copy(const MPointArray& source);
    // Length becomes 0.
    MStatus clear();
    // Copies every element into `array`, which must be large enough; kFailure on a null pointer.
    MStatus get(MPoint array[]) const;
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
    friend std::ostream& operator<<(std::ostream& out, const MPointArray& array);

private:
    std::vector<MPoint> data_;
    unsigned int sizeIncrement_ = 8;
};

inline MPointArray::MPointArray() = default;
inline MPointArray::MPointArray(const MPointArray& other) = default;
inline MPointArray::MPointArray(const MPoint src[], unsigned int count) : data_(src, src + count) {}
inline MPointArray::MPointArray(unsigned int initialSize, const MPoint& initialValue)
    : data_(initialSize, initialValue) {}
inline MPointArray::~MPointArray() = default;

inline const MPoint& MPointArray::operator[](unsigned int index) const {
    return data_[index];
}
inline MPoint& MPointArray::operator[](unsigned int index) {
    return data_[index];
}
inline MPointArray& MPointArray::operator=(const MPointArray& other) = default;

inline MStatus MPointArray::set(const MPoint& element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}
inline MStatus MPointArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}
inline unsigned int MPointArray::length() const {
    return static_cast<unsigned int>(data_.size());
}
inline MStatus MPointArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}
inline MStatus MPointArray::insert(const MPoint& element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}
inline MStatus MPointArray::append(const MPoint& element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}
inline MStatus MPointArray::copy(const MPointArray& source) {
    data_ = source.data_;
    return MStatus::kSuccess;
}
inline MStatus MPointArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}
inline MStatus MPointArray::get(MPoint array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    std::copy(data_.begin(), data_.end(), array);
    return MStatus::kSuccess;
}
inline void MPointArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
inline unsigned int MPointArray::sizeIncrement() const {
    return sizeIncrement_;
}

inline MPointArray::Iterator MPointArray::begin() {
    return data_.data();
}
inline MPointArray::Iterator MPointArray::end() {
    return data_.data() + data_.size();
}
inline MPointArray::ConstIterator MPointArray::begin() const {
    return data_.data();
}
inline MPointArray::ConstIterator MPointArray::end() const {
    return data_.data() + data_.size();
}
inline MPointArray::ConstIterator MPointArray::cbegin() const {
    return data_.data();
}
inline MPointArray::ConstIterator MPointArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_NAMESPACE_CLOSE
