// An array of strings. Indices are not range checked by operator[].
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArrayIteratorTemplate.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MStringArray {
public:
    typedef MArrayIteratorTemplate<MStringArray, MString> Iterator;
    typedef MArrayConstIteratorTemplate<MStringArray, MString> ConstIterator;

    MStringArray();
    MStringArray(const MStringArray& other);
    MStringArray(const MString strings[], unsigned int count);
    MStringArray(unsigned int initialSize, const MString& initialValue);
    ~MStringArray();

    // Element by value (const) or by reference.
    const MString operator[](unsigned int index) const;
    MString& operator[](unsigned int index);
    MStringArray& operator=(const MStringArray& other);

    // kFailure if index >= length().
    MStatus set(const MString& element, unsigned int index);
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    // kFailure if index >= length().
    MStatus remove(unsigned int index);
    // kFailure if index > length().
    MStatus insert(const MString& element, unsigned int index);
    MStatus append(const MString& element);
    MStatus clear();
    // Copies every element into `array`, which must be large enough.
    MStatus get(MString array[]) const;
    // Index of the first element equal to `element`, or -1.
    int indexOf(const MString& element) const;
    void setSizeIncrement(unsigned int newIncrement);
    unsigned int sizeIncrement() const;

    Iterator begin();
    Iterator end();
    ConstIterator begin() const;
    ConstIterator end() const;
    ConstIterator cbegin() const;
    ConstIterator cend() const;

    // Prints [a, b, c].
    friend std::ostream& operator<<(std::ostream& out, const MStringArray& array);

private:
    std::vector<MString> data_;
    unsigned int sizeIncrement_;
};

OPENMAYA_NAMESPACE_CLOSE
