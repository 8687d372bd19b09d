// The stand-in's commands layer as other layers, tests and torvel-host reach it: argument
// lists and syntax internals, command results, the undo queue and the layer's reset.
#pragma once

#include <maya/MArgList.h>
#include <maya/MArgParser.h>
#include <maya/MPxCommand.h>
#include <maya/MSyntax.h>

#include <climits>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/Interpreter.h"

namespace host {

// One flag of a syntax.
struct FlagSpec {
    std::string shortName;  // with the dash: "-s"
    std::string longName;   // "-size"
    std::vector<MSyntax::MArgType> argTypes;
    bool multiUse = false;
    bool queryWithArgs = false;
    bool queryArgsOptional = false;
};

// What an MSyntax handle refers to.
struct SyntaxData {
    std::vector<FlagSpec> flags;
    std::vector<MSyntax::MArgType> commandArgs;
    MSyntax::MObjectFormat objectFormat = MSyntax::kNone;
    unsigned int minObjects = 0;
    unsigned int maxObjects = UINT_MAX;
    bool canQuery = false;
    bool canEdit = false;
    bool useSelectionAsDefault = false;

    // The flag of that short or long name, or nullptr.
    const FlagSpec* find(const std::string& name) const;
};

struct SyntaxAccess {
    static SyntaxData& data(const MSyntax& syntax);
};

// One argument as the command line held it.
struct ParsedArg {
    std::string text;
    bool quoted = false;
};

// The result of parsing a command line against a syntax.
struct ParsedArgs {
    bool query = false;
    bool edit = false;
    // Per flag (by short name), in order of appearance: each use with its arguments.
    std::vector<std::pair<std::string, std::vector<ParsedArg>>> uses;
    std::vector<ParsedArg> commandArgs;  // typed positional arguments
    std::vector<ParsedArg> objects;      // the remaining words
    bool useSelectionAsDefault = false;
    std::string error;  // why parsing failed; empty on success

    SyntaxData syntax;  // the syntax the line was parsed against

    // The arguments of use `use` of the flag (short or long name), or nullptr.
    const std::vector<ParsedArg>* flagUse(const std::string& flag, unsigned int use) const;
};

struct ArgParserAccess {
    static const ParsedArgs& parsed(const MArgParser& parser);
};

// The host's argument list for script words, and the words of an argument list.
MArgList argListFromWords(const std::vector<mel::Word>& words);
std::vector<mel::Word> wordsOf(const MArgList& args);

// Parses script words against a syntax; throws mel::Error with the host's message when the
// line does not fit it (unknown flag, missing argument, argument of the wrong type).
MArgParser parseWords(const MSyntax& syntax, const std::vector<mel::Word>& words);

// The message of a failed parse; empty when the parse succeeded.
std::string parseError(const MArgParser& parser);

// Reading flag arguments of a parse by short or long name: false when the flag is absent.
bool flagText(const MArgParser& parser, const char* flag, std::string& text,
              unsigned int index = 0);
bool flagNumbers(const MArgParser& parser, const char* flag, double* values, unsigned int count);

// Internals of MPxCommand that the host sets.
struct CommandAccess {
    static void setSyntax(MPxCommand& command, const MSyntax& syntax);
    static void setOwner(MPxCommand& command, const std::string& owner);
    static const std::string& owner(const MPxCommand& command);
};

// The result that MPxCommand::setResult and friends build for the command that runs now.
void clearCommandResult();
mel::Value takeCommandResult();

// The undo queue. A finalized or undoable command is pushed with the text that the host
// records for it; pushing drops the redo side. The queue owns its commands.
void pushUndoEntry(MPxCommand* command, const std::string& text);
// Keeps a command made for a tool (MPxContext::newToolCommand) until it is finalized or the
// host is reset, so that one never finalized is still freed.
void adoptPendingCommand(MPxCommand* command);
// Frees every queued or pending command made by the plug-in (before its library is unloaded);
// returns how many undo entries went (a command inside a chunk counts as one).
std::size_t releaseCommandsOf(const std::string& owner);
std::size_t undoQueueLength();
// Number of entries that undo can still take back.
std::size_t undoPosition();
// The command of queue entry `index` (0 = oldest).
MPxCommand* undoEntry(std::size_t index);
// Drops the entries that redo could replay.
void dropRedoSide();
// Empties the queue on both sides and frees its commands, as the host does for a new scene;
// commands made for a tool and not yet finalized stay with it. Nothing while undo or redo runs
// an entry.
void flushUndoQueue();

// Whether a command that changes the scene enters the undo queue now. True for commands of the
// user's script level while undo is on (undoInfo -state); false inside MGlobal::executeCommand
// without undoEnabled and inside MGlobal::sourceFile (commands a plug-in runs itself), and
// always false while undo or redo runs an entry, so that nothing replayed can enter the queue
// again.
bool undoRecording();

// Turns undo recording on or off for as long as it lives, then back to what it was.
class UndoRecordingScope {
public:
    explicit UndoRecordingScope(bool record);
    ~UndoRecordingScope();
    UndoRecordingScope(const UndoRecordingScope&) = delete;
    UndoRecordingScope& operator=(const UndoRecordingScope&) = delete;

private:
    bool previous_;
};

// What a host command that changed the scene keeps to take the change back and make it again.
struct SceneChange {
    std::function<void()> undo;
    std::function<void()> redo;
};

// Enters a host command's change under its command text while undo recording is on; otherwise
// the change is dropped.
void recordSceneChange(const std::string& text, SceneChange change);

// Back to a clean commands layer: interpreter with its built-ins and this layer's commands
// (optionVar, undo, redo, warning), empty undo queue, no option variables.
void resetCommands();

}  // namespace host
