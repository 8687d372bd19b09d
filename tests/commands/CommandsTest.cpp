// The commands layer: argument parsing against a syntax, option variables, the undo queue and
// MGlobal's script calls.
#include <maya/MAngle.h>
#include <maya/MArgDatabase.h>
#include <maya/MDistance.h>
#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPxCommand.h>
#include <maya/MStringArray.h>
#include <maya/MTime.h>

#include <algorithm>

#include "HostFixture.h"
#include "host/Commands.h"

namespace {

std::vector<host::mel::Word> words(std::initializer_list<const char*> texts) {
    std::vector<host::mel::Word> result;
    for (const char* text : texts) result.push_back(host::mel::Word{text, false});
    return result;
}

MSyntax sampleSyntax() {
    MSyntax syntax;
    syntax.addFlag("-s", "-size", MSyntax::kDouble);
    syntax.addFlag("-c", "-count", MSyntax::kLong);
    syntax.addFlag("-on", "-enabled", MSyntax::kBoolean);
    syntax.addFlag("-n", "-name", MSyntax::kString);
    syntax.addFlag("-p", "-position", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    syntax.enableQuery();
    syntax.enableEdit();
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    return syntax;
}

// A command whose undo and redo are recorded in order.
std::vector<std::string>& trail() {
    static std::vector<std::string> entries;
    return entries;
}

class CountingCommand : public MPxCommand {
public:
    explicit CountingCommand(std::string name) : name_(std::move(name)) {}
    MStatus undoIt() override {
        trail().push_back("undo " + name_);
        return MS::kSuccess;
    }
    MStatus redoIt() override {
        trail().push_back("redo " + name_);
        return MS::kSuccess;
    }
    bool isUndoable() const override { return true; }

private:
    std::string name_;
};

}  // namespace

TEST(ArgumentParsing, FlagsModesAndObjects) {
    const MArgParser parser = host::parseWords(
        sampleSyntax(),
        words({"-e", "-size", "2.5", "-c", "-3", "-on", "off", "-p", "1", "-2", "3e1", "target"}));
    EXPECT_TRUE(parser.isEdit());
    EXPECT_FALSE(parser.isQuery());
    double size = 0.0;
    int count = 0;
    bool enabled = true;
    EXPECT_TRUE(parser.getFlagArgument("-s", 0, size));
    EXPECT_TRUE(parser.getFlagArgument("-count", 0, count));
    EXPECT_TRUE(parser.getFlagArgument("-enabled", 0, enabled));
    EXPECT_EQ(size, 2.5);
    EXPECT_EQ(count, -3);
    EXPECT_FALSE(enabled);
    double z = 0.0;
    EXPECT_TRUE(parser.getFlagArgument("-p", 2, z));
    EXPECT_EQ(z, 30.0);
    MString name;
    EXPECT_FALSE(parser.getFlagArgument("-n", 0, name)) << "a flag that was not given";
    EXPECT_FALSE(parser.getFlagArgument("-s", 0, count)) << "2.5 is no int";
    MStringArray objects;
    parser.getObjects(objects);
    ASSERT_EQ(objects.length(), 1u);
    EXPECT_EQ(objects[0], MString("target"));
}

TEST(ArgumentParsing, QueryFlagsTakeNoArguments) {
    const MArgParser parser = host::parseWords(sampleSyntax(), words({"-q", "-size", "thing"}));
    EXPECT_TRUE(parser.isQuery());
    EXPECT_TRUE(parser.isFlagSet("-size"));
    EXPECT_TRUE(parser.isFlagSet("-s"));
    EXPECT_FALSE(parser.isFlagSet("-count"));
}

TEST(ArgumentParsing, MalformedLinesAreRefusedWithTheHostsMessages) {
    const struct {
        std::vector<host::mel::Word> line;
        const char* message;
    } cases[] = {
        {words({"-bogus", "1"}), "Invalid flag '-bogus'"},
        {words({"-size"}), "Flag 'size' must be passed a float argument"},
        {words({"-size", "-count", "2"}), "Flag 'size' must be passed a float argument"},
        {words({"-size", "big"}), "'big'. Expected an argument of type float"},
        {words({"-count", "1.5"}), "Expected an argument of type int"},
        {words({"-on", "maybe"}), "Expected an argument of type boolean"},
        {words({"-p", "1", "2"}), "must be passed a float argument"},
        {words({"-size", "1", "-size", "2"}), "can only be used once"},
        {words({"a", "b"}), "Too many objects"},
        {words({"-e", "-q", "a"}), "Cannot query and edit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        MStatus status;
        MArgParser parser(sampleSyntax(), host::argListFromWords(c.line), &status);
        EXPECT_FALSE(status);
        EXPECT_NE(host::parseError(parser).find(c.message), std::string::npos)
            << host::parseError(parser);
        EXPECT_FALSE(parser.isFlagSet("-size"));
    }
}

TEST(ArgumentParsing, CommandArgumentsAndTheValueReturningReads) {
    MSyntax syntax;
    syntax.addArg(MSyntax::kDistance);
    syntax.addArg(MSyntax::kLong);
    syntax.addArg(MSyntax::kString);
    syntax.addFlag("-a", "-angle", MSyntax::kAngle);
    const MArgDatabase parser(syntax,
                              host::argListFromWords(words({"-a", "0.5", "2.5", "7", "tip"})));
    MDistance distance;
    ASSERT_TRUE(parser.getCommandArgument(0, distance));
    EXPECT_EQ(distance.asCentimeters(), 2.5);
    EXPECT_EQ(parser.commandArgumentInt(1), 7);
    EXPECT_EQ(parser.commandArgumentString(2), MString("tip"));
    EXPECT_EQ(parser.flagArgumentMAngle("-a", 0).asRadians(), 0.5);

    MStatus status;
    EXPECT_EQ(parser.commandArgumentInt(2, &status), 0) << "tip is no int";
    EXPECT_FALSE(status);
    EXPECT_EQ(parser.commandArgumentMTime(3, &status).value(), 0.0) << "no fourth argument";
    EXPECT_FALSE(status);
}

TEST(ArgumentParsing, AQuotedWordIsNeverAFlag) {
    std::vector<host::mel::Word> line{{"-n", false}, {"-size", true}};
    const MArgParser parser = host::parseWords(sampleSyntax(), line);
    MString name;
    ASSERT_TRUE(parser.getFlagArgument("-name", 0, name));
    EXPECT_EQ(name, MString("-size"));
}

TEST(ArgumentParsing, AddFlagRefusesANameInUse) {
    MSyntax syntax = sampleSyntax();
    MSyntax handle = syntax;  // a handle: both name the same syntax
    EXPECT_FALSE(handle.addFlag("-s", "-scale"));
    EXPECT_FALSE(handle.addFlag("-x", "-size"));
    EXPECT_TRUE(handle.addFlag("-x", "-extra", MSyntax::kLong));
    EXPECT_TRUE(host::parseWords(syntax, words({"-extra", "4"})).isFlagSet("-x"));
}

TEST_F(HostTest, OptionVariablesThroughTheCommandAndTheApi) {
    run("optionVar -intValue count 3 -floatValue ratio 0.5 -stringValue label \"a b\"");
    EXPECT_EQ(MGlobal::optionVarIntValue("count"), 3);
    EXPECT_EQ(MGlobal::optionVarDoubleValue("ratio"), 0.5);
    EXPECT_EQ(MGlobal::optionVarStringValue("label"), MString("a b"));
    EXPECT_EQ(run("optionVar -query label").text(), "a b");
    EXPECT_EQ(run("optionVar -exists count").asInt(), 1);

    MGlobal::setOptionVarValue("count", 0);
    bool exists = false;
    EXPECT_EQ(MGlobal::optionVarIntValue("count", &exists), 0);
    EXPECT_TRUE(exists) << "a stored 0 exists";
    run("optionVar -remove count; optionVar -intValueAppend list 1 -intValueAppend list 2");
    EXPECT_FALSE(MGlobal::optionVarExists("count"));
    EXPECT_EQ(MGlobal::optionVarIntValue("count", &exists), 0);
    EXPECT_FALSE(exists);
    EXPECT_EQ(run("optionVar -query list").text(), "1 2");
    EXPECT_EQ(texts(host::JournalKind::OptionVar).back(), "list = 1 2");

    // Numbers too small for a normal double are kept as the nearest one, not refused.
    run("optionVar -floatValue tiny 1e-320 -floatValueAppend tinies 1e-400");
    EXPECT_EQ(MGlobal::optionVarDoubleValue("tiny"), 1e-320);
    EXPECT_EQ(run("optionVar -query tinies").text(), "0");
}

TEST_F(HostTest, AScriptsWarningIsReportedAndTheScriptGoesOn) {
    EXPECT_EQ(run("warning \"the stored settings were not applied\"; optionVar -exists none"),
              host::mel::Value(0));
    EXPECT_EQ(texts(host::JournalKind::Warning),
              std::vector<std::string>{"the stored settings were not applied"});
    expectFailures({{"warning", nullptr}, {"warning a b", nullptr}});
}

TEST_F(HostTest, AScriptsErrorIsReportedAndStopsTheScript) {
    expectFailures({{"optionVar -intValue before 1;\nerror \"the mesh is gone\";\n"
                     "optionVar -intValue after 1",
                     "line 2: the mesh is gone"},
                    {"error", nullptr}});
    EXPECT_EQ(run("optionVar -exists before"), host::mel::Value(1));
    EXPECT_EQ(run("optionVar -exists after"), host::mel::Value(0));
}

TEST_F(HostTest, ExecuteCommandConvertsResultsOrFails) {
    run("optionVar -intValue i 7 -floatValue f 2.5 -stringValue s word");
    int integer = 0;
    double number = 0.0;
    MString text;
    MIntArray integers;
    EXPECT_TRUE(MGlobal::executeCommand("optionVar -q i", integer));
    EXPECT_TRUE(MGlobal::executeCommand("optionVar -q f", number));
    EXPECT_TRUE(MGlobal::executeCommand("optionVar -q s", text));
    EXPECT_TRUE(MGlobal::executeCommand("optionVar -q i", integers));
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(number, 2.5);
    EXPECT_EQ(text, MString("word"));
    EXPECT_EQ(integers.length(), 1u);
    EXPECT_FALSE(MGlobal::executeCommand("optionVar -q s", integer)) << "a string is no int";
    EXPECT_FALSE(MGlobal::executeCommand("optionVar -bogus", false, true));
    const std::vector<host::JournalEntry>& entries = host::journal();
    const auto first = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.kind == host::JournalKind::Command;
    });
    ASSERT_NE(first, entries.end());
    EXPECT_EQ(first->text, "optionVar -q i");
    EXPECT_FALSE(first->echo || first->undoable);
    EXPECT_TRUE(entries.back().kind == host::JournalKind::Error);
    const auto& last = *std::find_if(entries.rbegin(), entries.rend(), [](const auto& entry) {
        return entry.kind == host::JournalKind::Command;
    });
    EXPECT_TRUE(last.undoable && !last.echo);
}

TEST_F(HostTest, UndoAndRedoWalkTheQueueAndASceneChangeDropsTheRedoSide) {
    trail().clear();
    host::pushUndoEntry(new CountingCommand("a"), "a");
    host::pushUndoEntry(new CountingCommand("b"), "b");
    run("undo; undo; redo");
    EXPECT_EQ(trail(), (std::vector<std::string>{"undo b", "undo a", "redo a"}));
    EXPECT_EQ(host::undoPosition(), 1u);

    run("polyCube");
    EXPECT_EQ(host::undoQueueLength(), 2u) << "b can no longer be redone; polyCube follows a";
    host::clearJournal();
    run("redo; undo; undo; undo");
    EXPECT_EQ(trail().back(), "undo a");
    EXPECT_EQ(texts(host::JournalKind::Warning),
              (std::vector<std::string>{"There are no more commands to redo.",
                                        "There are no more commands to undo."}));
}
