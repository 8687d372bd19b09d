// The undo queue inside the commands layer: what the undo commands (undo, redo, undoInfo,
// flushUndo) and the layer's reset use of it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

// Entries a finite queue keeps unless undoInfo -length says otherwise.
constexpr unsigned int kDefaultUndoLength = 50;

// Empties the queue, frees every command it holds and restores the default settings.
void resetUndoQueue();
// Registers undo, redo, undoInfo and flushUndo, and makes scene changes drop the redo side.
void defineUndoCommands();

// The outcome of one undo or redo step.
struct UndoStep {
    bool taken = false;  // false: nothing was left to undo or redo
    bool ok = true;      // false: the entry failed and was stepped over
    std::string text;    // the entry's command text
};
// Takes back the newest entry that can be undone, or replays the oldest that can be redone.
// The queue's position moves past the entry whether or not it succeeds, so that an entry that
// can no longer run does not wall off the rest of the history.
UndoStep undoOneEntry();
UndoStep redoOneEntry();

// The texts of the entries undo can take back (oldest first) and of those redo can replay (next
// first).
std::vector<std::string> undoableTexts();
std::vector<std::string> redoableTexts();

// Removes every entry and frees its command; false (nothing done) while an entry runs.
bool tryFlushUndoQueue();

// undoInfo -state: whether commands enter the queue. Turning it off with `flush` empties the
// queue.
bool undoQueueEnabled();
void setUndoQueueEnabled(bool enabled, bool flush);

// undoInfo -length and -infinity. A finite queue keeps its newest `length` entries and frees
// the others at once.
unsigned int undoQueueLimit();
void setUndoQueueLimit(unsigned int length);
bool undoQueueInfinite();
void setUndoQueueInfinite(bool infinite);

// undoInfo -openChunk/-closeChunk: entries made between them become one entry, named by the
// chunk name given when it was opened (their texts joined otherwise). Chunks nest; the
// outermost close makes the entry. closeUndoChunk is false when no chunk is open.
void openUndoChunk(const std::string& name);
bool closeUndoChunk();
// The name of the open chunk; empty when none is open or it has no name.
std::string undoChunkName();

}  // namespace host
