#include <maya/MPxCommand.h>
#include <maya/MPxContextCommand.h>

#include "ContextCommands.h"

namespace host {

void ContextCommandAccess::setSyntax(MPxContextCommand& command, const MSyntax& syntax) {
    command.syntax_ = syntax;
}

const MSyntax& ContextCommandAccess::syntax(const MPxContextCommand& command) {
    return command.syntax_;
}

void ContextCommandAccess::setParser(MPxContextCommand& command, const MArgParser& parser) {
    command.parser_ = parser;
}

}  // namespace host

MPxContextCommand::MPxContextCommand() = default;

MPxContextCommand::~MPxContextCommand() = default;

MStatus MPxContextCommand::doEditFlags() {
    return MS::kSuccess;
}

MStatus MPxContextCommand::doQueryFlags() {
    return MS::kSuccess;
}

MPxContext* MPxContextCommand::makeObj() {
    return nullptr;
}

MStatus MPxContextCommand::appendSyntax() {
    return MS::kSuccess;
}

// Query results are the command's result, as for any command.
MStatus MPxContextCommand::setResult(bool result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}

MStatus MPxContextCommand::setResult(int result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}

MStatus MPxContextCommand::setResult(double result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}

MStatus MPxContextCommand::setResult(const MString& result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}

const char* MPxContextCommand::className() {
    return "MPxContextCommand";
}

MSyntax MPxContextCommand::syntax(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return syntax_;
}

MArgParser MPxContextCommand::parser(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return parser_;
}
