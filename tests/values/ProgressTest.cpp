// Progress lines of long work: shown on a terminal only, rewritten in place, cleared at the end.
#include <gtest/gtest.h>

#include <sstream>

#include "host/Progress.h"

TEST(Progress, ATerminalSeesEachWholePercentOnceAndACleanLineAtTheEnd) {
    std::ostringstream out;
    {
        host::Progress progress("polySphere", 4.0, &out, true);
        progress.set(1.0);
        progress.set(1.01);  // still 25 %
        progress.advance(3.0);
    }
    EXPECT_EQ(out.str(), "\rpolySphere 25%\rpolySphere 100%\r                \r");
}

TEST(Progress, AnythingButATerminalGetsNothing) {
    std::ostringstream out;
    {
        host::Progress progress("file -import", 1.0, &out, false);
        progress.set(0.5);
        progress.set(1.0);
    }
    {
        host::Progress nothingToDo("hostStroke", 0.0, &out, true);
        nothingToDo.advance();
    }
    EXPECT_EQ(out.str(), "");
}
