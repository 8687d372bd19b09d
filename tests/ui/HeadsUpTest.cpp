// Heads-up messages: what headsUpMessage keeps for tests and pictures, and what it prints.
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Ui.h"

namespace {

using host::ui::HeadsUpMessage;
using Anchor = HeadsUpMessage::Anchor;

class HeadsUpTest : public HostTest {};

struct MessageCase {
    std::string command;
    HeadsUpMessage expected;
    std::string printed;
};

TEST_F(HeadsUpTest, MessagesKeepTextOffsetsTimeAndAnchorAndPrintWhatTheViewShows) {
    run("polyPlane -name ground; select -clear");
    const std::vector<MessageCase> cases = {
        {"headsUpMessage \"Brush Size: 7.25\"",
         {"Brush Size: 7.25", 0, 0, 1.0, Anchor::Viewport, ""},
         "[heads-up] Brush Size: 7.25"},
        {"headsUpMessage -horizontalOffset -120 -verticalOffset 35 -time 0.1 \"Strength: 0.50\"",
         {"Strength: 0.50", -120, 35, 0.1, Anchor::Viewport, ""},
         "[heads-up] Strength: 0.50 (offset -120, 35)"},
        {"headsUpMessage -ho 0 -vo -50 -t 2 -viewport \"-x\"",
         {"-x", 0, -50, 2.0, Anchor::Viewport, ""},
         "[heads-up] -x (offset 0, -50)"},
        {"headsUpMessage -object ground -ho 3 hi",
         {"hi", 3, 0, 1.0, Anchor::Object, "ground"},
         "[heads-up at ground] hi (offset 3, 0)"},
        // An unknown object leaves the message in the middle of the view; an object, known or
        // not, wins over the selection.
        {"headsUpMessage -object nowhere hi",
         {"hi", 0, 0, 1.0, Anchor::Viewport, ""},
         "[heads-up] hi"},
        {"headsUpMessage -selection hi",
         {"hi", 0, 0, 1.0, Anchor::Selection, ""},
         "[heads-up at selection] hi"},
        {"headsUpMessage -selection -object ground hi",
         {"hi", 0, 0, 1.0, Anchor::Object, "ground"},
         "[heads-up at ground] hi"},
        {"headsUpMessage -object nowhere -selection hi",
         {"hi", 0, 0, 1.0, Anchor::Viewport, ""},
         "[heads-up] hi"},
    };
    std::ostringstream output;
    host::setOutputStream(&output);
    for (const MessageCase& each : cases) {
        SCOPED_TRACE(each.command);
        output.str("");
        host::clearJournal();
        EXPECT_TRUE(run(each.command).isNone());
        const HeadsUpMessage* message = host::ui::lastHeadsUpMessage();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text, each.expected.text);
        EXPECT_EQ(message->horizontalOffset, each.expected.horizontalOffset);
        EXPECT_EQ(message->verticalOffset, each.expected.verticalOffset);
        EXPECT_EQ(message->time, each.expected.time);
        EXPECT_EQ(message->anchor, each.expected.anchor);
        EXPECT_EQ(message->object, each.expected.object);
        EXPECT_EQ(output.str(), each.printed + "\n");
        EXPECT_EQ(texts(host::JournalKind::HeadsUp), std::vector<std::string>{each.printed});
    }
    host::setOutputStream(nullptr);
    EXPECT_EQ(host::ui::headsUpMessages().size(), cases.size());
}

TEST_F(HeadsUpTest, ResetForgetsTheMessagesAndBadCallsAddNone) {
    EXPECT_EQ(host::ui::lastHeadsUpMessage(), nullptr);
    run("headsUpMessage one; headsUpMessage two");
    EXPECT_EQ(host::ui::lastHeadsUpMessage()->text, "two");
    EXPECT_EQ(host::ui::headsUpMessages().size(), 2u);
    host::resetHost();
    EXPECT_EQ(host::ui::lastHeadsUpMessage(), nullptr);
    EXPECT_TRUE(host::ui::headsUpMessages().empty());

    expectFailures({
        {"headsUpMessage", "line 1: Too few objects or values"},
        {"headsUpMessage a b", "line 1: Too many objects or values"},
        {"headsUpMessage -ho 1.5 a", nullptr},
        {"headsUpMessage -time a", nullptr},
        {"headsUpMessage -uvTextureEditor a", nullptr},
    });
    EXPECT_TRUE(host::ui::headsUpMessages().empty());
}

}  // namespace
