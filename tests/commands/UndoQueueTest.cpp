// The undo queue's commands: undoInfo's settings and queries, a finite queue that frees what it
// drops, flushUndo, chunks, and entries that fail without walling off the rest of the history.
#include <maya/MPxCommand.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Commands.h"

namespace {

// What the test commands did, in order, and how many of them are still alive.
struct Trail {
    std::vector<std::string> steps;
    int alive = 0;
};

Trail& trail() {
    static Trail instance;
    return instance;
}

// An undoable command that records its undo and redo; one made with `fails` reports failure
// from both, as an entry whose target is gone does.
class TrailCommand : public MPxCommand {
public:
    explicit TrailCommand(std::string name, bool fails = false)
        : name_(std::move(name)), fails_(fails) {
        ++trail().alive;
    }
    ~TrailCommand() override { --trail().alive; }
    MStatus undoIt() override { return step("undo"); }
    MStatus redoIt() override { return step("redo"); }
    bool isUndoable() const override { return true; }

private:
    MStatus step(const std::string& what) {
        trail().steps.push_back(what + " " + name_);
        return fails_ ? MS::kFailure : MS::kSuccess;
    }
    std::string name_;
    bool fails_;
};

class UndoQueueTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        trail() = Trail();
    }

    // Queues commands named by the letters of `names`; an upper-case letter fails.
    void push(const std::string& names) {
        for (char name : names) {
            const bool fails = name >= 'A' && name <= 'Z';
            host::pushUndoEntry(new TrailCommand(std::string(1, name), fails),
                                std::string(1, name));
        }
    }

    int queryInt(const std::string& flags) { return run("undoInfo -q " + flags).asInt(); }
    std::string queryText(const std::string& flags) { return run("undoInfo -q " + flags).text(); }
};

TEST_F(UndoQueueTest, QueriesDescribeBothSidesOfTheQueue) {
    run("polyCube -name box; move -relative 0 1 0 box; undo");
    const struct {
        const char* flags;
        std::string expected;
    } rows[] = {
        {"", "1"},  // a plain query counts what undo can take back
        {"-undoName", "polyCube -name box"},
        {"-redoName", "move -relative 0 1 0 box"},
        {"-undoQueueEmpty", "0"},
        {"-redoQueueEmpty", "0"},
        {"-state", "1"},
        {"-stateWithoutFlush", "1"},
        {"-infinity", "0"},
        {"-length", "50"},  // the finite default
        {"-chunkName", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flags);
        EXPECT_EQ(queryText(row.flags), row.expected);
    }
    run("undo");
    EXPECT_EQ(queryInt("-undoQueueEmpty"), 1);
    EXPECT_EQ(queryText("-undoName"), "");
    run("redo; redo");
    EXPECT_EQ(queryInt("-redoQueueEmpty"), 1);
    EXPECT_EQ(queryText("-redoName"), "");
}

TEST_F(UndoQueueTest, PrintQueueListsTheEntriesOldestFirst) {
    push("abc");
    run("undo");
    host::clearJournal();
    run("undoInfo -q -printQueue; undoInfo -q -printRedoQueue");
    EXPECT_EQ(texts(host::JournalKind::Output), (std::vector<std::string>{"1: a", "2: b", "1: c"}));
}

TEST_F(UndoQueueTest, AFiniteQueueDropsItsOldestEntriesAndFreesThem) {
    run("undoInfo -length 3");
    push("abcde");
    EXPECT_EQ(host::undoQueueLength(), 3u);
    EXPECT_EQ(trail().alive, 3) << "the two oldest commands are destroyed, not kept";
    run("undo; undo; undo; undo");
    EXPECT_EQ(trail().steps, (std::vector<std::string>{"undo e", "undo d", "undo c"}));
    EXPECT_EQ(texts(host::JournalKind::Warning).back(), "There are no more commands to undo.");

    // Shortening the queue frees at once: the oldest entries go first, then the far end of the
    // redo side, so that what is left still redoes in order.
    run("redo; undoInfo -length 1");
    EXPECT_EQ(trail().alive, 1);
    EXPECT_EQ(queryInt(""), 0);
    EXPECT_EQ(queryText("-redoName"), "d");
}

