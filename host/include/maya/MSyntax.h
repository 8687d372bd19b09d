// The argument syntax of a command: its flags with their argument types, its positional
// arguments and the objects it takes. A syntax object is a handle: copies share one syntax, so
// flags added through the copy a command hands out stick to the command.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <memory>

namespace host {
struct SyntaxData;
struct SyntaxAccess;
}  // namespace host

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MSyntax {
public:
    enum MArgType {
        kInvalidArgType,
        kNoArg,
        kBoolean,
        kLong,
        kDouble,
        kString,
        kUnsigned,
        kDistance,
        kAngle,
        kTime,
        kSelectionItem,
        kLastArgType
    };
    enum MObjectFormat {
        kInvalidObjectFormat,
        kNone,
        kStringObjects,
        kSelectionList,
        kLastObjectFormat
    };

    MSyntax();
    MSyntax(const MSyntax& other);
    ~MSyntax();
    MSyntax& operator=(const MSyntax& other);

    // Adds a flag with up to six argument types. Fails when either name is already in use.
    MStatus addFlag(const char* shortName, const char* longName, MArgType argType1 = kNoArg,
                    MArgType argType2 = kNoArg, MArgType argType3 = kNoArg,
                    MArgType argType4 = kNoArg, MArgType argType5 = kNoArg,
                    MArgType argType6 = kNoArg);
    // Lets the flag appear several times on one command line.
    MStatus makeFlagMultiUse(const char* flag);
    // In query mode the flag still takes its arguments (optional ones when asked).
    MStatus makeFlagQueryWithFullArgs(const char* flag, bool queryArgsAreOptional);
    // Adds a positional command argument.
    MStatus addArg(MArgType arg);

    void useSelectionAsDefault(bool useSelectionList = false);
    MStatus setObjectType(MObjectFormat objectFormat, unsigned int minimumObjects = 0);
    MStatus setObjectType(MObjectFormat objectFormat, unsigned int minimumObjects,
                          unsigned int maximumObjects);
    void setMinObjects(unsigned int minimumObjectCount);
    void setMaxObjects(unsigned int maximumObjectCount);
    void enableQuery(bool supportsQuery = true);
    void enableEdit(bool supportsEdit = true);
    unsigned int minObjects() const;
    unsigned int maxObjects() const;
    bool canQuery() const;
    bool canEdit() const;

private:
    friend struct host::SyntaxAccess;
    std::shared_ptr<host::SyntaxData> data_;
};

OPENMAYA_NAMESPACE_CLOSE
