/*
 * Builds the description of what a command accepts: flags and their argument types, positional
 * arguments, object limits and query or edit support. All of it sits in one SyntaxData that copies
 * of an MSyntax share, so a change through one copy shows in the others. A flag must be added
 * before it can be made repeatable or given query arguments. The parser reads the data through
 * SyntaxAccess.
 */
#include <maya/MSyntax.h>

#include "host/Commands.h"

namespace host {

// Matches either name exactly, dash included, so callers add the dash first. The pointer refers
// into flags and should not be kept while flags are being added.
const FlagSpec* SyntaxData::find(const std::string& name) const {
    for (const FlagSpec& flag : flags) {
        if (flag.shortName == name || flag.longName == name) return &flag;
    }
    return nullptr;
}

SyntaxData& SyntaxAccess::data(const MSyntax& syntax) {
    return *syntax.data_;
}

}  // namespace host

namespace {

// Flag names are written with their dash; a name without one is taken as if it had it.
std::string flagName(const char* name) {
    // A null name becomes empty text, which addFlag then treats as not given.
    if (!name) return std::string();
    std::string text(name);
    if (!text.empty() && text[0] != '-') text.insert(text.begin(), '-');
    return text;
}

// Casting away const is valid because data itself is not const here.
host::FlagSpec* findFlag(host::SyntaxData& data, const char* name) {
    return const_cast<host::FlagSpec*>(data.find(flagName(name)));
}

}  // namespace

MSyntax::MSyntax() : data_(std::make_shared<host::SyntaxData>()) {}

MSyntax::MSyntax(const MSyntax& other) = default;

MSyntax::~MSyntax() = default;

MSyntax& MSyntax::operator=(const MSyntax& other) = default;

MStatus MSyntax::addFlag(const char* shortName, const char* longName, MArgType argType1,
                         MArgType argType2, MArgType argType3, MArgType argType4, MArgType argType5,
                         MArgType argType6) {
    const std::string shortText = flagName(shortName);
    const std::string longText = flagName(longName);
    // Under two characters means no name, or just a dash. An omitted long name passes the lookup,
    // since no stored name is empty.
    if (shortText.size() < 2 || data_->find(shortText) || data_->find(longText)) {
        return MS::kFailure;
    }
    host::FlagSpec flag;
    flag.shortName = shortText;
    // Without a long name the short one is used for both, so error messages have a name to show.
    flag.longName = longText.size() < 2 ? shortText : longText;
    // The list ends at the first empty type: kLong, kNoArg, kString declares one argument, not
    // two.
    for (MArgType type : {argType1, argType2, argType3, argType4, argType5, argType6}) {
        if (type == kNoArg || type == kInvalidArgType) break;
        flag.argTypes.push_back(type);
    }
    data_->flags.push_back(flag);
    return MS::kSuccess;
}

MStatus MSyntax::makeFlagMultiUse(const char* flag) {
    host::FlagSpec* flagSpec = findFlag(*data_, flag);
    if (!flagSpec) return MS::kInvalidParameter;
    flagSpec->multiUse = true;
    return MS::kSuccess;
}

MStatus MSyntax::makeFlagQueryWithFullArgs(const char* flag, bool queryArgsAreOptional) {
    host::FlagSpec* flagSpec = findFlag(*data_, flag);
    if (!flagSpec) return MS::kInvalidParameter;
    flagSpec->queryWithArgs = true;
    flagSpec->queryArgsOptional = queryArgsAreOptional;
    return MS::kSuccess;
}

// The order of calls sets the position of each argument on the command line.
MStatus MSyntax::addArg(MArgType arg) {
    if (arg == kNoArg || arg == kInvalidArgType || arg >= kLastArgType) {
        return MS::kInvalidParameter;
    }
    data_->commandArgs.push_back(arg);
    return MS::kSuccess;
}

void MSyntax::useSelectionAsDefault(bool useSelectionList) {
    data_->useSelectionAsDefault = useSelectionList;
}

MStatus MSyntax::setObjectType(MObjectFormat objectFormat, unsigned int minimumObjects) {
    // UINT_MAX stands for no upper limit.
    return setObjectType(objectFormat, minimumObjects, UINT_MAX);
}

MStatus MSyntax::setObjectType(MObjectFormat objectFormat, unsigned int minimumObjects,
                               unsigned int maximumObjects) {
    // Checked before anything is stored, so a rejected call, such as a minimum of 3 with a maximum
    // of 2, leaves the old settings in place.
    if (objectFormat <= kInvalidObjectFormat || objectFormat >= kLastObjectFormat ||
        minimumObjects > maximumObjects) {
        return MS::kInvalidParameter;
    }
    data_->objectFormat = objectFormat;
    data_->minObjects = minimumObjects;
    data_->maxObjects = maximumObjects;
    return MS::kSuccess;
}

void MSyntax::setMinObjects(unsigned int minimumObjectCount) {
    data_->minObjects = minimumObjectCount;
}

void MSyntax::setMaxObjects(unsigned int maximumObjectCount) {
    data_->maxObjects = maximumObjectCount;
}

// While on, the parser takes -q and -query as the mode switch before it looks among the declared
// flags; enableEdit does the same for -e and -edit.
void MSyntax::enableQuery(bool supportsQuery) {
    data_->canQuery = supportsQuery;
}

void MSyntax::enableEdit(bool supportsEdit) {
    data_->canEdit = supportsEdit;
}

unsigned int MSyntax::minObjects() const {
    return data_->minObjects;
}

unsigned int MSyntax::maxObjects() const {
    return data_->maxObjects;
}

bool MSyntax::canQuery() const {
    return data_->canQuery;
}

bool MSyntax::canEdit() const {
    return data_->canEdit;
}
