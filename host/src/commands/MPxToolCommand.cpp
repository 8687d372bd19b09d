/*
 * Finishes a tool by reporting its command line to the journal and, if it is undoable, pushing an
 * undo entry under the same text; finalize wraps the command string in a list for doFinalize,
 * which a subclass can call with its own.
 */
#include <maya/MArgList.h>
#include <maya/MPxToolCommand.h>

#include "host/Commands.h"
#include "host/Journal.h"

MPxToolCommand::MPxToolCommand() = default;

MPxToolCommand::~MPxToolCommand() = default;

MStatus MPxToolCommand::cancel() {
    return MS::kSuccess;
}

MStatus MPxToolCommand::finalize() {
    MArgList command;
    command.addArg(commandString());
    return doFinalize(command);
}

MStatus MPxToolCommand::doFinalize(MArgList& command) {
    std::string text;
    for (const host::mel::Word& word : host::wordsOf(command)) {
        if (!text.empty()) text += ' ';
        text += word.text;
    }
    // Only the journal line gets the semicolon.
    host::report(host::JournalKind::Output, text + ";");
    if (isUndoable()) {
        host::pushUndoEntry(this, text);
    }
    return MS::kSuccess;
}
