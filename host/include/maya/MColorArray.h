// A growable array of colours, stored contiguously. operator[] is not range checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MColor.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <algorithm>
#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MColorArray {
public:
    typedef MArrayIteratorTemplate<MColorArray, MColor> Iterator;
    typedef MArrayConstIteratorTemplate<MColorArray, MColor> ConstIterator;

    MColorArray();
    MColorArray(const MColorArray& other);
    // Copies `count` elements from `src`.
    MColorArray(const MColor src[], unsigned int count);
    // `initialSize` copies of `initialValue`.
    MColorArray(unsigned int initialSize, const MColor& initialValue = MColor::kOpaqueBlack);
    ~MColorArray();

    // Element by const reference or by reference.
    const MColor& operator[](unsigned int index) const;
    MColor& operator[](unsigned int index);
    MColorArray& operator=(const MColorArray& other);

    // kFailure if index >= length().
    MStatus set(const MColor& element, unsigned int index);
    // New elements are not meant to be read before they are set.
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index);
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(const MColor& element, unsigned int index);
    MStatus append(const MColor& element);
    // Appends (r, g, b, a).
    MStatus append(float r, float g, float b, float a = 1.0);
    MStatus copy(const MColorArray& source);
    // Length becomes 0.
    MStatus clear();
    // Copies every element into `array`, which must be large enough; kFailure on a null pointer.
    MStatus get(MColor array[]) const;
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
    friend std::ostream& operator<<(std::ostream& out, const MColorArray& array);

private:
    std::vector<MColor> data_;
    unsigned int sizeIncrement_ = 8;
};

inline MColorArray::MColorArray() = default;
inline MColorArray::MColorArray(const MColorArray& other) = default;
inline MColorArray::MColorArray(const MColor src[], unsigned int count) : data_(src, src + count) {}
inline MColorArray::MColorArray(unsigned int initialSize, const MColor& initialValue)
    : data_(initialSize, initialValue) {}
inline MColorArray::~MColorArray() = default;

inline const MColor& MColorArray::operator[](unsigned int index) const {
    return data_[index];
}
inline MColor& MColorArray::operator[](unsigned int index) {
    return data_[index];
}
inline MColorArray& MColorArray::operator=(const MColorArray& other) = default;

inline MStatus MColorArray::set(const MColor& element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}
inline MStatus MColorArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}
inline unsigned int MColorArray::length() const {
    return static_cast<unsigned int>(data_.size());
}
inline MStatus MColorArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}
inline MStatus MColorArray::insert(const MColor& element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}
inline MStatus MColorArray::append(const MColor& element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}
inline MStatus MColorArray::copy(const MColorArray& source) {
    data_ = source.data_;
    return MStatus::kSuccess;
}
inline MStatus MColorArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}
inline MStatus MColorArray::get(MColor array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    std::copy(data_.begin(), data_.end(), array);
    return MStatus::kSuccess;
}
inline void MColorArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
inline unsigned int MColorArray::sizeIncrement() const {
    return sizeIncrement_;
}

inline MColorArray::Iterator MColorArray::begin() {
    return data_.data();
}
inline MColorArray::Iterator MColorArray::end() {
    return data_.data() + data_.size();
}
inline MColorArray::ConstIterator MColorArray::begin() const {
    return data_.data();
}
inline MColorArray::ConstIterator MColorArray::end() const {
    return data_.data() + data_.size();
}
inline MColorArray::ConstIterator MColorArray::cbegin() const {
    return data_.data();
}
inline MColorArray::ConstIterator MColorArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_NAMESPACE_CLOSE
