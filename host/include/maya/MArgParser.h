// A command line parsed against a syntax: which flags were given, their arguments, the command
// arguments, and whether the command runs in edit or query mode.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArgList.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

#include <memory>

namespace host {
struct ParsedArgs;
struct ArgParserAccess;
}  // namespace host

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MAngle;
class MDistance;
class MStringArray;
class MTime;

class MArgParser {
public:
    MArgParser();
    // Parses `argList`; failure (with the reason reported by the host) on an unknown flag, a
    // missing argument or an argument of the wrong type.
    MArgParser(const MSyntax& syntax, const MArgList& argList, MStatus* ReturnStatus = nullptr);
    MArgParser(const MArgParser& other);
    virtual ~MArgParser();
    MArgParser& operator=(const MArgParser& other);

    // Whether the flag (short or long name) was given.
    bool isFlagSet(const char* flag, MStatus* ReturnStatus = nullptr) const;
    bool isEdit(MStatus* ReturnStatus = nullptr) const;
    bool isQuery(MStatus* ReturnStatus = nullptr) const;
    unsigned int numberOfFlagsUsed() const;
    unsigned int numberOfFlagUses(const char* flag) const;

    // Argument `index` of the flag's first use; failure when absent or of another type.
    MStatus getFlagArgument(const char* flag, unsigned int index, bool& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, int& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, double& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, MString& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, unsigned int& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, MDistance& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, MAngle& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, MTime& result) const;

    bool flagArgumentBool(const char* flag, unsigned int index,
                          MStatus* ReturnStatus = nullptr) const;
    int flagArgumentInt(const char* flag, unsigned int index,
                        MStatus* ReturnStatus = nullptr) const;
    double flagArgumentDouble(const char* flag, unsigned int index,
                              MStatus* ReturnStatus = nullptr) const;
    MString flagArgumentString(const char* flag, unsigned int index,
                               MStatus* ReturnStatus = nullptr) const;
    MDistance flagArgumentMDistance(const char* flag, unsigned int index,
                                    MStatus* ReturnStatus = nullptr) const;
    MAngle flagArgumentMAngle(const char* flag, unsigned int index,
                              MStatus* ReturnStatus = nullptr) const;
    MTime flagArgumentMTime(const char* flag, unsigned int index,
                            MStatus* ReturnStatus = nullptr) const;

    // The arguments of use `i` of a multi-use flag.
    MStatus getFlagArgumentList(const char* flag, unsigned int i, MArgList& args) const;

    // Positional command argument `index`.
    MStatus getCommandArgument(unsigned int index, bool& result) const;
    MStatus getCommandArgument(unsigned int index, int& result) const;
    MStatus getCommandArgument(unsigned int index, double& result) const;
    MStatus getCommandArgument(unsigned int index, MString& result) const;
    MStatus getCommandArgument(unsigned int index, MDistance& result) const;
    MStatus getCommandArgument(unsigned int index, MAngle& result) const;
    MStatus getCommandArgument(unsigned int index, MTime& result) const;
    // The same reads returning the value; 0 (or empty) with a failure status.
    bool commandArgumentBool(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    int commandArgumentInt(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    double commandArgumentDouble(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MString commandArgumentString(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MDistance commandArgumentMDistance(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MAngle commandArgumentMAngle(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MTime commandArgumentMTime(unsigned int index, MStatus* ReturnStatus = nullptr) const;

    // The object names given after the flags.
    MStatus getObjects(MStringArray& result) const;

private:
    friend struct host::ArgParserAccess;
    std::shared_ptr<host::ParsedArgs> parsed_;
};

OPENMAYA_NAMESPACE_CLOSE
