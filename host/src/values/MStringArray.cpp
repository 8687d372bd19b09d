#include <maya/MStringArray.h>

#include <ostream>

MStringArray::MStringArray() : sizeIncrement_(8) {}
MStringArray::MStringArray(const MStringArray& other) = default;
MStringArray::MStringArray(const MString strings[], unsigned int count)
    : data_(strings, strings + count), sizeIncrement_(8) {}
MStringArray::MStringArray(unsigned int initialSize, const MString& initialValue)
    : data_(initialSize, initialValue), sizeIncrement_(8) {}
MStringArray::~MStringArray() = default;

const MString MStringArray::operator[](unsigned int index) const {
    return data_[index];
}
MString& MStringArray::operator[](unsigned int index) {
    return data_[index];
}
MStringArray& MStringArray::operator=(const MStringArray& other) = default;

MStatus MStringArray::set(const MString& element, unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_[index] = element;
    return MStatus::kSuccess;
}

MStatus MStringArray::setLength(unsigned int length) {
    data_.resize(length);
    return MStatus::kSuccess;
}

unsigned int MStringArray::length() const {
    return static_cast<unsigned int>(data_.size());
}

MStatus MStringArray::remove(unsigned int index) {
    if (index >= data_.size()) return MStatus::kFailure;
    data_.erase(data_.begin() + index);
    return MStatus::kSuccess;
}

MStatus MStringArray::insert(const MString& element, unsigned int index) {
    if (index > data_.size()) return MStatus::kFailure;
    data_.insert(data_.begin() + index, element);
    return MStatus::kSuccess;
}

MStatus MStringArray::append(const MString& element) {
    data_.push_back(element);
    return MStatus::kSuccess;
}

MStatus MStringArray::clear() {
    data_.clear();
    return MStatus::kSuccess;
}

MStatus MStringArray::get(MString array[]) const {
    if (array == nullptr) return MStatus::kFailure;
    for (std::size_t i = 0; i < data_.size(); ++i) array[i] = data_[i];
    return MStatus::kSuccess;
}

int MStringArray::indexOf(const MString& element) const {
    for (std::size_t i = 0; i < data_.size(); ++i) {
        if (data_[i] == element) return static_cast<int>(i);
    }
    return -1;
}

void MStringArray::setSizeIncrement(unsigned int newIncrement) {
    sizeIncrement_ = newIncrement;
}
unsigned int MStringArray::sizeIncrement() const {
    return sizeIncrement_;
}

MStringArray::Iterator MStringArray::begin() {
    return data_.data();
}
MStringArray::Iterator MStringArray::end() {
    return data_.data() + data_.size();
}
MStringArray::ConstIterator MStringArray::begin() const {
    return data_.data();
}
MStringArray::ConstIterator MStringArray::end() const {
    return data_.data() + data_.size();
}
MStringArray::ConstIterator MStringArray::cbegin() const {
    return data_.data();
}
MStringArray::ConstIterator MStringArray::cend() const {
    return data_.data() + data_.size();
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MStringArray& array) {
    out << '[';
    for (std::size_t i = 0; i < array.data_.size(); ++i) {
        out << (i ? ", " : "") << array.data_[i];
    }
    return out << ']';
}
OPENMAYA_NAMESPACE_CLOSE
