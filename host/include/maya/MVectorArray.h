// A growable array of vectors (double precision), stored contiguously. operator[] is not range
// checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <algorithm>
#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MVectorArray {
public:
    typedef MArrayIteratorTemplate<MVectorArray, MVector> Iterator;
    typedef MArrayConstIteratorTemplate<MVectorArray, MVector> ConstIterator;

    MVectorArray();
    MVectorArray(const MVectorArray& other);
    // Copies `count` elements from `src`.
    MVectorArray(const MVector src[], unsigned int count);
    // `initialSize` copies of `initialValue`.
    MVectorArray(unsigned int initialSize, const MVector& initialValue = MVector::zero);
    ~MVectorArray();

    // Element by const reference or by reference.
    const MVector& operator[](unsigned int index) const;
    MVector& operator[](unsigned int index);
    MVectorArray& operator=(const MVectorArray& other);

    // kFailure if index >= length().
    MStatus set(const MVector& element, unsigned int index);
    // New elements are not meant to be read before they are set.
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index);
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(const MVector& element, unsigned int index);
    MStatus append(const MVector& element);
    MStatus copy(const MVectorArray& source);
    // Length becomes 0.
    MStatus clear();
    // Copies every element into `array`, which must be large enough; kFailure on a null pointer.
    MStatus get(MVector array[]) const;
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
    friend std::ostream& operator<<(std::ostream& out, const MVectorArray& array);

private:
    std::vector<MVector> data_;
    unsigned int sizeIncrement_ = 8;
};

inline MVectorArray::MVectorArray() = default;
inline MVectorArray::MVectorArray(const MVectorArray& other) = default;
inline MVectorArray::MVectorArray(const MVector src[], unsigned int count)
    : data_(src, src + count) {}
inline MVectorArray::MVectorArray(unsigned int initialSize, const MVector& initialValue)
    : data_(initialSize, initialValue) {}
inline MVectorArray::~MVectorArray() = default;

inline const MVector& MVectorArray::operator[](unsigned int index) const {
    return data_[index];
}
inline MVector& MVectorArray::operator[](unsigned int index) {
    return data_[index];
}
inline MVectorArray& MVectorArray::operator=(const MVectorArray& other) = default;

inline MStatus MVectorArray::set(const MVector& element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}
inline MStatus MVectorArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}
inline unsigned int MVectorArray::length() const {
    return static_cast<unsigned int>(data_.size());
}
inline MStatus MVectorArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}
inline MStatus MVectorArray::insert(const MVector& element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}
inline MStatus MVectorArray::append(const MVector& element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}
inline MStatus MVectorArray::copy(const MVectorArray& source) {
    data_ = source.data_;
    return MStatus::kSuccess;
}
inline MStatus MVectorArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}
inline MStatus MVectorArray::get(MVector array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    std::copy(data_.begin(), data_.end(), array);
    return MStatus::kSuccess;
}
inline void MVectorArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
inline unsigned int MVectorArray::sizeIncrement() const {
    return sizeIncrement_;
}

inline MVectorArray::Iterator MVectorArray::begin() {
    return data_.data();
}
inline MVectorArray::Iterator MVectorArray::end() {
    return data_.data() + data_.size();
}
inline MVectorArray::ConstIterator MVectorArray::begin() const {
    return data_.data();
}
inline MVectorArray::ConstIterator MVectorArray::end() const {
    return data_.data() + data_.size();
}
inline MVectorArray::ConstIterator MVectorArray::cbegin() const {
    return data_.data();
}
inline MVectorArray::ConstIterator MVectorArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_NAMESPACE_CLOSE
