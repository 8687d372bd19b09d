/*
 * Supplies the default behaviour of a command and the store for command results. There is one
 * result for the whole process, not one per command: the set methods replace it, the append
 * methods extend it and the getters read it, while the host clears it or takes it. Taking also
 * empties it, so one command's result is not left for the next. Syntax, owner, history and undo
 * settings belong to each command object, and messages go to the host's journal.
 */
#include <maya/MArgList.h>
#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MPxCommand.h>
#include <maya/MStringArray.h>

#include "host/Commands.h"
#include "host/Journal.h"

namespace {

// Built on first use and returned by reference, so callers both read the shared result and assign
// to it.
host::mel::Value& currentResult() {
    static host::mel::Value result;
    return result;
}

std::vector<std::string> texts(const MStringArray& values) {
    std::vector<std::string> result;
    for (unsigned int i = 0; i < values.length(); ++i) result.push_back(values[i].asChar());
    return result;
}

// Appending turns the result into an array of the appended element's kind.
template <class T>
void appendElement(std::vector<T> element) {
    host::mel::Value& result = currentResult();
    std::vector<T> values;
    // Chosen at compile time, since each reader returns a different vector type and only one can
    // be assigned to values. The old result is read as an array of T, so a single value set
    // earlier becomes the start of the array.
    if constexpr (std::is_same_v<T, std::string>) {
        values = result.elements();
    } else if constexpr (std::is_same_v<T, int>) {
        values = result.asIntArray();
    } else {
        values = result.asDoubleArray();
    }
    values.insert(values.end(), element.begin(), element.end());
    result = host::mel::Value(values);
}

// Gives both string getters the same text form of a result.
MString joined(const host::mel::Value& value) {
    return MString(value.text().c_str());
}

}  // namespace

namespace host {

void CommandAccess::setSyntax(MPxCommand& command, const MSyntax& syntax) {
    command.syntax_ = syntax;
}

void CommandAccess::setOwner(MPxCommand& command, const std::string& owner) {
    command.owner_ = owner;
}

const std::string& CommandAccess::owner(const MPxCommand& command) {
    return command.owner_;
}

void clearCommandResult() {
    currentResult() = mel::Value();
}

// The copy must come before the clearing, because currentResult refers to the very value being
// emptied.
mel::Value takeCommandResult() {
    mel::Value result = currentResult();
    clearCommandResult();
    return result;
}

}  // namespace host

MPxCommand::MPxCommand() = default;

MPxCommand::~MPxCommand() = default;

// Doing nothing and succeeding is the default here and for undo and redo, so a command overrides
// only what it needs.
MStatus MPxCommand::doIt(const MArgList&) {
    return MS::kSuccess;
}

MStatus MPxCommand::undoIt() {
    return MS::kSuccess;
}

MStatus MPxCommand::redoIt() {
    return MS::kSuccess;
}

// Reports what setUndoable last stored; MPxToolCommand::doFinalize uses it to decide whether to
// push an undo entry.
bool MPxCommand::isUndoable() const {
    return undoable_;
}

// Answers true even if no syntax was set on this command; a command that parses its own arguments
// has to override it.
bool MPxCommand::hasSyntax() const {
    return true;
}

MSyntax MPxCommand::syntax() const {
    return syntax_;
}

bool MPxCommand::isHistoryOn() const {
    return historyOn_;
}

MString MPxCommand::commandString() const {
    return commandString_;
}

MStatus MPxCommand::setHistoryOn(bool state) {
    historyOn_ = state;
    return MS::kSuccess;
}

MStatus MPxCommand::setCommandString(const MString& name) {
    commandString_ = name;
    return MS::kSuccess;
}

MStatus MPxCommand::setUndoable(bool state) {
    undoable_ = state;
    return MS::kSuccess;
}

void MPxCommand::displayInfo(const MString& theInfo) {
    host::report(host::JournalKind::Output, theInfo.asChar());
}

void MPxCommand::displayWarning(const MString& theWarning, bool) {
    host::report(host::JournalKind::Warning, theWarning.asChar());
}

