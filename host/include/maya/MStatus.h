// The result code of an API call. Converts to true on success, so `if (!status)` reads as
// "if the call failed".
#pragma once

#include <maya/MTypes.h>

#include <iosfwd>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MStatus {
public:
    enum MStatusCode {
        kSuccess = 0,
        kFailure = 1,
        kInsufficientMemory = 2,
        kInvalidParameter = 3,
        kLicenseFailure = 4,
        kUnknownParameter = 5,
        kNotImplemented = 6,
        kNotFound = 7,
        kEndOfFile = 8
    };

    // kSuccess.
    MStatus();
    MStatus(MStatusCode code);
    MStatus(const MStatus& other);
    MStatus& operator=(const MStatus& other);

    // Equality compares the status code only.
    bool operator==(const MStatus& other) const;
    bool operator==(const MStatusCode code) const;
    bool operator!=(const MStatus& other) const;
    bool operator!=(const MStatusCode code) const;

    // True when the code is not kSuccess.
    bool error() const;
    // Back to kSuccess.
    void clear();
    MStatusCode statusCode() const;
    // A short description of the code, e.g. "Object not found".
    MString errorString() const;

    // Reports "<text>: (kCode): <description>" as an error.
    void perror(const char* text) const;
    void perror(const MString& text) const;
    // Reports "API error detected in <file> at line <line>: (kCode): <description>" as an error.
    void pAPIerror(const char* file, int line) const;

    // Success when `status` is true; otherwise `statusCode` (kFailure if it is out of range).
    void set(bool status, unsigned char statusCode, unsigned char internalStatusCode);
    void setSuccess();

    // True on success.
    operator bool() const;

    // Prints "(kCode): <description>".
    friend std::ostream& operator<<(std::ostream& out, MStatus& status);
    friend bool operator==(const MStatus::MStatusCode code, const MStatus& status) {
        return status == code;
    }
    friend bool operator!=(const MStatus::MStatusCode code, const MStatus& status) {
        return status != code;
    }

private:
    MStatusCode code_;
    unsigned char internalCode_;
};

inline MStatus::MStatus() : code_(kSuccess), internalCode_(0) {}
inline MStatus::MStatus(MStatusCode code) : code_(code), internalCode_(0) {}
inline MStatus::MStatus(const MStatus& other) = default;
inline MStatus& MStatus::operator=(const MStatus& other) = default;
inline bool MStatus::operator==(const MStatus& other) const {
    return code_ == other.code_;
}
inline bool MStatus::operator==(const MStatusCode code) const {
    return code_ == code;
}
inline bool MStatus::operator!=(const MStatus& other) const {
    return code_ != other.code_;
}
inline bool MStatus::operator!=(const MStatusCode code) const {
    return code_ != code;
}
inline bool MStatus::error() const {
    return code_ != kSuccess;
}
inline void MStatus::clear() {
    *this = MStatus();
}
inline MStatus::MStatusCode MStatus::statusCode() const {
    return code_;
}
inline void MStatus::setSuccess() {
    clear();
}
inline MStatus::operator bool() const {
    return code_ == kSuccess;
}

OPENMAYA_NAMESPACE_CLOSE

#if !defined(MNoMSTypedef)
typedef MStatus MS;
#endif

// Reports the location and the status text when `_status` is not kSuccess, then returns `_retVal`.
#define CHECK_MSTATUS_AND_RETURN(_status, _retVal)      \
    {                                                   \
        MStatus _maya_status = (_status);               \
        if (MStatus::kSuccess != _maya_status) {        \
            _maya_status.pAPIerror(__FILE__, __LINE__); \
            return (_retVal);                           \
        }                                               \
    }

// As above, returning the status; note that `_status` is evaluated twice on failure.
#define CHECK_MSTATUS_AND_RETURN_IT(_status) CHECK_MSTATUS_AND_RETURN((_status), (_status))

// Reports the location and the status text when `_status` is not kSuccess.
#define CHECK_MSTATUS(_status)                          \
    {                                                   \
        MStatus _maya_status = (_status);               \
        if (MStatus::kSuccess != _maya_status) {        \
            _maya_status.pAPIerror(__FILE__, __LINE__); \
        }                                               \
    }

// True when `_status` is not kSuccess.
#define MFAIL(_status) (MStatus::kSuccess != (_status))
