// The undo queue: commands that changed something, in order, with the position that separates
// what undo can take back from what redo can replay. A finite queue keeps only its newest
// entries; the commands it drops are freed at once, with the memory they hold.
#include "UndoQueue.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "host/Commands.h"
#include "host/Journal.h"

namespace host {
namespace {

// One entry: a command, or a chunk of entries that undo and redo as one.
struct Entry {
    std::unique_ptr<MPxCommand> command;  // null for a chunk
    std::string text;
    std::vector<Entry> parts;  // a chunk's entries, oldest first
};

struct Chunk {
    int depth = 0;          // open chunks; 0 when none is open
    std::size_t start = 0;  // the first entry made since the outermost chunk opened
    std::string name;
};

struct Queue {
    std::vector<Entry> entries;
    std::size_t position = 0;                          // entries before it can be undone
    std::vector<std::unique_ptr<MPxCommand>> pending;  // made for a tool, not yet finalized
    bool enabled = true;
    bool infinite = false;
    unsigned int length = kDefaultUndoLength;
    Chunk chunk;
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

// Undoes (or redoes) an entry; a chunk runs every part, the last first for undo, even when one
// fails. False when any part failed.
bool runEntry(Entry& entry, bool undo) {
    if (entry.command) return undo ? bool(entry.command->undoIt()) : bool(entry.command->redoIt());
    bool ok = true;
    if (undo) {
        for (auto part = entry.parts.rbegin(); part != entry.parts.rend(); ++part) {
            ok = runEntry(*part, true) && ok;
        }
    } else {
        for (Entry& part : entry.parts) ok = runEntry(part, false) && ok;
    }
    return ok;
}

// Whether entries may be removed now: not while one of them runs.
bool entriesMayGo() {
    return recording().replaying == 0;
}

// Frees the oldest entries that undo could take back, then the far end of the redo side,
// until a finite queue fits its length. An open chunk counts once it is closed.
void trimToLimit() {
    Queue& q = queue();
    if (q.infinite || q.chunk.depth > 0 || !entriesMayGo()) return;
    if (q.entries.size() <= q.length) return;
    const std::size_t excess = q.entries.size() - q.length;
    const std::size_t oldest = std::min(excess, q.position);
    q.entries.erase(q.entries.begin(), q.entries.begin() + static_cast<std::ptrdiff_t>(oldest));
    q.position -= oldest;
    q.entries.erase(q.entries.begin() + static_cast<std::ptrdiff_t>(q.length), q.entries.end());
}

std::vector<std::string> textsOf(std::size_t from, std::size_t to) {
    std::vector<std::string> texts;
    for (std::size_t i = from; i < to; ++i) texts.push_back(queue().entries[i].text);
    return texts;
}

// Removes a plug-in's commands from the entries (and from inside chunks); a chunk left empty
// goes too. Returns how many commands went; `position` and `chunkStart` follow the removal.
std::size_t removeOwnedBy(std::vector<Entry>& entries, const std::string& owner,
                          std::size_t* position, std::size_t* chunkStart) {
    std::size_t removed = 0;
    std::size_t index = 0;
    const std::size_t oldPosition = position ? *position : 0;
    const std::size_t oldChunkStart = chunkStart ? *chunkStart : 0;
    std::vector<Entry> kept;
    for (Entry& entry : entries) {
        bool drop = false;
        if (entry.command) {
            drop = CommandAccess::owner(*entry.command) == owner;
            removed += drop ? 1 : 0;
        } else {
            removed += removeOwnedBy(entry.parts, owner, nullptr, nullptr);
            drop = entry.parts.empty();
        }
        if (drop) {
            if (position && index < oldPosition) --*position;
            if (chunkStart && index < oldChunkStart) --*chunkStart;
        } else {
            kept.push_back(std::move(entry));
        }
        ++index;
    }
    entries = std::move(kept);
    return removed;
}

}  // namespace

void pushUndoEntry(MPxCommand* command, const std::string& text) {
    std::unique_ptr<MPxCommand> owned = takePending(command);
    // Replayed work never enters the queue again, and with undo off nothing does.
    if (recording().replaying > 0 || !queue().enabled) return;
    dropRedoSide();
    queue().entries.push_back(Entry{std::move(owned), text, {}});
    queue().position = queue().entries.size();
    trimToLimit();
}

void adoptPendingCommand(MPxCommand* command) {
    queue().pending.emplace_back(command);
}

std::size_t releaseCommandsOf(const std::string& owner) {
    Queue& q = queue();
    const std::size_t removed = removeOwnedBy(q.entries, owner, &q.position, &q.chunk.start);
    q.pending.erase(std::remove_if(q.pending.begin(), q.pending.end(),
                                   [&](const auto& command) {
                                       return CommandAccess::owner(*command) == owner;
                                   }),
                    q.pending.end());
    return removed;
}

bool undoRecording() {
    return recording().on && recording().replaying == 0 && queue().enabled;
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
    if (!entriesMayGo()) return;
    q.entries.erase(q.entries.begin() + static_cast<std::ptrdiff_t>(q.position), q.entries.end());
    q.chunk.start = std::min(q.chunk.start, q.position);
}

UndoStep undoOneEntry() {
    Queue& q = queue();
    UndoStep step;
    if (q.position == 0) return step;
    Entry& entry = q.entries[q.position - 1];
    --q.position;
    step.taken = true;
    step.text = entry.text;
    const Replaying replaying;
    step.ok = runEntry(entry, true);
    return step;
}

UndoStep redoOneEntry() {
    Queue& q = queue();
    UndoStep step;
    if (q.position == q.entries.size()) return step;
    Entry& entry = q.entries[q.position];
    ++q.position;
    step.taken = true;
    step.text = entry.text;
    const Replaying replaying;
    step.ok = runEntry(entry, false);
    return step;
}

std::vector<std::string> undoableTexts() {
    return textsOf(0, queue().position);
}

std::vector<std::string> redoableTexts() {
    return textsOf(queue().position, queue().entries.size());
}

bool tryFlushUndoQueue() {
    if (!entriesMayGo()) return false;
    Queue& q = queue();
    q.entries.clear();
    q.entries.shrink_to_fit();
    q.position = 0;
    q.chunk.start = 0;
    return true;
}

bool undoQueueEnabled() {
    return queue().enabled;
}

void setUndoQueueEnabled(bool enabled, bool flush) {
    queue().enabled = enabled;
    if (!enabled && flush) tryFlushUndoQueue();
}

unsigned int undoQueueLimit() {
    return queue().length;
}

void setUndoQueueLimit(unsigned int length) {
    queue().length = length;
    trimToLimit();
}

bool undoQueueInfinite() {
    return queue().infinite;
}

void setUndoQueueInfinite(bool infinite) {
    queue().infinite = infinite;
    trimToLimit();
}

void openUndoChunk(const std::string& name) {
    Chunk& chunk = queue().chunk;
    if (chunk.depth++ > 0) return;
    chunk.start = queue().position;
    chunk.name = name;
}

bool closeUndoChunk() {
    Queue& q = queue();
    Chunk& chunk = q.chunk;
    if (chunk.depth == 0) return false;
    if (--chunk.depth > 0 || !entriesMayGo()) return true;
    const std::size_t start = std::min(chunk.start, q.position);
    if (q.position - start > 1 || (q.position - start == 1 && !chunk.name.empty())) {
        Entry merged;
        const auto first = q.entries.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = q.entries.begin() + static_cast<std::ptrdiff_t>(q.position);
        for (auto part = first; part != last; ++part) {
            if (!merged.text.empty()) merged.text += "; ";
            merged.text += part->text;
            merged.parts.push_back(std::move(*part));
        }
        if (!chunk.name.empty()) merged.text = chunk.name;
        q.entries.erase(first + 1, last);
        q.entries[start] = std::move(merged);
        q.position = start + 1;
    }
    chunk = Chunk();
    trimToLimit();
    return true;
}

std::string undoChunkName() {
    return queue().chunk.depth > 0 ? queue().chunk.name : std::string();
}

void flushUndoQueue() {
    tryFlushUndoQueue();
}

void resetUndoQueue() {
    recording() = Recording();
    Queue& q = queue();
    q.entries.clear();
    q.pending.clear();
    q = Queue();
}

}  // namespace host
