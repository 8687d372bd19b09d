/*
 * Keeps a command's arguments as text entries, each marked as quoted or not, and converts them to
 * and from typed values. Numbers, distances, angles and times become text when added and are
 * parsed again at each read, so a bad conversion shows up on reading, not on adding. The numeric
 * and bool readers go through readArgument, which checks the index and sets the status, and the
 * get overloads sit on top of the as methods. The host turns whole lists into parsed words and
 * back through ArgListAccess, keeping order and quoting.
 */
#include <maya/MAngle.h>
#include <maya/MArgList.h>
#include <maya/MDistance.h>
#include <maya/MPoint.h>
#include <maya/MTime.h>
#include <maya/MVector.h>

#include <climits>

#include "ArgumentText.h"
#include "host/Commands.h"

namespace host {

// Gives free functions here access to args_, so that the list class needs no knowledge of host
// words.
struct ArgListAccess {
    static void append(MArgList& list, const std::string& text, bool quoted) {
        list.args_.push_back(MArgList::Argument{text, quoted});
    }
    // Leaves text and quoted untouched when index is past the end, so callers either preset them
    // or test the result.
    static bool at(const MArgList& list, unsigned int index, std::string& text, bool& quoted) {
        if (index >= list.args_.size()) return false;
        text = list.args_[index].text;
        quoted = list.args_[index].quoted;
        return true;
    }
    static unsigned int size(const MArgList& list) {
        return static_cast<unsigned int>(list.args_.size());
    }
};

MArgList argListFromWords(const std::vector<mel::Word>& words) {
    MArgList list;
    for (const mel::Word& word : words) ArgListAccess::append(list, word.text, word.quoted);
    return list;
}

// Undoes argListFromWords: text and quoting come back in the same order. The result of at needs no
// test because i stays below the size.
std::vector<mel::Word> wordsOf(const MArgList& args) {
    std::vector<mel::Word> words;
    for (unsigned int i = 0; i < ArgListAccess::size(args); ++i) {
        mel::Word word;
        ArgListAccess::at(args, i, word.text, word.quoted);
        words.push_back(word);
    }
    return words;
}

}  // namespace host

namespace {

using host::ArgListAccess;

// Reads argument `index` with `read`; sets the status and returns whether it worked.
template <class T, class Read>
bool readArgument(const MArgList& list, unsigned int index, T& value, Read read, MStatus* status) {
    std::string text;
    bool quoted = false;
    // A missing argument stops the test before read runs, so value then keeps the default its
    // caller gave it.
    const bool ok = ArgListAccess::at(list, index, text, quoted) && read(text, value);
    if (status) *status = ok ? MS::kSuccess : MS::kInvalidParameter;
    return ok;
}

MStatus statusOf(bool ok) {
    return ok ? MS::kSuccess : MS::kInvalidParameter;
}

std::string numberText(double value) {
    return host::mel::numberText(value);
}

}  // namespace

// Returned by flagIndex for "not found", since 0 is a valid index.
const unsigned int MArgList::kInvalidArgIndex = UINT_MAX;

MArgList::MArgList() = default;

MArgList::MArgList(const MArgList& other) = default;

MArgList::~MArgList() = default;

MArgList& MArgList::operator=(const MArgList& other) = default;

unsigned int MArgList::length(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return static_cast<unsigned int>(args_.size());
}

// A missing argument gives false, so only the status tells it apart from a real false. The int and
// double readers do the same with 0.
bool MArgList::asBool(unsigned int index, MStatus* ReturnStatus) const {
    bool value = false;
    readArgument(*this, index, value, host::args::readBool, ReturnStatus);
    return value;
}

int MArgList::asInt(unsigned int index, MStatus* ReturnStatus) const {
    int value = 0;
    readArgument(*this, index, value, host::args::readInt, ReturnStatus);
    return value;
}

double MArgList::asDouble(unsigned int index, MStatus* ReturnStatus) const {
    double value = 0.0;
    readArgument(*this, index, value, host::args::readDouble, ReturnStatus);
    return value;
}

// Any entry can be read as text, quoted or not, so only an index past the end fails; the result is
// then an empty string.
MString MArgList::asString(unsigned int index, MStatus* ReturnStatus) const {
    const bool ok = index < args_.size();
    if (ReturnStatus) *ReturnStatus = statusOf(ok);
    return ok ? MString(args_[index].text.c_str()) : MString();
}

// No unit is passed on, so the number is taken in the default unit of the MDistance constructor.
// Angles and times follow the same pattern.
MDistance MArgList::asDistance(unsigned int index, MStatus* ReturnStatus) const {
    return MDistance(asDouble(index, ReturnStatus));
}

