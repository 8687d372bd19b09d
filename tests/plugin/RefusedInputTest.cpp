// Inputs the host refuses: tool-command arguments that do not fit its flags, node names it
// does not accept and files it cannot import. Each is refused with its error and leaves the
// scene, the selection and the undo queue as they were.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Commands.h"

namespace {

class RefusedInputTest : public BrushTest {
protected:
    // A moved mesh, a selected vertex and three entries in the undo queue: the plane, the move
    // and one stroke.
    void SetUp() override {
        BrushTest::SetUp();
        run("TORVELBrushContext; polyPlane -w 2 -h 2 -sx 2 -sy 2 -n flat; move 1 2 3 flat; "
            "select -r flat.vtx[4]; TORVELBrushCmd -size 3");
        ASSERT_EQ(host::undoQueueLength(), 3u);
    }

    std::vector<std::string> sceneState() {
        std::vector<std::string> state;
        for (const char* query : {"ls -long", "ls -selection", "xform -q -ws -t flat.vtx[0:8]"}) {
            state.push_back(query + std::string(": ") + run(query).text());
        }
        state.push_back("undo entries: " + std::to_string(host::undoQueueLength()));
        return state;
    }
};

TEST_F(RefusedInputTest, EachIsReportedAndChangesNothing) {
    const std::string data = TORVEL_TEST_DATA_DIR;
    const struct {
        std::string input;
        std::string error;
    } cases[] = {
        {"TORVELBrushCmd -size abc",
         "Invalid argument 1 for flag 'size', 'abc'. Expected an argument of type float"},
        {"TORVELBrushCmd -size 1e309",
         "Invalid argument 1 for flag 'size', '1e309'. The number is out of range"},
        {"TORVELBrushCmd -bogus 1", "Invalid flag '-bogus'"},
        {"TORVELBrushCmd -size 2 stray", "Unexpected argument 'stray'"},
        {"TORVELBrushCmd -curve", "Flag 'curve' must be passed a int argument"},
        {"polyPlane -n 3plane", "line 1: polyPlane: Invalid object name: 3plane"},
        {"polyCube -name \"a b\"", "line 1: polyCube: Invalid object name: a b"},
        {"duplicate -n \"x y\" flat", "line 1: duplicate: Invalid object name: x y"},
        {"rename flat \"bad-name\"", "line 1: rename: Invalid new name: bad-name"},
        {"rename noSuchNode other", "line 1: No object matches name: noSuchNode"},
        {"select -r noSuchNode", "line 1: No object matches name: noSuchNode"},
        {"file -import \"" + data + "/missing.obj\"",
         "line 1: " + data + "/missing.obj: cannot open the file"},
        {"file -import \"" + data + "\"", "line 1: " + data + ": is a directory"},
        {"file -import \"" + data + "/failing_session.mel\"",
         "line 1: " + data + "/failing_session.mel line 1: unknown statement \"//\""},
        {"file -import \"\"", "line 1: file: No file name given."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.input);
        const std::vector<std::string> before = sceneState();
        host::clearJournal();
        EXPECT_FALSE(succeeds(each.input));
        EXPECT_THAT(texts(host::JournalKind::Error), ::testing::Contains(each.error));
        EXPECT_EQ(sceneState(), before);
    }
}

}  // namespace
