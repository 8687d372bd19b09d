// A growable array of int values, stored contiguously. operator[] is not range checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <algorithm>
#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MIntArray {
public:
    typedef MArrayIteratorTemplate<MIntArray, int> Iterator;
    typedef MArrayConstIteratorTemplate<MIntArray, int> ConstIterator;

    MIntArray();
    MIntArray(const MIntArray& other);
    // Copies `count` elements from `src`.
    MIntArray(const int src[], unsigned int count);
    // `initialSize` copies of `initialValue`.
    MIntArray(unsigned int initialSize, int initialValue = 0);
    ~MIntArray();

    // Element by value (const) or by reference.
    int operator[](unsigned int index) const;
    int& operator[](unsigned int index);
    MIntArray& operator=(const MIntArray& other);

    // kFailure if index >= length().
    MStatus set(int element, unsigned int index);
    // New elements are not meant to be read before they are set.
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index);
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(int element, unsigned int index);
    MStatus append(int element);
    MStatus copy(const MIntArray& source);
    // Length becomes 0.
    MStatus clear();
    // Copies every element into `array`, which must be large enough; kFailure on a null pointer.
    MStatus get(int array[]) const;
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
    friend std::ostream& operator<<(std::ostream& out, const MIntArray& array);

private:
    std::vector<int> data_;
    unsigned int sizeIncrement_ = 8;
};

inline MIntArray::MIntArray() = default;
inline MIntArray::MIntArray(const MIntArray& other) = default;
inline MIntArray::MIntArray(const int src[], unsigned int count) : data_(src, src + count) {}
inline MIntArray::MIntArray(unsigned int initialSize, int initialValue)
    : data_(initialSize, initialValue) {}
inline MIntArray::~MIntArray() = default;

inline int MIntArray::operator[](unsigned int index) const {
    return data_[index];
}
inline int& MIntArray::operator[](unsigned int index) {
    return data_[index];
}
inline MIntArray& MIntArray::operator=(const MIntArray& other) = default;

inline MStatus MIntArray::set(int element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}
inline MStatus MIntArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}
inline unsigned int MIntArray::length() const {
    return static_cast<unsigned int>(data_.size());
}
inline MStatus MIntArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}
inline MStatus MIntArray::insert(int element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}
inline MStatus MIntArray::append(int element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}
inline MStatus MIntArray::copy(const MIntArray& source) {
    data_ = source.data_;
    return MStatus::kSuccess;
}
inline MStatus MIntArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}
inline MStatus MIntArray::get(int array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    std::copy(data_.begin(), data_.end(), array);
    return MStatus::kSuccess;
}
inline void MIntArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
inline unsigned int MIntArray::sizeIncrement() const {
    return sizeIncrement_;
}

inline MIntArray::Iterator MIntArray::begin() {
    return data_.data();
}
inline MIntArray::Iterator MIntArray::end() {
    return data_.data() + data_.size();
}
inline MIntArray::ConstIterator MIntArray::begin() const {
    return data_.data();
}
inline MIntArray::ConstIterator MIntArray::end() const {
    return data_.data() + data_.size();
}
inline MIntArray::ConstIterator MIntArray::cbegin() const {
    return data_.data();
}
inline MIntArray::ConstIterator MIntArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_NAMESPACE_CLOSE
