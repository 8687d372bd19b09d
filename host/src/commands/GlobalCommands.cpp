// MGlobal's script and message functions.
#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>

#include "Messages.h"
#include "OptionVars.h"
#include "UndoQueue.h"
#include "host/Commands.h"
#include "host/Journal.h"

namespace {

using host::mel::Value;

// Runs the command as the API does: recorded with its flags, echoed when asked.
bool run(const MString& command, bool displayEnabled, bool undoEnabled, Value& result) {
    host::record(host::JournalKind::Command, command.asChar(), displayEnabled, undoEnabled);
    if (displayEnabled) host::report(host::JournalKind::Output, command.asChar());
    const host::UndoRecordingScope recording(undoEnabled);
    const host::mel::Outcome outcome = host::mel::interpreter().run(command.asChar());
    result = outcome.result;
    return outcome.ok;
}

bool isNumeric(const Value& value) {
    return value.type() == Value::Type::Int || value.type() == Value::Type::Double;
}

}  // namespace

MGlobal::MMayaState MGlobal::mayaState(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return kInteractive;
}

int MGlobal::apiVersion() {
    return MAYA_API_VERSION;
}

MStatus MGlobal::executeCommand(const MString& command, bool displayEnabled, bool undoEnabled) {
    Value result;
    return run(command, displayEnabled, undoEnabled, result) ? MS::kSuccess : MS::kFailure;
}

MStatus MGlobal::executeCommand(const MString& command, int& result, bool displayEnabled,
                                bool undoEnabled) {
    Value value;
    if (!run(command, displayEnabled, undoEnabled, value)) return MS::kFailure;
    if (value.type() != Value::Type::Int) return MS::kFailure;
    result = value.asInt();
    return MS::kSuccess;
}

MStatus MGlobal::executeCommand(const MString& command, MIntArray& result, bool displayEnabled,
                                bool undoEnabled) {
    Value value;
    if (!run(command, displayEnabled, undoEnabled, value)) return MS::kFailure;
    if (value.type() != Value::Type::Int && value.type() != Value::Type::IntArray) {
        return MS::kFailure;
    }
    result.clear();
    for (int element : value.asIntArray()) result.append(element);
    return MS::kSuccess;
}

MStatus MGlobal::executeCommand(const MString& command, double& result, bool displayEnabled,
                                bool undoEnabled) {
    Value value;
    if (!run(command, displayEnabled, undoEnabled, value) || !isNumeric(value)) {
        return MS::kFailure;
    }
    result = value.asDouble();
    return MS::kSuccess;
}

MStatus MGlobal::executeCommand(const MString& command, MDoubleArray& result, bool displayEnabled,
                                bool undoEnabled) {
    Value value;
    if (!run(command, displayEnabled, undoEnabled, value)) return MS::kFailure;
    if (value.isNone() || value.type() == Value::Type::String ||
        value.type() == Value::Type::StringArray) {
        return MS::kFailure;
    }
    result.clear();
    for (double element : value.asDoubleArray()) result.append(element);
    return MS::kSuccess;
}

MStatus MGlobal::executeCommand(const MString& command, MStringArray& result, bool displayEnabled,
                                bool undoEnabled) {
    Value value;
    if (!run(command, displayEnabled, undoEnabled, value)) return MS::kFailure;
    result.clear();
    for (const std::string& element : value.elements()) result.append(element.c_str());
    return MS::kSuccess;
}

MStatus MGlobal::executeCommand(const MString& command, MString& result, bool displayEnabled,
                                bool undoEnabled) {
    Value value;
    if (!run(command, displayEnabled, undoEnabled, value) || value.isArray()) {
        return MS::kFailure;
    }
    result = value.text().c_str();
    return MS::kSuccess;
}

MString MGlobal::executeCommandStringResult(const MString& command, bool displayEnabled,
                                            bool undoEnabled, MStatus* ResultStatus) {
    Value value;
    const bool ok = run(command, displayEnabled, undoEnabled, value);
    if (ResultStatus) *ResultStatus = ok ? MS::kSuccess : MS::kFailure;
    return ok ? MString(value.text().c_str()) : MString();
}

MStatus MGlobal::sourceFile(const MString& fileName) {
    const std::string text = "source " + host::mel::literal(fileName.asChar()) + ";";
    const host::UndoRecordingScope recording(false);
    return host::mel::interpreter().run(text).ok ? MS::kSuccess : MS::kFailure;
}

void MGlobal::displayInfo(const MString& theMessage) {
    host::report(host::JournalKind::Output, theMessage.asChar());
}

void MGlobal::displayWarning(const MString& theWarning) {
    host::report(host::JournalKind::Warning, theWarning.asChar());
}

void MGlobal::displayError(const MString& theError) {
    host::report(host::JournalKind::Error, theError.asChar());
}

namespace host {

void resetCommands() {
    mel::interpreter().reset();
    resetUndoQueue();
    resetOptionVars();
    clearCommandResult();
    defineUndoCommands();
    defineOptionVarCommand();
    defineMessageCommands();
}

}  // namespace host
