// A growable array of vectors (single precision), stored contiguously. operator[] is not range
// checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MFloatVector.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <algorithm>
#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MFloatVectorArray {
public:
    typedef MArrayIteratorTemplate<MFloatVectorArray, MFloatVector> Iterator;
    typedef MArrayConstIteratorTemplate<MFloatVectorArray, MFloatVector> ConstIterator;

    MFloatVectorArray();
    MFloatVectorArray(const MFloatVectorArray& other);
    // Copies `count` elements from `src`.
    MFloatVectorArray(const MFloatVector src[], unsigned int count);
    // `initialSize` copies of `initialValue`.
    MFloatVectorArray(unsigned int initialSize,
                      const MFloatVector& initialValue = MFloatVector::zero);
    ~MFloatVectorArray();

    // Element by const reference or by reference.
    const MFloatVector& operator[](unsigned int index) const;
    MFloatVector& operator[](unsigned int index);
    MFloatVectorArray& operator=(const MFloatVectorArray& other);

    // kFailure if index >= length().
    MStatus set(const MFloatVector& element, unsigned int index);
    // New elements are not meant to be read before they are set.
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index);
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(const MFloatVector& element, unsigned int index);
    MStatus append(const MFloatVector& element);
    MStatus copy(const MFloatVectorArray& source);
    // Length becomes 0.
    MStatus clear();
    // Copies every element into `array`, which must be large enough; kFailure on a null pointer.
    MStatus get(MFloatVector array[]) const;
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
    friend std::ostream& operator<<(std::ostream& out, const MFloatVectorArray& array);

private:
    std::vector<MFloatVector> data_;
    unsigned int sizeIncrement_ = 8;
};

inline MFloatVectorArray::MFloatVectorArray() = default;
inline MFloatVectorArray::MFloatVectorArray(const MFloatVectorArray& other) = default;
inline MFloatVectorArray::MFloatVectorArray(const MFloatVector src[], unsigned int count)
    : data_(src, src + count) {}
inline MFloatVectorArray::MFloatVectorArray(unsigned int initialSize,
                                            const MFloatVector& initialValue)
    : data_(initialSize, initialValue) {}
inline MFloatVectorArray::~MFloatVectorArray() = default;

inline const MFloatVector& MFloatVectorArray::operator[](unsigned int index) const {
    return data_[index];
}
inline MFloatVector& MFloatVectorArray::operator[](unsigned int index) {
    return data_[index];
}
inline MFloatVectorArray& MFloatVectorArray::operator=(const MFloatVectorArray& other) = default;

inline MStatus MFloatVectorArray::set(const MFloatVector& element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}
inline MStatus MFloatVectorArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}
inline unsigned int MFloatVectorArray::length() const {
    return static_cast<unsigned int>(data_.size());
}
inline MStatus MFloatVectorArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}
inline MStatus MFloatVectorArray::insert(const MFloatVector& element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}
inline MStatus MFloatVectorArray::append(const MFloatVector& element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}
inline MStatus MFloatVectorArray::copy(const MFloatVectorArray& source) {
    data_ = source.data_;
    return MStatus::kSuccess;
}
inline MStatus MFloatVectorArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}
inline MStatus MFloatVectorArray::get(MFloatVector array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    std::copy(data_.begin(), data_.end(), array);
    return MStatus::kSuccess;
}
inline void MFloatVectorArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
inline unsigned int MFloatVectorArray::sizeIncrement() const {
    return sizeIncrement_;
}

inline MFloatVectorArray::Iterator MFloatVectorArray::begin() {
    return data_.data();
}
inline MFloatVectorArray::Iterator MFloatVectorArray::end() {
    return data_.data() + data_.size();
}
inline MFloatVectorArray::ConstIterator MFloatVectorArray::begin() const {
    return data_.data();
}
inline MFloatVectorArray::ConstIterator MFloatVectorArray::end() const {
    return data_.data() + data_.size();
}
inline MFloatVectorArray::ConstIterator MFloatVectorArray::cbegin() const {
    return data_.data();
}
inline MFloatVectorArray::ConstIterator MFloatVectorArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_NAMESPACE_CLOSE
