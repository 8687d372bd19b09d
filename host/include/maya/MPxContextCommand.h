// Base of context commands: the host creates contexts through them (makeObj) and runs their
// edits (doEditFlags) and queries (doQueryFlags). The host adds -edit, -query, -exists and the
// image flags itself.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MArgParser.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

namespace host {
struct ContextCommandAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MPxContext;

class MPxContextCommand {
public:
    MPxContextCommand();
    virtual ~MPxContextCommand();

    virtual MStatus doEditFlags();
    virtual MStatus doQueryFlags();
    virtual MPxContext* makeObj();
    virtual MStatus appendSyntax();

    // The result of the query that runs now.
    MStatus setResult(bool result);
    MStatus setResult(int result);
    MStatus setResult(double result);
    MStatus setResult(const MString& result);

    static const char* className();

protected:
    // The command's syntax; flags added to it stick to the command.
    MSyntax syntax(MStatus* ReturnStatus = nullptr) const;
    // The parsed arguments of the edit or query that runs now.
    MArgParser parser(MStatus* ReturnStatus = nullptr) const;

private:
    friend struct host::ContextCommandAccess;
    MSyntax syntax_;
    MArgParser parser_;
};

OPENMAYA_NAMESPACE_CLOSE
