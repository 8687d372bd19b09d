// The undo queue's part of the layer's reset.
#pragma once

namespace host {

// Empties the queue and frees every command it holds.
void resetUndoQueue();
// Registers "undo" and "redo" and makes scene changes drop the redo side.
void defineUndoCommands();

}  // namespace host