void MPxCommand::displayError(const MString& theError, bool) {
    host::report(host::JournalKind::Error, theError.asChar());
}

void MPxCommand::clearResult() {
    host::clearCommandResult();
}

// Stored as an int, so currentResultType reports kLong for it.
void MPxCommand::setResult(unsigned int val) {
    currentResult() = static_cast<int>(val);
}

void MPxCommand::setResult(int val) {
    currentResult() = val;
}

void MPxCommand::setResult(double val) {
    currentResult() = val;
}

// A bool is kept as 1 or 0 and so also reads back as kLong.
void MPxCommand::setResult(bool val) {
    currentResult() = val ? 1 : 0;
}

// A null pointer becomes an empty string, as std::string must not be built from null.
void MPxCommand::setResult(const char* val) {
    currentResult() = std::string(val ? val : "");
}

void MPxCommand::setResult(const MString& val) {
    currentResult() = std::string(val.asChar());
}

void MPxCommand::setResult(const MIntArray& val) {
    currentResult() = std::vector<int>(val.begin(), val.end());
}

void MPxCommand::setResult(const MDoubleArray& val) {
    currentResult() = std::vector<double>(val.begin(), val.end());
}

void MPxCommand::setResult(const MStringArray& val) {
    currentResult() = texts(val);
}

// The braces make a vector holding val itself, not one of val elements.
void MPxCommand::appendToResult(int val) {
    appendElement<int>({val});
}

void MPxCommand::appendToResult(double val) {
    appendElement<double>({val});
}

// Converted to int first, so it joins an integer array instead of needing a kind of its own.
void MPxCommand::appendToResult(bool val) {
    appendElement<int>({val ? 1 : 0});
}

void MPxCommand::appendToResult(const char* val) {
    appendElement<std::string>({std::string(val ? val : "")});
}

void MPxCommand::appendToResult(const MString& val) {
    appendElement<std::string>({std::string(val.asChar())});
}

// Adds all the strings in one step. Even an empty array turns the result into a string array.
void MPxCommand::appendToResult(const MStringArray& val) {
    appendElement(texts(val));
}

bool MPxCommand::isCurrentResultArray() {
    return currentResult().isArray();
}

// A single value and an array of the same kind give the same answer; isCurrentResultArray tells
// them apart. A result with nothing in it gives kNoArg.
MPxCommand::MResultType MPxCommand::currentResultType() {
    using Type = host::mel::Value::Type;
    switch (currentResult().type()) {
        case Type::Int:
        case Type::IntArray:
            return kLong;
        case Type::Double:
        case Type::DoubleArray:
            return kDouble;
        case Type::String:
        case Type::StringArray:
            return kString;
        default:
            return kNoArg;
    }
}

// Value does the conversion, so the stored kind need not be int; ask currentResultType first if
// the kind matters.
MStatus MPxCommand::getCurrentResult(int& val) {
    val = currentResult().asInt();
    return MS::kSuccess;
}

MStatus MPxCommand::getCurrentResult(double& val) {
    val = currentResult().asDouble();
    return MS::kSuccess;
}

MStatus MPxCommand::getCurrentResult(MString& val) {
    val = joined(currentResult());
    return MS::kSuccess;
}

// Cleared first, so the caller's old elements do not mix with the result. The other array getters
// do the same.
MStatus MPxCommand::getCurrentResult(MIntArray& val) {
    val.clear();
    for (int value : currentResult().asIntArray()) val.append(value);
    return MS::kSuccess;
}

MStatus MPxCommand::getCurrentResult(MDoubleArray& val) {
    val.clear();
    for (double value : currentResult().asDoubleArray()) val.append(value);
    return MS::kSuccess;
}

MStatus MPxCommand::getCurrentResult(MStringArray& val) {
    val.clear();
    for (const std::string& text : currentResult().elements()) val.append(text.c_str());
    return MS::kSuccess;
}

int MPxCommand::currentIntResult(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return currentResult().asInt();
}

double MPxCommand::currentDoubleResult(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return currentResult().asDouble();
}

MString MPxCommand::currentStringResult(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return joined(currentResult());
}

const char* MPxCommand::className() {
    return "MPxCommand";
}
