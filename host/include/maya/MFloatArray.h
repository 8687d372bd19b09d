// A growable array of float values, stored contiguously. operator[] is not range checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <algorithm>
#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFloatArray {
public:
    typedef MArrayIteratorTemplate<MFloatArray, float> Iterator;
    typedef MArrayConstIteratorTemplate<MFloatArray, float> ConstIterator;

    MFloatArray();
    MFloatArray(const MFloatArray& other);
    // Copies `count` elements from `src`.
    MFloatArray(const float src[], unsigned int count);
    // `initialSize` copies of `initialValue`.
    MFloatArray(unsigned int initialSize, float initialValue = 0);
    ~MFloatArray();

    // Element by value (const) or by reference.
    float operator[](unsigned int index) const;
    float& operator[](unsigned int index);
    MFloatArray& operator=(const MFloatArray& other);

    // kFailure if index >= length().
    MStatus set(float element, unsigned int index);
    // New elements are not meant to be read before they are set.
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index);
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(float element, unsigned int index);
    MStatus append(float element);
    MStatus copy(const MFloatArray& source);
    // Length becomes 0.
    MStatus clear();
    // Copies every element into `array`, which must be large enough; kFailure on a null pointer.
    MStatus get(float array[]) const;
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
    friend std::ostream& operator<<(std::ostream& out, const MFloatArray& array);

private:
    std::vector<float> data_;
    unsigned int sizeIncrement_ = 8;
};

inline MFloatArray::MFloatArray() = default;
inline MFloatArray::MFloatArray(const MFloatArray& other) = default;
inline MFloatArray::MFloatArray(const float src[], unsigned int count) : data_(src, src + count) {}
inline MFloatArray::MFloatArray(unsigned int initialSize, float initialValue)
    : data_(initialSize, initialValue) {}
inline MFloatArray::~MFloatArray() = default;

inline float MFloatArray::operator[](unsigned int index) const {
    return data_[index];
}
inline float& MFloatArray::operator[](unsigned int index) {
    return data_[index];
}
inline MFloatArray& MFloatArray::operator=(const MFloatArray& other) = default;

inline MStatus MFloatArray::set(float element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}
inline MStatus MFloatArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}
inline unsigned int MFloatArray::length() const {
    return static_cast<unsigned int>(data_.size());
}
inline MStatus MFloatArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}
inline MStatus MFloatArray::insert(float element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}
inline MStatus MFloatArray::append(float element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}
inline MStatus MFloatArray::copy(const MFloatArray& source) {
    data_ = source.data_;
    return MStatus::kSuccess;
}
inline MStatus MFloatArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}
inline MStatus MFloatArray::get(float array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    std::copy(data_.begin(), data_.end(), array);
    return MStatus::kSuccess;
}
inline void MFloatArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
inline unsigned int MFloatArray::sizeIncrement() const {
    return sizeIncrement_;
}

inline MFloatArray::Iterator MFloatArray::begin() {
    return data_.data();
}
inline MFloatArray::Iterator MFloatArray::end() {
    return data_.data() + data_.size();
}
inline MFloatArray::ConstIterator MFloatArray::begin() const {
    return data_.data();
}
inline MFloatArray::ConstIterator MFloatArray::end() const {
    return data_.data() + data_.size();
}
inline MFloatArray::ConstIterator MFloatArray::cbegin() const {
    return data_.data();
}
inline MFloatArray::ConstIterator MFloatArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_NAMESPACE_CLOSE
