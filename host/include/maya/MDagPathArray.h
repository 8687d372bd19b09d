// A growable array of DAG paths. operator[] is not range checked.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MStatus.h>

#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MDagPathArray {
public:
    MDagPathArray() = default;
    MDagPathArray(const MDagPathArray& other) = default;
    // `initialSize` copies of `initialValue`.
    MDagPathArray(unsigned int initialSize, const MDagPath& initialValue = MDagPath())
        : data_(initialSize, initialValue) {}
    // Copies `count` elements from `src`.
    MDagPathArray(const MDagPath src[], unsigned int count) : data_(src, src + count) {}
    ~MDagPathArray() = default;

    const MDagPath& operator[](unsigned int index) const { return data_[index]; }
    MDagPath& operator[](unsigned int index) { return data_[index]; }
    MDagPathArray& operator=(const MDagPathArray& other) = default;

    // kFailure if index >= length().
    MStatus set(const MDagPath& element, unsigned int index) {
        if (index >= data_.size()) return MStatus::kFailure;
        data_[index] = element;
        return MStatus::kSuccess;
    }
    MStatus setLength(unsigned int length) {
        data_.resize(length);
        return MStatus::kSuccess;
    }
    unsigned int length() const { return static_cast<unsigned int>(data_.size()); }
    // Removes one element, shifting the later ones down; kFailure if index >= length().
    MStatus remove(unsigned int index) {
        if (index >= data_.size()) return MStatus::kFailure;
        data_.erase(data_.begin() + index);
        return MStatus::kSuccess;
    }
    // Inserts before `index`; kFailure if index > length().
    MStatus insert(const MDagPath& element, unsigned int index) {
        if (index > data_.size()) return MStatus::kFailure;
        data_.insert(data_.begin() + index, element);
        return MStatus::kSuccess;
    }
    MStatus append(const MDagPath& element) {
        data_.push_back(element);
        return MStatus::kSuccess;
    }
    MStatus copy(const MDagPathArray& source) {
        data_ = source.data_;
        return MStatus::kSuccess;
    }
    MStatus clear() {
        data_.clear();
        return MStatus::kSuccess;
    }
    // Growth step hint; storage grows geometrically anyway.
    void setSizeIncrement(unsigned int newIncrement) { sizeIncrement_ = newIncrement; }
    unsigned int sizeIncrement() const { return sizeIncrement_; }

private:
    std::vector<MDagPath> data_;
    unsigned int sizeIncrement_ = 8;
};

OPENMAYA_NAMESPACE_CLOSE
