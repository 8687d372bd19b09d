// The undo commands: undo, redo, flushUndo and undoInfo with the host's flags.
#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include "UndoQueue.h"
#include "host/Commands.h"
#include "host/Journal.h"

namespace host {
namespace {

// undo and redo take no arguments.
void checkNoArguments(const mel::Invocation& invocation) {
    parseWords(MSyntax(), invocation.words);
}

mel::Value undo(const mel::Invocation& invocation) {
    checkNoArguments(invocation);
    const UndoStep step = undoOneEntry();
    if (!step.taken) {
        report(JournalKind::Warning, "There are no more commands to undo.");
        return {};
    }
    if (!step.ok) {
        throw mel::Error("Undo of " + step.text +
                         " failed. It was skipped: the next undo takes back the entry before it.");
    }
    report(JournalKind::Output, "// Undo: " + step.text + " //");
    return {};
}

mel::Value redo(const mel::Invocation& invocation) {
    checkNoArguments(invocation);
    const UndoStep step = redoOneEntry();
    if (!step.taken) {
        report(JournalKind::Warning, "There are no more commands to redo.");
        return {};
    }
    if (!step.ok) {
        throw mel::Error("Redo of " + step.text +
                         " failed. It was skipped: the next redo replays the entry after it.");
    }
    report(JournalKind::Output, "// Redo: " + step.text + " //");
    return {};
}

mel::Value flushUndo(const mel::Invocation& invocation) {
    checkNoArguments(invocation);
    if (!tryFlushUndoQueue()) throw mel::Error("flushUndo cannot run while undo or redo runs.");
    return {};
}

MSyntax undoInfoSyntax() {
    MSyntax syntax;
    syntax.addFlag("-st", "-state", MSyntax::kBoolean);
    syntax.addFlag("-swf", "-stateWithoutFlush", MSyntax::kBoolean);
    syntax.addFlag("-in", "-infinity", MSyntax::kBoolean);
    syntax.addFlag("-l", "-length", MSyntax::kUnsigned);
    syntax.addFlag("-ock", "-openChunk");
    syntax.addFlag("-cck", "-closeChunk");
    syntax.addFlag("-cn", "-chunkName", MSyntax::kString);
    syntax.addFlag("-un", "-undoName", MSyntax::kString);
    syntax.addFlag("-rn", "-redoName", MSyntax::kString);
    syntax.addFlag("-uqe", "-undoQueueEmpty");
    syntax.addFlag("-rqe", "-redoQueueEmpty");
    syntax.addFlag("-pq", "-printQueue");
    syntax.addFlag("-prq", "-printRedoQueue");
    syntax.enableQuery();
    return syntax;
}

void printEntries(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        report(JournalKind::Output, std::to_string(i + 1) + ": " + texts[i]);
    }
}

// A query answers its first flag; without flags it counts the entries undo can take back.
mel::Value queryUndoInfo(const MArgParser& parser) {
    const std::vector<std::string> undoable = undoableTexts();
    const std::vector<std::string> redoable = redoableTexts();
    if (parser.isFlagSet("-state") || parser.isFlagSet("-stateWithoutFlush")) {
        return mel::Value(undoQueueEnabled() ? 1 : 0);
    }
    if (parser.isFlagSet("-infinity")) return mel::Value(undoQueueInfinite() ? 1 : 0);
    if (parser.isFlagSet("-length")) return mel::Value(static_cast<int>(undoQueueLimit()));
    if (parser.isFlagSet("-chunkName")) return mel::Value(undoChunkName());
    if (parser.isFlagSet("-undoName")) return mel::Value(undoable.empty() ? "" : undoable.back());
    if (parser.isFlagSet("-redoName")) return mel::Value(redoable.empty() ? "" : redoable.front());
    if (parser.isFlagSet("-undoQueueEmpty")) return mel::Value(undoable.empty() ? 1 : 0);
    if (parser.isFlagSet("-redoQueueEmpty")) return mel::Value(redoable.empty() ? 1 : 0);
    if (parser.isFlagSet("-printQueue")) {
        printEntries(undoable);
        return {};
    }
    if (parser.isFlagSet("-printRedoQueue")) {
        printEntries(redoable);
        return {};
    }
    return mel::Value(static_cast<int>(undoable.size()));
}

// Settings first (state, then the queue's length), then the chunk flags.
void editUndoInfo(const MArgParser& parser) {
    bool on = true;
    if (parser.getFlagArgument("-state", 0, on)) setUndoQueueEnabled(on, true);
    if (parser.getFlagArgument("-stateWithoutFlush", 0, on)) setUndoQueueEnabled(on, false);
    bool infinite = false;
    if (parser.getFlagArgument("-infinity", 0, infinite)) setUndoQueueInfinite(infinite);
    unsigned int length = 0;
    if (parser.getFlagArgument("-length", 0, length)) setUndoQueueLimit(length);
    if (parser.isFlagSet("-openChunk")) {
        std::string name;
        flagText(parser, "-chunkName", name);
        openUndoChunk(name);
    }
    if (parser.isFlagSet("-closeChunk") && !closeUndoChunk()) {
        report(JournalKind::Warning, "undoInfo: there is no open chunk to close.");
    }
}

mel::Value undoInfo(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(undoInfoSyntax(), invocation.words);
    if (ArgParserAccess::parsed(parser).query) return queryUndoInfo(parser);
    editUndoInfo(parser);
    return {};
}

}  // namespace

void defineUndoCommands() {
    mel::interpreter().define("undo", undo);
    mel::interpreter().define("redo", redo);
    mel::interpreter().define("flushUndo", flushUndo);
    mel::interpreter().define("undoInfo", undoInfo);
    // Only a change that could enter the queue makes the redo side stale for the user.
    mel::interpreter().setSceneChangedHook([] {
        if (undoRecording()) dropRedoSide();
    });
}

}  // namespace host
