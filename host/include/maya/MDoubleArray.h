// A growable array of double values, stored contiguously. operator[] is not range checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <algorithm>
#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MDoubleArray {
public:
    typedef MArrayIteratorTemplate<MDoubleArray, double> Iterator;
    typedef MArrayConstIteratorTemplate<MDoubleArray, double> ConstIterator;

    MDoubleArray();
    MDoubleArray(const MDoubleArray& other);
    // Copies `count` elements from `src`.
    MDoubleArray(const double src[], unsigned int count);
    // `initialSize` copies of `initialValue`.
    MDoubleArray(unsigned int initialSize, double initialValue = 0);
    ~MDoubleArray();

    // Element by value (const) or by reference.
    double operator[](unsigned int index) const;
    double& operator[](unsigned int index);
    MDoubleArray& operator=(const MDoubleArray& other);

    // kFailure if index >= length().
    MStatus set(double element, unsigned int index);
    // New elements are not meant to be read before they are set.
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index);
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(double element, unsigned int index);
    MStatus append(double element);
    MStatus copy(const MDoubleArray& source);
    // Length becomes 0.
    MStatus clear();
    // Copies every element into `array`, which must be large enough; kFailure on a null pointer.
    MStatus get(double array[]) const;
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
    friend std::ostream& operator<<(std::ostream& out, const MDoubleArray& array);

private:
    std::vector<double> data_;
    unsigned int sizeIncrement_ = 8;
};

inline MDoubleArray::MDoubleArray() = default;
inline MDoubleArray::MDoubleArray(const MDoubleArray& other) = default;
inline MDoubleArray::MDoubleArray(const double src[], unsigned int count)
    : data_(src, src + count) {}
inline MDoubleArray::MDoubleArray(unsigned int initialSize, double initialValue)
    : data_(initialSize, initialValue) {}
inline MDoubleArray::~MDoubleArray() = default;

inline double MDoubleArray::operator[](unsigned int index) const {
    return data_[index];
}
inline double& MDoubleArray::operator[](unsigned int index) {
    return data_[index];
}
inline MDoubleArray& MDoubleArray::operator=(const MDoubleArray& other) = default;

inline MStatus MDoubleArray::set(double element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}
inline MStatus MDoubleArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}
inline unsigned int MDoubleArray::length() const {
    return static_cast<unsigned int>(data_.size());
}
inline MStatus MDoubleArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}
inline MStatus MDoubleArray::insert(double element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}
inline MStatus MDoubleArray::append(double element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}
inline MStatus MDoubleArray::copy(const MDoubleArray& source) {
    data_ = source.data_;
    return MStatus::kSuccess;
}
inline MStatus MDoubleArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}
inline MStatus MDoubleArray::get(double array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    std::copy(data_.begin(), data_.end(), array);
    return MStatus::kSuccess;
}
inline void MDoubleArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
inline unsigned int MDoubleArray::sizeIncrement() const {
    return sizeIncrement_;
}

inline MDoubleArray::Iterator MDoubleArray::begin() {
    return data_.data();
}
inline MDoubleArray::Iterator MDoubleArray::end() {
    return data_.data() + data_.size();
}
inline MDoubleArray::ConstIterator MDoubleArray::begin() const {
    return data_.data();
}
inline MDoubleArray::ConstIterator MDoubleArray::end() const {
    return data_.data() + data_.size();
}
inline MDoubleArray::ConstIterator MDoubleArray::cbegin() const {
    return data_.data();
}
inline MDoubleArray::ConstIterator MDoubleArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_NAMESPACE_CLOSE
