// Strokes in the undo queue over a long session: a finite queue frees the strokes it drops, a
// stroke that cannot have its memory is refused before it changes the mesh, an entry whose mesh
// is gone is stepped over, an unload says what it took from the queue, and a tool's scripts
// cannot send it mouse events while one of its own runs.
#include <gmock/gmock.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BrushFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define TORVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVEL_ASAN 1
#endif
#endif

namespace {

using namespace brushtest;

class UndoHistoryTest : public BrushToolTest {
protected:
    // A plane of `side` x `side` quads under the camera, selected, with a small brush.
    void makePlane(int side) {
        const std::string n = std::to_string(side);
        run("polyPlane -w 10 -h 10 -sx " + n + " -sy " + n + " -name flat; select -replace flat");
        settings("-size 0.5 -curve 0");
    }

    // A short grab at the port centre.
    void grab() { strokeThrough({{kCentreX + 4, kCentreY}, {kCentreX + 8, kCentreY}}); }

    // The brush's hidden reference copies left in the scene.
    std::size_t referenceCopies() { return meshes().size(); }

    // The child's part of the memory test: strokes under an address-space limit of
    // `headroom` bytes beyond what the process uses now until one is refused, then checks what
    // the refusal left and that the session goes on. Exits with 0 and a line naming the count,
    // or with the number of the check that failed.
    void strokeUntilRefused(std::size_t headroom) {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
        const rlimit cap{limit, limit};
        if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(10);

        for (int stroke = 0; stroke < 400; ++stroke) {
            const MPointArray before = worldPoints("flat");
            const std::size_t entries = host::undoQueueLength();
            host::clearJournal();
            grab();
            const std::vector<std::string> errors = texts(host::JournalKind::Error);
            if (errors.empty()) {
                if (host::undoQueueLength() != entries + 1) std::_Exit(11);
                continue;
            }
            std::fprintf(stderr, "%s\n", errors.front().c_str());
            if (errors.size() != 1 ||
                errors[0].rfind("Out of memory: a stroke on |flat|flatShape", 0) != 0) {
                std::_Exit(12);
            }
            if (!samePoints(worldPoints("flat"), before)) std::_Exit(13);
            if (host::undoQueueLength() != entries || referenceCopies() != 0) std::_Exit(14);
            if (!succeeds("flushUndo")) std::_Exit(15);
            host::clearJournal();
            grab();
            if (!texts(host::JournalKind::Error).empty()) std::_Exit(16);
            if (samePoints(worldPoints("flat"), before) || host::undoQueueLength() != 1) {
                std::_Exit(17);
            }
            std::fprintf(stderr, "refused after %d strokes\n", stroke);
            std::_Exit(0);
        }
        std::_Exit(18);
    }
};

// Bytes the allocator has handed out and not had back.
std::size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST_F(UndoHistoryTest, AFiniteQueueFreesTheStrokesItDrops) {
#ifdef TORVEL_ASAN
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#endif
    makePlane(300);  // 90,601 vertices: each stroke entry holds two arrays of 2.9 MB
    const std::size_t entryBytes = 2 * 90601 * sizeof(MPoint);
    run("undoInfo -infinity on");
    const std::size_t entries = host::undoQueueLength();
    for (int i = 0; i < 6; ++i) grab();
    ASSERT_EQ(host::undoQueueLength(), entries + 6);

    const std::size_t before = bytesInUse();
    run("undoInfo -infinity off -length 2");
    EXPECT_EQ(host::undoQueueLength(), 2u);
    EXPECT_GE(before - bytesInUse(), 4 * entryBytes) << "four stroke entries freed";

    // The two strokes kept still undo, and nothing older is reachable.
    const MPointArray afterSix = worldPoints("flat");
    run("undo; undo");
    EXPECT_FALSE(samePoints(worldPoints("flat"), afterSix));
    EXPECT_TRUE(succeeds("undo"));
    EXPECT_EQ(texts(host::JournalKind::Warning).back(), "There are no more commands to undo.");
}

TEST_F(UndoHistoryTest, AStrokeWithoutMemoryIsRefusedBeforeItChangesTheMesh) {
#ifdef TORVEL_ASAN
    GTEST_SKIP() << "the sanitizer reserves its shadow memory beyond any address-space limit";
#endif
    makePlane(200);  // 40,401 vertices: 2.6 MB per stroke entry
    run("undoInfo -infinity on");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(strokeUntilRefused(48u << 20), ::testing::ExitedWithCode(0),
                "refused after [1-9][0-9]* strokes");
}

TEST_F(UndoHistoryTest, AnEntryWhoseMeshIsGoneIsSteppedOverAndTheRestStaysReachable) {
    run("polyCube -name keep; move -relative 3 0 0 keep;"
        "polySphere -r 2 -sx 12 -sy 8 -name ball; select -replace ball");
    settings("-size 1 -exitToolCommand \"delete ball\"");
    grab();
    run("setToolTo selectSuperContext");  // the exit command deletes the ball outside the queue
    EXPECT_FALSE(succeeds("undo"));
    EXPECT_THAT(lastError(), ::testing::HasSubstr("Undo of TORVELBrushCmd failed. It was skipped"));
    run("undo; undo");  // the sphere's creation, then the move
    EXPECT_EQ(run("xform -q -ws -t keep").asDoubleArray(), (std::vector<double>{0, 0, 0}));

    // Redo steps over a stroke whose mesh went while it was undone, and goes on.
    run("polySphere -r 2 -sx 12 -sy 8 -name ball2; select -replace ball2; setToolTo "
        "TORVELBrushContext1");
    settings("-exitToolCommand \"\"");
    grab();
    run("move -relative 0 0 5 keep; undo; undo;"
        "undoInfo -stateWithoutFlush off; delete ball2; undoInfo -stateWithoutFlush on");
    EXPECT_FALSE(succeeds("redo"));
    EXPECT_THAT(lastError(), ::testing::HasSubstr("Redo of TORVELBrushCmd failed. It was skipped"));
    EXPECT_TRUE(succeeds("redo"));
    EXPECT_EQ(run("xform -q -ws -t keep").asDoubleArray(), (std::vector<double>{0, 0, 5}));
}

TEST_F(UndoHistoryTest, AnUnloadSaysHowManyEntriesItTookFromTheQueue) {
    makePlane(10);
    const std::size_t entries = host::undoQueueLength();
    grab();
    grab();
    ASSERT_EQ(host::undoQueueLength(), entries + 2);
    host::clearJournal();
    run("unloadPlugin TORVELBrush");
    EXPECT_THAT(texts(host::JournalKind::Warning),
                ::testing::Contains("Unloading TORVELBrush removed 2 of its commands from the undo "
                                    "queue; they can no longer be undone or redone."));
    EXPECT_EQ(host::undoQueueLength(), entries);
    EXPECT_EQ(host::undoPosition(), entries) << "the plane's creation can still be undone";

    // An unload that takes nothing from the queue says nothing about it.
    ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
    host::clearJournal();
    run("unloadPlugin TORVELBrush");
    EXPECT_TRUE(texts(host::JournalKind::Warning).empty());
}

TEST_F(UndoHistoryTest, AToolsOwnScriptsCannotSendItMouseEvents) {
    makePlane(20);
    // The in-view message procedure runs inside every press.
    const char* const fromPress[] = {
        "hostMouse -press 320 240 -shift",
        "hostMouse -drag 330 240",
        "hostMouse -release 330 240",
        "hostStroke -from 320 240 -to 330 240 -steps 2 -ctrl",
    };
    for (const char* command : fromPress) {
        SCOPED_TRACE(command);
        run(std::string("global proc TORVELBrushShowInViewMessage() { ") + command + "; }");
        const std::string name = std::string(command).substr(0, std::string(command).find(' '));
        const std::size_t entries = undoEntries();
        host::clearJournal();
        grab();
        EXPECT_THAT(texts(host::JournalKind::Error),
                    ::testing::Contains(::testing::HasSubstr(
                        name + ": a tool is still handling an event; mouse events cannot be sent "
                               "from inside one.")));
        EXPECT_EQ(referenceCopies(), 0u);
        EXPECT_EQ(undoEntries(), entries + 1) << "the outer stroke alone";
    }

    // Nor can its set-up and clean-up commands.
    run("global proc TORVELBrushShowInViewMessage() {}");
    settings(
        "-enterToolCommand \"hostMouse -press 320 240\" "
        "-exitToolCommand \"hostStroke -from 320 240 -to 330 240\"");
    const std::size_t entries = undoEntries();
    host::clearJournal();
    run("setToolTo selectSuperContext; setToolTo TORVELBrushContext1");
    const std::vector<std::string> errors = texts(host::JournalKind::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("hostStroke: a tool is still handling an event"));
    EXPECT_THAT(errors[1], ::testing::HasSubstr("hostMouse: a tool is still handling an event"));
    EXPECT_EQ(undoEntries(), entries);
}

}  // namespace