MAngle MArgList::asAngle(unsigned int index, MStatus* ReturnStatus) const {
    return MAngle(asDouble(index, ReturnStatus));
}

MTime MArgList::asTime(unsigned int index, MStatus* ReturnStatus) const {
    return MTime(asDouble(index, ReturnStatus));
}

// Moves index past the elements only if all of them could be read. With index 2 and three numbers
// it ends at 5; if entry 4 is not a number it stays 2. Components that were not asked for are 0.
MVector MArgList::asVector(unsigned int& index, unsigned int numElements,
                           MStatus* ReturnStatus) const {
    double values[3] = {0.0, 0.0, 0.0};
    // values has room for three, so a larger request must fail before the loop starts; the loop
    // condition tests the status first.
    MStatus status = statusOf(numElements <= 3);
    // Stopping at the first failure keeps a later good read from overwriting the failed status.
    for (unsigned int i = 0; status && i < numElements; ++i) {
        values[i] = asDouble(index + i, &status);
    }
    if (status) index += numElements;
    if (ReturnStatus) *ReturnStatus = status;
    return MVector(values[0], values[1], values[2]);
}

// Reads through asVector, so index moves, or stays, by the same rules.
MPoint MArgList::asPoint(unsigned int& index, unsigned int numElements,
                         MStatus* ReturnStatus) const {
    return MPoint(asVector(index, numElements, ReturnStatus));
}

// Returns the first match. The comparison is exact and adds no dash, so "r" does not find "-r".
// Either name may be null and is then ignored.
unsigned int MArgList::flagIndex(const char* shortFlag, const char* longFlag) const {
    for (unsigned int i = 0; i < args_.size(); ++i) {
        // A quoted "-r" is a string value, not a flag, and must not match.
        if (args_[i].quoted) continue;
        const std::string& text = args_[i].text;
        if ((shortFlag && text == shortFlag) || (longFlag && text == longFlag)) return i;
    }
    return kInvalidArgIndex;
}

// Stored as "1" or "0", so the entry looks the same as one added as an int.
MStatus MArgList::addArg(bool arg) {
    args_.push_back(Argument{arg ? "1" : "0", false});
    return MS::kSuccess;
}

MStatus MArgList::addArg(int arg) {
    args_.push_back(Argument{std::to_string(arg), false});
    return MS::kSuccess;
}

MStatus MArgList::addArg(double arg) {
    args_.push_back(Argument{numberText(arg), false});
    return MS::kSuccess;
}

// Marked as quoted so that text starting with a dash is not taken for a flag by flagIndex.
MStatus MArgList::addArg(const MString& arg) {
    args_.push_back(Argument{arg.asChar(), true});
    return MS::kSuccess;
}

MStatus MArgList::addArg(const MDistance& arg) {
    return addArg(arg.value());
}

MStatus MArgList::addArg(const MAngle& arg) {
    return addArg(arg.value());
}

MStatus MArgList::addArg(const MTime& arg) {
    return addArg(arg.value());
}

// Takes up three entries, which asVector with three elements reads back.
MStatus MArgList::addArg(const MVector& arg) {
    addArg(arg.x);
    addArg(arg.y);
    return addArg(arg.z);
}

MStatus MArgList::addArg(const MPoint& arg) {
    return addArg(MVector(arg));
}

// ret is written only on success, so a caller can preset a default and ignore the failure. The
// other overloads keep the same rule.
MStatus MArgList::get(unsigned int index, bool& ret) const {
    MStatus status;
    const bool value = asBool(index, &status);
    if (status) ret = value;
    return status;
}

MStatus MArgList::get(unsigned int index, int& ret) const {
    MStatus status;
    const int value = asInt(index, &status);
    if (status) ret = value;
    return status;
}

MStatus MArgList::get(unsigned int index, double& ret) const {
    MStatus status;
    const double value = asDouble(index, &status);
    if (status) ret = value;
    return status;
}

MStatus MArgList::get(unsigned int index, MString& ret) const {
    MStatus status;
    const MString value = asString(index, &status);
    if (status) ret = value;
    return status;
}

MStatus MArgList::get(unsigned int index, MDistance& ret) const {
    MStatus status;
    const double value = asDouble(index, &status);
    if (status) ret = MDistance(value);
    return status;
}

MStatus MArgList::get(unsigned int index, MAngle& ret) const {
    MStatus status;
    const double value = asDouble(index, &status);
    if (status) ret = MAngle(value);
    return status;
}

MStatus MArgList::get(unsigned int index, MTime& ret) const {
    MStatus status;
    const double value = asDouble(index, &status);
    if (status) ret = MTime(value);
    return status;
}