TEST_F(UndoQueueTest, AnInfiniteQueueKeepsEverythingUntilItIsMadeFiniteAgain) {
    run("undoInfo -length 2 -infinity on");
    push("abcd");
    EXPECT_EQ(host::undoQueueLength(), 4u);
    EXPECT_EQ(queryInt("-infinity"), 1);
    EXPECT_EQ(queryInt("-length"), 2) << "the length stays while the infinity flag overrides it";
    run("undoInfo -infinity off");
    EXPECT_EQ(host::undoQueueLength(), 2u);
    EXPECT_EQ(trail().alive, 2);
}

TEST_F(UndoQueueTest, FlushUndoAndTurningUndoOffEmptyTheQueue) {
    const struct {
        const char* script;
        std::size_t kept;   // entries left of the two pushed before
        bool recordsAfter;  // whether a command pushed afterwards enters the queue
    } rows[] = {
        {"flushUndo", 0, true},
        {"undoInfo -state off", 0, false},
        {"undoInfo -stateWithoutFlush off", 2, false},
        {"undoInfo -state off; undoInfo -state on", 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        run("undoInfo -state on; flushUndo");
        trail() = Trail();
        push("ab");
        run(row.script);
        EXPECT_EQ(host::undoQueueLength(), row.kept);
        EXPECT_EQ(trail().alive, static_cast<int>(row.kept));
        push("c");
        EXPECT_EQ(host::undoQueueLength(), row.kept + (row.recordsAfter ? 1 : 0));
        EXPECT_EQ(queryInt("-state"), row.recordsAfter ? 1 : 0);
    }
    run("undoInfo -state off; polyCube");
    EXPECT_EQ(host::undoQueueLength(), 0u) << "a scene command with undo off leaves no entry";
}

TEST_F(UndoQueueTest, AChunkUndoesAndRedoesAsOneEntry) {
    push("a");
    run("undoInfo -openChunk -chunkName \"two moves\"");
    EXPECT_EQ(queryText("-chunkName"), "two moves");
    push("bc");
    run("undoInfo -openChunk");  // nested: only the outermost close makes the entry
    push("d");
    run("undoInfo -closeChunk");
    EXPECT_EQ(host::undoQueueLength(), 4u) << "still open";
    run("undoInfo -closeChunk");
    EXPECT_EQ(host::undoQueueLength(), 2u);
    EXPECT_EQ(queryText("-undoName"), "two moves");
    EXPECT_EQ(queryText("-chunkName"), "");

    run("undo; redo");
    EXPECT_EQ(trail().steps, (std::vector<std::string>{"undo d", "undo c", "undo b", "redo b",
                                                       "redo c", "redo d"}));
    host::clearJournal();
    run("undoInfo -closeChunk");
    EXPECT_EQ(texts(host::JournalKind::Warning),
              (std::vector<std::string>{"undoInfo: there is no open chunk to close."}));
}

TEST_F(UndoQueueTest, AnEntryThatFailsIsSteppedOverBothWays) {
    push("aBc");
    EXPECT_TRUE(succeeds("undo"));
    EXPECT_FALSE(succeeds("undo")) << "B failed";
    EXPECT_EQ(lastError(),
              "line 1: Undo of B failed. It was skipped: the next undo takes back the entry "
              "before it.");
    EXPECT_TRUE(succeeds("undo")) << "a is still reachable";
    EXPECT_EQ(queryInt("-undoQueueEmpty"), 1);

    EXPECT_TRUE(succeeds("redo"));
    EXPECT_FALSE(succeeds("redo"));
    EXPECT_TRUE(succeeds("redo")) << "c is still reachable";
    EXPECT_EQ(trail().steps, (std::vector<std::string>{"undo c", "undo B", "undo a", "redo a",
                                                       "redo B", "redo c"}));
}

TEST_F(UndoQueueTest, BadArgumentsAreRefused) {
    expectFailures({
        {"undoInfo -length -1", nullptr},
        {"undoInfo -length many", nullptr},
        {"undo 2", nullptr},
        {"flushUndo now", nullptr},
    });
    EXPECT_EQ(queryInt("-length"), 50);
}

}  // namespace
