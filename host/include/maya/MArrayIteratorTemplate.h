// The iterators of the API's array classes (`MIntArray::Iterator`, `MIntArray::ConstIterator`,
// ...): bidirectional iterator classes, not raw pointers, so range-for and the standard
// algorithms that step one element at a time work, while pointer arithmetic, random access and
// conversion to a pointer do not.
#pragma once

#include <maya/MApiNamespace.h>

#include <cstddef>
#include <iterator>

OPENMAYA_MAJOR_NAMESPACE_OPEN

template <class ArrayClass, class ElementType>
class MArrayIteratorTemplate {
public:
    typedef std::bidirectional_iterator_tag iterator_category;
    typedef ElementType value_type;
    typedef std::ptrdiff_t difference_type;
    typedef ElementType* pointer;
    typedef ElementType& reference;

    MArrayIteratorTemplate() = default;

    reference operator*() const { return *element_; }
    pointer operator->() const { return element_; }
    MArrayIteratorTemplate& operator++() {
        ++element_;
        return *this;
    }
    MArrayIteratorTemplate operator++(int) {
        MArrayIteratorTemplate before = *this;
        ++element_;
        return before;
    }
    MArrayIteratorTemplate& operator--() {
        --element_;
        return *this;
    }
    MArrayIteratorTemplate operator--(int) {
        MArrayIteratorTemplate before = *this;
        --element_;
        return before;
    }
    bool operator==(const MArrayIteratorTemplate& other) const {
        return element_ == other.element_;
    }
    bool operator!=(const MArrayIteratorTemplate& other) const {
        return element_ != other.element_;
    }

private:
    friend ArrayClass;
    // Only the array makes iterators over its own storage.
    MArrayIteratorTemplate(ElementType* element) : element_(element) {}

    ElementType* element_ = nullptr;
};

template <class ArrayClass, class ElementType>
class MArrayConstIteratorTemplate {
public:
    typedef std::bidirectional_iterator_tag iterator_category;
    typedef ElementType value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const ElementType* pointer;
    typedef const ElementType& reference;

    MArrayConstIteratorTemplate() = default;

    reference operator*() const { return *element_; }
    pointer operator->() const { return element_; }
    MArrayConstIteratorTemplate& operator++() {
        ++element_;
        return *this;
    }
    MArrayConstIteratorTemplate operator++(int) {
        MArrayConstIteratorTemplate before = *this;
        ++element_;
        return before;
    }
    MArrayConstIteratorTemplate& operator--() {
        --element_;
        return *this;
    }
    MArrayConstIteratorTemplate operator--(int) {
        MArrayConstIteratorTemplate before = *this;
        --element_;
        return before;
    }
    bool operator==(const MArrayConstIteratorTemplate& other) const {
        return element_ == other.element_;
    }
    bool operator!=(const MArrayConstIteratorTemplate& other) const {
        return element_ != other.element_;
    }

private:
    friend ArrayClass;
    // Only the array makes iterators over its own storage.
    MArrayConstIteratorTemplate(const ElementType* element) : element_(element) {}

    const ElementType* element_ = nullptr;
};

OPENMAYA_NAMESPACE_CLOSE
