// Base of tool commands: commands that a context makes to record what a tool did, so that the
// host can journal, undo and redo it.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MPxCommand.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MArgList;

class MPxToolCommand : public MPxCommand {
public:
    MPxToolCommand();
    ~MPxToolCommand() override;

    MStatus doIt(const MArgList& args) override = 0;
    virtual MStatus cancel();
    // Describes the operation as a command line and calls doFinalize.
    virtual MStatus finalize();

protected:
    // Records the command line in the journal and hands the command to the undo queue (when it
    // is undoable). The host owns the command from then on.
    MStatus doFinalize(MArgList& command);
};

OPENMAYA_NAMESPACE_CLOSE
