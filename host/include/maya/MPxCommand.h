// Base of plug-in commands. The host creates one object per invocation, calls doIt, and keeps
// undoable commands on its undo queue, where undoIt and redoIt run on undo and redo.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

#include <string>

namespace host {
struct CommandAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MArgList;
class MDoubleArray;
class MIntArray;
class MStringArray;

class MPxCommand {
public:
    MPxCommand();
    virtual ~MPxCommand();

    virtual MStatus doIt(const MArgList& args);
    virtual MStatus undoIt();
    virtual MStatus redoIt();
    // Default false: the command does not enter the undo queue.
    virtual bool isUndoable() const;
    virtual bool hasSyntax() const;

    // The syntax registered with the command (empty when none was).
    MSyntax syntax() const;
    bool isHistoryOn() const;
    MString commandString() const;
    MStatus setHistoryOn(bool state);
    MStatus setCommandString(const MString& name);

    static void displayInfo(const MString& theInfo);
    static void displayWarning(const MString& theWarning, bool showLineNumber = false);
    static void displayError(const MString& theError, bool showLineNumber = false);

    enum MResultType { kLong, kDouble, kString, kNoArg };
    // The result of the command that runs now.
    static void clearResult();
    static void setResult(unsigned int val);
    static void setResult(int val);
    static void setResult(double val);
    static void setResult(bool val);
    static void setResult(const char* val);
    static void setResult(const MString& val);
    static void setResult(const MIntArray& val);
    static void setResult(const MDoubleArray& val);
    static void setResult(const MStringArray& val);
    static void appendToResult(int val);
    static void appendToResult(double val);
    static void appendToResult(bool val);
    static void appendToResult(const char* val);
    static void appendToResult(const MString& val);
    static void appendToResult(const MStringArray& val);
    static bool isCurrentResultArray();
    static MResultType currentResultType();
    static MStatus getCurrentResult(int& val);
    static MStatus getCurrentResult(double& val);
    static MStatus getCurrentResult(MString& val);
    static MStatus getCurrentResult(MIntArray& val);
    static MStatus getCurrentResult(MDoubleArray& val);
    static MStatus getCurrentResult(MStringArray& val);
    static int currentIntResult(MStatus* ReturnStatus = nullptr);
    static double currentDoubleResult(MStatus* ReturnStatus = nullptr);
    static MString currentStringResult(MStatus* ReturnStatus = nullptr);

    static const char* className();

protected:
    MStatus setUndoable(bool state);

private:
    friend struct host::CommandAccess;
    MString commandString_;
    MSyntax syntax_;
    bool historyOn_ = false;
    bool undoable_ = false;
    std::string owner_;  // the plug-in whose creator made the command
};

OPENMAYA_NAMESPACE_CLOSE
