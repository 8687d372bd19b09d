#include <maya/MStatus.h>
#include <maya/MString.h>

#include <ostream>
#include <string>

#include "host/Journal.h"

namespace {

const char* codeName(MStatus::MStatusCode code) {
    switch (code) {
        case MStatus::kSuccess:
            return "kSuccess";
        case MStatus::kFailure:
            return "kFailure";
        case MStatus::kInsufficientMemory:
            return "kInsufficientMemory";
        case MStatus::kInvalidParameter:
            return "kInvalidParameter";
        case MStatus::kLicenseFailure:
            return "kLicenseFailure";
        case MStatus::kUnknownParameter:
            return "kUnknownParameter";
        case MStatus::kNotImplemented:
            return "kNotImplemented";
        case MStatus::kNotFound:
            return "kNotFound";
        case MStatus::kEndOfFile:
            return "kEndOfFile";
    }
    return "kFailure";
}

const char* codeText(MStatus::MStatusCode code) {
    switch (code) {
        case MStatus::kSuccess:
            return "Success";
        case MStatus::kFailure:
            return "Unexpected Internal Failure";
        case MStatus::kInsufficientMemory:
            return "Insufficient Memory";
        case MStatus::kInvalidParameter:
            return "Invalid parameter";
        case MStatus::kLicenseFailure:
            return "License failure";
        case MStatus::kUnknownParameter:
            return "Unknown parameter";
        case MStatus::kNotImplemented:
            return "Not implemented";
        case MStatus::kNotFound:
            return "Object not found";
        case MStatus::kEndOfFile:
            return "End of file";
    }
    return "Unexpected Internal Failure";
}

// "(kCode): description", the tail of every printed status.
std::string codeAndText(MStatus::MStatusCode code) {
    return std::string("(") + codeName(code) + "): " + codeText(code);
}

}  // namespace

MString MStatus::errorString() const {
    return MString(codeText(code_));
}

void MStatus::perror(const char* text) const {
    const std::string prefix = text ? text : "";
    host::report(host::JournalKind::Error, prefix + ": " + codeAndText(code_));
}

void MStatus::perror(const MString& text) const {
    perror(text.asChar());
}

void MStatus::pAPIerror(const char* file, int line) const {
    host::report(host::JournalKind::Error, std::string("API error detected in ") +
                                               (file ? file : "") + " at line " +
                                               std::to_string(line) + ": " + codeAndText(code_));
}

void MStatus::set(bool status, unsigned char statusCode, unsigned char internalStatusCode) {
    internalCode_ = internalStatusCode;
    if (status) {
        code_ = kSuccess;
    } else if (statusCode > kSuccess && statusCode <= kEndOfFile) {
        code_ = static_cast<MStatusCode>(statusCode);
    } else {
        code_ = kFailure;
    }
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, MStatus& status) {
    return out << codeAndText(status.code_);
}
OPENMAYA_NAMESPACE_CLOSE
