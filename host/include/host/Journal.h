// The stand-in host's journal and its host-style output.
//
// The journal records, in order, what the host saw happen: every script command text that was
// run through the API (with its echo and undo flags), procedure calls, results, warnings, error
// reports, option-variable writes, view refreshes, selection changes, draw calls and heads-up
// messages. Tests assert on it; torvel-host prints the output lines as the host's script editor
// would, and heads-up messages in a plain form of what the view would show.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace host {

enum class JournalKind {
    Command,    // a script command run through the API (MGlobal::executeCommand)
    Procedure,  // a call of a script procedure by name
    Result,     // "// Result: ... //"
    Output,     // plain printed text (print, info)
    Warning,    // "// Warning: ... //"
    Error,      // "// Error: ... //", including MStatus::perror and pAPIerror reports
    OptionVar,  // an option variable was written: "name = value"
    Refresh,    // a view refresh
    Selection,  // the active selection changed: its new content (both sides of a symmetric one)
    Draw,       // a draw call of the current event
    Tool,       // tool life cycle: set-up, clean-up, settings marked dirty
    HeadsUp,    // a heads-up message over the view, in a plain form ("[heads-up] text")
};

struct JournalEntry {
    JournalKind kind;
    std::string text;
    bool echo = false;      // Command only: the display flag it was run with
    bool undoable = false;  // Command only: the undo flag it was run with
};

// Appends an entry without printing anything.
void record(JournalKind kind, const std::string& text, bool echo = false, bool undoable = false);

// Records an entry and prints it in the host's style: Result, Warning and Error lines are
// decorated ("// Warning: text //"), Output and HeadsUp lines are printed as they are. Other
// kinds are recorded only.
void report(JournalKind kind, const std::string& text);

const std::vector<JournalEntry>& journal();
void clearJournal();

// How many errors were reported since the process started (clearJournal keeps the count).
std::size_t errorReportCount();

// Entries of one kind, in order (a convenience for tests).
std::vector<std::string> journalTexts(JournalKind kind);

// Where printed output goes; nullptr silences it. Default: std::cout.
void setOutputStream(std::ostream* stream);

}  // namespace host
