// The softSelect and symmetricModelling commands: edits, queries, refused values and reset.
#include <string>
#include <vector>

#include "HostFixture.h"

namespace selectiontest {
namespace {

using host::mel::Value;

// A query with its answer at the host's defaults and after the edits of the first test.
struct Setting {
    std::string query;
    Value initial;
    Value edited;
};

const std::vector<Setting> kSettings{
    {"softSelect -q -sse", Value(0), Value(1)},
    {"softSelect -query -softSelectFalloff", Value(0), Value(1)},
    {"softSelect -q -ssd", Value(5.0), Value(2.5)},
    {"softSelect -q -softSelectCurve", Value("1,0,2,0,1,2"), Value("0,1,0,1,0,1,0,1,1")},
    {"symmetricModelling -q -s", Value(0), Value(1)},
    {"symmetricModelling -query -axis", Value("x"), Value("z")},
    {"symmetricModelling -q -a", Value("object"), Value("world")},
    {"symmetricModelling -q -tolerance", Value(0.001), Value(0.01)},
};

class ModellingCommandsTest : public HostTest {
protected:
    void expectSettings(bool edited) {
        for (const Setting& setting : kSettings) {
            SCOPED_TRACE(setting.query);
            EXPECT_EQ(run(setting.query), edited ? setting.edited : setting.initial);
        }
    }
};

TEST_F(ModellingCommandsTest, EditsWithOrWithoutTheEditFlagUntilTheHostIsReset) {
    expectSettings(false);
    run("softSelect -sse 1 -ssf 1; softSelect -e -softSelectDistance 2.5 "
        "-softSelectCurve \"0,1,0,1,0,1,0,1,1\"");
    run("symmetricModelling -edit -symmetry 1 -axis z -about world; symmetricModelling -t 0.01");
    expectSettings(true);
    // The falloff modes beyond surface are accepted (and measured as volume).
    run("softSelect -ssf 3");
    EXPECT_EQ(run("softSelect -q -ssf"), Value(3));
    host::resetHost();
    expectSettings(false);
}

TEST_F(ModellingCommandsTest, BadValuesAreErrorsThatChangeNothing) {
    const std::vector<std::string> refused{
        "softSelect -sse 1 -ssc \"1,0\"",
        "softSelect -ssc \"1,2,1\" -sse 1 -ssd 1",
        "softSelect -ssd 1 -ssc \"1,0,1,x,1,1\"",
        "softSelect -sse 1 -ssf 4",
        "softSelect -ssf 1 -sse 2",
        "softSelect -sse 1 -ssd -1",
        "softSelect -ssc \"\"",
        "softSelect -ssd many",
        "symmetricModelling -s 1 -ax w",
        "symmetricModelling -s 1 -about topo",
        "symmetricModelling -ax y -t -0.5",
        "symmetricModelling -s 3",
        "softSelect -q",
        "softSelect -q -sse -ssd",
        "symmetricModelling -q",
    };
    for (const std::string& command : refused) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(succeeds(command));
        EXPECT_NE(lastError().find(command.substr(0, command.find(' '))), std::string::npos)
            << lastError();
    }
    expectSettings(false);
}

}  // namespace
}  // namespace selectiontest
