// The undo queue: commands that changed something, in order, with the position that separates
// what undo can take back from what redo can replay.
#include "UndoQueue.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "host/Commands.h"
#include "host/Journal.h"

namespace host {
namespace {

struct Entry {
    std::unique_ptr<MPxCommand> command;
    std::string text;
};

struct Queue {
    std::vector<Entry> entries;
    std::size_t position = 0;                          // entries before it can be undone
    std::vector<std::unique_ptr<MPxCommand>> pending;  // made for a tool, not yet finalized
};

Queue& queue() {
    static Queue instance;
    return instance;
}

struct Recording {
    bool on = true;     // the user's script level records
    int replaying = 0;  // undo or redo is running an entry
};

Recording& recording() {
    static Recording state;
    return state;
}

// Marks undo or redo running an entry for as long as it lives.
class Replaying {
public:
    Replaying() { ++recording().replaying; }
    ~Replaying() { --recording().replaying; }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;
};

// The undo entry of a host command: it runs what the command recorded.
class HostEntry : public MPxCommand {
public:
    explicit HostEntry(SceneChange change) : change_(std::move(change)) {}
    MStatus undoIt() override {
        change_.undo();
        return MS::kSuccess;
    }
    MStatus redoIt() override {
        change_.redo();
        return MS::kSuccess;
    }
    bool isUndoable() const override { return true; }

private:
    SceneChange change_;
};

std::unique_ptr<MPxCommand> takePending(MPxCommand* command) {
    auto& pending = queue().pending;
    auto found = std::find_if(pending.begin(), pending.end(),
                              [&](const auto& owned) { return owned.get() == command; });
    if (found == pending.end()) return std::unique_ptr<MPxCommand>(command);
    std::unique_ptr<MPxCommand> owned = std::move(*found);
    pending.erase(found);
    return owned;
}

mel::Value undo(const mel::Invocation&) {
    Queue& q = queue();
    if (q.position == 0) {
        report(JournalKind::Warning, "There are no more commands to undo.");
        return {};
    }
    Entry& entry = q.entries[q.position - 1];
    const Replaying replaying;
    if (!entry.command->undoIt()) throw mel::Error("Undo failed: " + entry.text);
    --q.position;
    report(JournalKind::Output, "// Undo: " + entry.text + " //");
    return {};
}

mel::Value redo(const mel::Invocation&) {
    Queue& q = queue();
    if (q.position == q.entries.size()) {
        report(JournalKind::Warning, "There are no more commands to redo.");
        return {};
    }
    Entry& entry = q.entries[q.position];
    const Replaying replaying;
    if (!entry.command->redoIt()) throw mel::Error("Redo failed: " + entry.text);
    ++q.position;
    report(JournalKind::Output, "// Redo: " + entry.text + " //");
    return {};
}

}  // namespace

void pushUndoEntry(MPxCommand* command, const std::string& text) {
    std::unique_ptr<MPxCommand> owned = takePending(command);
    if (recording().replaying > 0) return;  // replayed work never enters the queue again
    dropRedoSide();
    queue().entries.push_back(Entry{std::move(owned), text});
    queue().position = queue().entries.size();
}

void adoptPendingCommand(MPxCommand* command) {
    queue().pending.emplace_back(command);
}

void releaseCommandsOf(const std::string& owner) {
    Queue& q = queue();
    const auto ownedBy = [&](const MPxCommand* command) {
        return CommandAccess::owner(*command) == owner;
    };
    std::size_t kept = 0;
    std::vector<Entry> remaining;
    for (std::size_t i = 0; i < q.entries.size(); ++i) {
        if (ownedBy(q.entries[i].command.get())) continue;
        if (i < q.position) ++kept;
        remaining.push_back(std::move(q.entries[i]));
    }
    q.entries = std::move(remaining);
    q.position = kept;
    q.pending.erase(std::remove_if(q.pending.begin(), q.pending.end(),
                                   [&](const auto& command) { return ownedBy(command.get()); }),
                    q.pending.end());
}

bool undoRecording() {
    return recording().on && recording().replaying == 0;
}

UndoRecordingScope::UndoRecordingScope(bool record) : previous_(recording().on) {
    recording().on = record;
}

UndoRecordingScope::~UndoRecordingScope() {
    recording().on = previous_;
}

void recordSceneChange(const std::string& text, SceneChange change) {
    if (!undoRecording()) return;
    pushUndoEntry(new HostEntry(std::move(change)), text);
}

std::size_t undoQueueLength() {
    return queue().entries.size();
}

std::size_t undoPosition() {
    return queue().position;
}

MPxCommand* undoEntry(std::size_t index) {
    return index < queue().entries.size() ? queue().entries[index].command.get() : nullptr;
}

void dropRedoSide() {
    Queue& q = queue();
    q.entries.erase(q.entries.begin() + static_cast<std::ptrdiff_t>(q.position), q.entries.end());
}

void flushUndoQueue() {
    queue().entries.clear();
    queue().position = 0;
}

void resetUndoQueue() {
    recording() = Recording();
    queue().entries.clear();
    queue().pending.clear();
    queue().position = 0;
}

void defineUndoCommands() {
    mel::interpreter().define("undo", undo);
    mel::interpreter().define("redo", redo);
    // Only a change that could enter the queue makes the redo side stale for the user.
    mel::interpreter().setSceneChangedHook([] {
        if (undoRecording()) dropRedoSide();
    });
}

}  // namespace host
