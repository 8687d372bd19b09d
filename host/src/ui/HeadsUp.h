// The heads-up messages of the view (the rest is in host/Ui.h).
#pragma once

namespace host::ui {

// Defines headsUpMessage with the interpreter.
void defineHeadsUpCommand();
// Forgets every message (reset).
void clearHeadsUpMessages();
// Takes the messages shown so far off the screen (a new press or release).
void expireHeadsUpMessages();

}  // namespace host::ui
