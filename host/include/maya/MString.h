// A text string, stored as UTF-8. Numbers are written as the shortest "%g"-style text that
// reads back as the same number of the source type ("0.25", "0.1" for 0.1f, "1e-07"); whole
// numbers of up to 17 digits (9 for float) are written out in full ("30", "1000000").
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <string>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MStringArray;

class MString {
public:
    MString();
    MString(const char* text);
    MString(const wchar_t* text);
    // The first `charCount` bytes of `text`.
    MString(const char* text, int charCount);
    // The first `charCount` wide characters of `text`.
    MString(const wchar_t* text, int charCount);
    MString(const MString& other);
    ~MString();

    // Appends another string, a text, or a number's text.
    MString& operator+=(const MString& other);
    MString& operator+=(const char* text);
    MString& operator+=(double value);
    MString& operator+=(int value);
    MString& operator+=(unsigned int value);
    MString& operator+=(float value);

    MString& operator=(const MString& other);
    MString& operator=(const char* text);
    // Replaces the content by the number's text.
    MString& operator=(double value);

    // Case-sensitive comparisons.
    bool operator==(const MString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const MString& other) const;
    bool operator!=(const char* text) const;

    // Concatenations; the double form appends the number's text.
    MString operator+(const MString& other) const;
    MString operator+(const char* text) const;
    MString operator+(double value) const;

    // The UTF-8 text; valid until the string changes.
    const char* asChar() const;
    // As above, and sets `length` to the byte count.
    const char* asChar(int& length) const;
    const char* asUTF8() const;
    // A wide-character copy of the text; valid until the string changes.
    const wchar_t* asWChar() const;

    // Byte length of the UTF-8 text (the character count for ASCII text).
    unsigned int length() const;
    // Number of characters (code points).
    unsigned int numChars() const;
    bool isEmpty() const;
    void clear();

    MStatus set(const char* text);
    // The first `charCount` bytes of `text`.
    MStatus set(const char* text, int charCount);
    MStatus setUTF8(const char* text);
    MStatus setWChar(const wchar_t* text);
    MStatus setWChar(const wchar_t* text, int charCount);
    // The shortest text that reads back as `value`.
    MStatus set(double value);
    // Fixed notation with `precision` digits after the point (printf "%.*f").
    MStatus set(double value, int precision);

    // Byte position of the first / last occurrence of `c`, or -1.
    int index(char c) const;
    int rindex(char c) const;

    // Clears `output` and fills it with the non-empty pieces between occurrences of
    // `delimiter`.
    MStatus split(char delimiter, MStringArray& output) const;
    // Bytes `start` to `end`, both included; clamped to the string, empty when start > end.
    MString substring(int start, int end) const;

    // ASCII case conversion in place.
    MString& toUpperCase();
    MString& toLowerCase();

    // Number tests: true when the whole text is a number of that type.
    bool isShort() const;
    bool isInt() const;
    bool isUnsigned() const;
    bool isFloat() const;
    bool isDouble() const;
    // Number reads: the leading number of the text, 0 when there is none.
    short asShort() const;
    int asInt() const;
    unsigned int asUnsigned() const;
    float asFloat() const;
    double asDouble() const;

    // Marks an unused argument of format().
    static const MString argUnused;

    // Sets this string to `fmt` with each "^Ns" replaced by argument N (from 1).
    // kInvalidParameter if a placeholder names a missing argument (it is then left as is).
    MStatus format(const MString& fmt, const MStringArray& args);
    MStatus format(
        const MString& fmt, const MString& arg1 = MString::argUnused,
        const MString& arg2 = MString::argUnused, const MString& arg3 = MString::argUnused,
        const MString& arg4 = MString::argUnused, const MString& arg5 = MString::argUnused,
        const MString& arg6 = MString::argUnused, const MString& arg7 = MString::argUnused,
        const MString& arg8 = MString::argUnused, const MString& arg9 = MString::argUnused,
        const MString& arg10 = MString::argUnused);

    // Replaces every (or the first) occurrence of `first` by `second`; kInvalidParameter if
    // `first` is empty.
    MStatus substitute(const MString& first, const MString& second);
    MStatus substituteFirst(const MString& first, const MString& second);

    friend MString operator+(const char* text, const MString& str);
    friend std::ostream& operator<<(std::ostream& out, const MString& str);

private:
    std::string text_;
    mutable std::wstring wide_;
};

OPENMAYA_NAMESPACE_CLOSE
