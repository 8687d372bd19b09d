/*
 * Matches a list of words against a syntax and answers queries about the flags, command arguments
 * and objects found. Parsing first looks for the query and edit flags, since the query mode
 * changes how other flags take arguments, then walks the words once and checks the counts last. A
 * mismatch travels as a ParseError up to parse, which keeps its text in the parsed result instead
 * of letting it escape. Values stay as text and are converted at each read. Copies of a parser
 * share one parsed result.
 */
#include <maya/MAngle.h>
#include <maya/MArgParser.h>
#include <maya/MDistance.h>
#include <maya/MStringArray.h>
#include <maya/MTime.h>

#include "ArgumentText.h"
#include "host/Commands.h"
#include "host/Journal.h"

namespace host {

// Accepts the short or long name, with or without its dash. Uses are counted from 0 in the order
// written; an unknown flag or too few uses gives null. The pointer refers into uses, so it is
// valid only as long as the parsed result.
const std::vector<ParsedArg>* ParsedArgs::flagUse(const std::string& flag, unsigned int use) const {
    std::string name = flag;
    if (!name.empty() && name[0] != '-') name.insert(name.begin(), '-');
    const FlagSpec* flagSpec = syntax.find(name);
    if (!flagSpec) return nullptr;
    unsigned int seen = 0;
    for (const auto& entry : uses) {
        if (entry.first != flagSpec->shortName) continue;
        // seen counts matching uses only: for "-n a -v -n b", use 1 passes over -v and returns the
        // arguments holding b.
        if (seen++ == use) return &entry.second;
    }
    return nullptr;
}

// The reference stays valid only while some copy of the parser holds the shared result.
const ParsedArgs& ArgParserAccess::parsed(const MArgParser& parser) {
    return *parser.parsed_;
}

}  // namespace host

namespace {

using host::ParsedArg;
using host::ParsedArgs;

// Carries a message from the parsing helpers up to parse, which stores it as the error text.
struct ParseError {
    std::string message;
};

// Treats -q and -e, or their long forms, as mode flags only if the syntax enables them. Otherwise
// they go through the normal flag lookup, so a syntax without edit support can define its own -e.
// Only the matching output is set; the other keeps its value.
bool isModeFlag(const host::SyntaxData& syntax, const host::mel::Word& word, bool& query,
                bool& edit) {
    if (!host::mel::isFlag(word)) return false;
    // The single = is intended: it sets the output and returns true in one step.
    if (syntax.canQuery && (word.text == "-q" || word.text == "-query")) return query = true;
    if (syntax.canEdit && (word.text == "-e" || word.text == "-edit")) return edit = true;
    return false;
}

// Drops the dash for messages. The name must not be empty, or substr throws; addFlag ensures this
// by storing only names of two or more characters.
std::string bareName(const std::string& flag) {
    return flag.substr(1);
}

// Reads the arguments of one flag use starting at words[next]; returns the index after them.
std::size_t readFlagArguments(const host::FlagSpec& flagSpec, bool query,
                              const std::vector<host::mel::Word>& words, std::size_t next,
                              std::vector<ParsedArg>& args) {
    // In query mode a flag takes no arguments unless marked otherwise. In "-q -r 5", -r ends at
    // once and 5 is handled as a positional word.
    if (query && !flagSpec.queryWithArgs) return next;
    for (std::size_t k = 0; k < flagSpec.argTypes.size(); ++k, ++next) {
        const MSyntax::MArgType type = flagSpec.argTypes[k];
        // The end of the words and the start of another flag both mean that the argument is
        // missing.
        if (next >= words.size() || host::mel::isFlag(words[next])) {
            // Optional query arguments may stop partway, so args can end up shorter than argTypes.
            if (query && flagSpec.queryArgsOptional) return next;
            throw ParseError{"Flag '" + bareName(flagSpec.longName) + "' must be passed a " +
                             host::args::typeName(type) + " argument"};
        }
        // The type is checked here, but the text is what gets stored, so a getter may later read
        // it as another type if the text allows. Messages count arguments from 1.
        if (!host::args::fitsType(words[next].text, type)) {
            throw ParseError{"Invalid argument " + std::to_string(k + 1) + " for flag '" +
                             bareName(flagSpec.longName) + "', '" + words[next].text + "'. " +
                             host::args::typeProblem(words[next].text, type)};
        }
        args.push_back(ParsedArg{words[next].text, words[next].quoted});
    }
    return next;
}

// Comparing short names is enough, because parseInto files each use under the short name whichever
// spelling was typed.
bool alreadyUsed(const ParsedArgs& parsed, const host::FlagSpec& flagSpec) {
    for (const auto& entry : parsed.uses) {
        if (entry.first == flagSpec.shortName) return true;
    }
    return false;
}

// Fills the declared command arguments first, in order, and treats what is left as objects. With
// two declared arguments, the words a b c d give a and b as arguments and c and d as objects, even
// if flags stand between them.
void addPositional(ParsedArgs& parsed, const host::SyntaxData& syntax,
                   const host::mel::Word& word) {
    const std::size_t position = parsed.commandArgs.size();
    if (position < syntax.commandArgs.size()) {
        const MSyntax::MArgType type = syntax.commandArgs[position];
        if (!host::args::fitsType(word.text, type)) {
            throw ParseError{"Invalid argument " + std::to_string(position + 1) + ", '" +
                             word.text + "'. " + host::args::typeProblem(word.text, type)};
        }
        parsed.commandArgs.push_back(ParsedArg{word.text, word.quoted});
        return;
    }
    // With no object format, a word beyond the declared arguments has nowhere to go.
    if (syntax.objectFormat == MSyntax::kNone) {
        throw ParseError{"Unexpected argument '" + word.text + "'"};
    }
    parsed.objects.push_back(ParsedArg{word.text, word.quoted});
}

// Must run after the last word, since arguments and objects may follow any flag.
void checkCounts(const ParsedArgs& parsed, const host::SyntaxData& syntax) {
    if (parsed.commandArgs.size() < syntax.commandArgs.size()) {
        throw ParseError{"Too few arguments: " + std::to_string(syntax.commandArgs.size()) +
                         " expected"};
    }
    const std::size_t objects = parsed.objects.size();
    if (objects > syntax.maxObjects) throw ParseError{"Too many objects or values"};
    // Too few objects are accepted when the selection may stand in for them; objects then holds
    // just those written out.
    if (objects < syntax.minObjects && !syntax.useSelectionAsDefault) {
        throw ParseError{"Too few objects or values"};
    }
}

void parseInto(ParsedArgs& parsed, const host::SyntaxData& syntax,
               const std::vector<host::mel::Word>& words) {
    // The mode must be known before any flag is read, because -q may follow the flag it affects:
    // "-r -q" has to read -r just as "-q -r" does.
    for (const host::mel::Word& word : words) isModeFlag(syntax, word, parsed.query, parsed.edit);
    if (parsed.query && parsed.edit) throw ParseError{"Cannot query and edit at the same time"};
    std::size_t i = 0;
    while (i < words.size()) {
        const host::mel::Word& word = words[i];
        // Throwaway outputs: the first pass has already recorded the mode, and here only the
        // return value matters, to step over the word.
        bool query = false;
        bool edit = false;
        if (isModeFlag(syntax, word, query, edit)) {
            ++i;
        } else if (host::mel::isFlag(word)) {
            const host::FlagSpec* flagSpec = syntax.find(word.text);
            if (!flagSpec) throw ParseError{"Invalid flag '" + word.text + "'"};
            // Both spellings count as the same flag, so the short form followed by the long one is
            // also a repeat.
            if (!flagSpec->multiUse && alreadyUsed(parsed, *flagSpec)) {
                throw ParseError{"Flag '" + bareName(flagSpec->longName) +
                                 "' can only be used once"};
            }
            std::vector<ParsedArg> args;
            // Continues after the flag's last argument: a flag at index 2 with two arguments
            // leaves i at 5.
            i = readFlagArguments(*flagSpec, parsed.query, words, i + 1, args);
            // A flag without arguments still adds an entry with an empty list, which is how
            // isFlagSet can see it. An argument error throws before this line, so no half-read use
            // is stored.
            parsed.uses.emplace_back(flagSpec->shortName, std::move(args));
        } else {
            addPositional(parsed, syntax, word);
            ++i;
        }
    }
    checkCounts(parsed, syntax);
}

// Does not let a mismatch escape: the result comes back with error filled in. Whatever was
// gathered before the problem remains beside it, which is why flagArgument and isFlagSet test
// error before looking up a flag.
std::shared_ptr<ParsedArgs> parse(const MSyntax& syntax, const MArgList& args) {
    auto parsed = std::make_shared<ParsedArgs>();
    const host::SyntaxData& data = host::SyntaxAccess::data(syntax);
    // Copied, so later changes to the MSyntax do not alter how this result looks up its flags.
    parsed->syntax = data;
    parsed->useSelectionAsDefault = data.useSelectionAsDefault;
    try {
        parseInto(*parsed, data, host::wordsOf(args));
    } catch (const ParseError& error) {
        parsed->error = error.message;
    }
    return parsed;
}

// Looks at the first use only; later uses of a repeatable flag are reached through
// getFlagArgumentList. Gives null for a null flag, after a parse error, for an unused flag and for
// an index past the last argument.
const ParsedArg* flagArgument(const ParsedArgs& parsed, const char* flag, unsigned int index) {
    if (!flag || !parsed.error.empty()) return nullptr;
    const std::vector<ParsedArg>* use = parsed.flagUse(flag, 0);
    if (!use || index >= use->size()) return nullptr;
    return &(*use)[index];
}

template <class T, class Read>
MStatus readFlag(const ParsedArgs& parsed, const char* flag, unsigned int index, T& result,
                 Read read) {
    // Converting into a local first keeps result unchanged when the argument is missing or does
    // not convert.
    const ParsedArg* arg = flagArgument(parsed, flag, index);
    T value{};
    if (!arg || !read(arg->text, value)) return MS::kInvalidParameter;
    result = value;
    return MS::kSuccess;
}

// Has the same shape as the host::args readers, so the templates can take it in their place; it
// accepts any text.
bool readText(const std::string& text, MString& value) {
    value = MString(text.c_str());
    return true;
}

template <class T, class Read>
MStatus readCommandArgument(const ParsedArgs& parsed, unsigned int index, T& result, Read read) {
    // The index counts declared command arguments only, not flags or objects. As in readFlag,
    // result changes only on success.
    T value{};
    if (index >= parsed.commandArgs.size() || !read(parsed.commandArgs[index].text, value)) {
        return MS::kInvalidParameter;
    }
    result = value;
    return MS::kSuccess;
}

template <class T>
T flagValue(const MArgParser& parser, const char* flag, unsigned int index, MStatus* status) {
    // The type of value picks the getFlagArgument overload. On failure that overload leaves value
    // alone, so the caller gets T{}: 0, false or a default-built object.
    T value{};
    const MStatus read = parser.getFlagArgument(flag, index, value);
    if (status) *status = read;
    return value;
}

template <class T>
T commandValue(const MArgParser& parser, unsigned int index, MStatus* status) {
    // Works as flagValue does, with the overload of getCommandArgument chosen by T.
    T value{};
    const MStatus read = parser.getCommandArgument(index, value);
    if (status) *status = read;
    return value;
}

}  // namespace

// Starts with an empty result rather than a null pointer, since the methods dereference parsed_
// without a test. Such a parser has no flags and no error.
MArgParser::MArgParser() : parsed_(std::make_shared<ParsedArgs>()) {}

// The host reports a line that does not fit a command's syntax when a command parses it; its
// own built-in commands turn the problem into their error instead (parseWords), so they parse
// quietly.
namespace {
// Above zero, the constructor keeps a parse error without reporting it. Being a count, it lets
// quiet sections nest.
int quietParses = 0;
}

MArgParser::MArgParser(const MSyntax& syntax, const MArgList& argList, MStatus* ReturnStatus)
    : parsed_(parse(syntax, argList)) {
    // The caller learns only that parsing failed; the reason stays in the result, where host code
    // gets it through parseError.
    if (ReturnStatus) *ReturnStatus = parsed_->error.empty() ? MS::kSuccess : MS::kFailure;
    if (!parsed_->error.empty() && quietParses == 0) {
        host::report(host::JournalKind::Error, parsed_->error);
    }
}

MArgParser::MArgParser(const MArgParser& other) = default;

MArgParser::~MArgParser() = default;

MArgParser& MArgParser::operator=(const MArgParser& other) = default;

// After a parse error no flag counts as set, though the status is still success.
bool MArgParser::isFlagSet(const char* flag, MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return flag && parsed_->error.empty() && parsed_->flagUse(flag, 0);
}

// The mode is recorded before the other words are checked, so it still holds when one of them
// fails.
bool MArgParser::isEdit(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return parsed_->edit;
}

bool MArgParser::isQuery(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return parsed_->query;
}

// Counts distinct flags, not uses: "-a -b -a" gives 2. Query and edit mode flags are not stored as
// uses and do not count.
unsigned int MArgParser::numberOfFlagsUsed() const {
    unsigned int count = 0;
    for (std::size_t i = 0; i < parsed_->uses.size(); ++i) {
        bool earlier = false;
        // A use counts only if no earlier one has the same short name.
        for (std::size_t j = 0; j < i; ++j) {
            earlier = earlier || parsed_->uses[j].first == parsed_->uses[i].first;
        }
        if (!earlier) ++count;
    }
    return count;
}

// Asks for use 0, 1, 2 and so on until there is none, so "-a -b -a" gives 2 for -a. A null or
// unknown flag gives 0.
unsigned int MArgParser::numberOfFlagUses(const char* flag) const {
    unsigned int count = 0;
    while (flag && parsed_->flagUse(flag, count)) ++count;
    return count;
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, bool& result) const {
    return readFlag(*parsed_, flag, index, result, host::args::readBool);
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, int& result) const {
    return readFlag(*parsed_, flag, index, result, host::args::readInt);
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, double& result) const {
    return readFlag(*parsed_, flag, index, result, host::args::readDouble);
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, MString& result) const {
    return readFlag(*parsed_, flag, index, result, readText);
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index,
                                    unsigned int& result) const {
    return readFlag(*parsed_, flag, index, result, host::args::readUnsigned);
}

// Goes through the double overload, then builds the distance in its default unit. A failed read
// leaves result as it was; the angle and time overloads follow the same steps.
MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, MDistance& result) const {
    double value = 0.0;
    const MStatus status = getFlagArgument(flag, index, value);
    if (status) result = MDistance(value);
    return status;
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, MAngle& result) const {
    double value = 0.0;
    const MStatus status = getFlagArgument(flag, index, value);
    if (status) result = MAngle(value);
    return status;
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, MTime& result) const {
    double value = 0.0;
    const MStatus status = getFlagArgument(flag, index, value);
    if (status) result = MTime(value);
    return status;
}

bool MArgParser::flagArgumentBool(const char* flag, unsigned int index,
                                  MStatus* ReturnStatus) const {
    return flagValue<bool>(*this, flag, index, ReturnStatus);
}

int MArgParser::flagArgumentInt(const char* flag, unsigned int index, MStatus* ReturnStatus) const {
    return flagValue<int>(*this, flag, index, ReturnStatus);
}

double MArgParser::flagArgumentDouble(const char* flag, unsigned int index,
                                      MStatus* ReturnStatus) const {
    return flagValue<double>(*this, flag, index, ReturnStatus);
}

MString MArgParser::flagArgumentString(const char* flag, unsigned int index,
                                       MStatus* ReturnStatus) const {
    return flagValue<MString>(*this, flag, index, ReturnStatus);
}

MDistance MArgParser::flagArgumentMDistance(const char* flag, unsigned int index,
                                            MStatus* ReturnStatus) const {
    return flagValue<MDistance>(*this, flag, index, ReturnStatus);
}

MAngle MArgParser::flagArgumentMAngle(const char* flag, unsigned int index,
                                      MStatus* ReturnStatus) const {
    return flagValue<MAngle>(*this, flag, index, ReturnStatus);
}

MTime MArgParser::flagArgumentMTime(const char* flag, unsigned int index,
                                    MStatus* ReturnStatus) const {
    return flagValue<MTime>(*this, flag, index, ReturnStatus);
}

// Here i picks a use of the flag, not an argument. On success args is replaced, not extended, and
// keeps each argument's quoting; on failure it is unchanged.
MStatus MArgParser::getFlagArgumentList(const char* flag, unsigned int i, MArgList& args) const {
    const std::vector<ParsedArg>* use = flag ? parsed_->flagUse(flag, i) : nullptr;
    if (!use) return MS::kInvalidParameter;
    std::vector<host::mel::Word> words;
    for (const ParsedArg& arg : *use) words.push_back(host::mel::Word{arg.text, arg.quoted});
    args = host::argListFromWords(words);
    return MS::kSuccess;
}

MStatus MArgParser::getCommandArgument(unsigned int index, bool& result) const {
    return readCommandArgument(*parsed_, index, result, host::args::readBool);
}

MStatus MArgParser::getCommandArgument(unsigned int index, int& result) const {
    return readCommandArgument(*parsed_, index, result, host::args::readInt);
}

MStatus MArgParser::getCommandArgument(unsigned int index, double& result) const {
    return readCommandArgument(*parsed_, index, result, host::args::readDouble);
}

MStatus MArgParser::getCommandArgument(unsigned int index, MString& result) const {
    return readCommandArgument(*parsed_, index, result, readText);
}

// Numbers read as centimetres, radians or user-interface time units, as for flag arguments.
MStatus MArgParser::getCommandArgument(unsigned int index, MDistance& result) const {
    double value = 0.0;
    const MStatus status = getCommandArgument(index, value);
    if (status) result = MDistance(value);
    return status;
}

MStatus MArgParser::getCommandArgument(unsigned int index, MAngle& result) const {
    double value = 0.0;
    const MStatus status = getCommandArgument(index, value);
    if (status) result = MAngle(value);
    return status;
}

MStatus MArgParser::getCommandArgument(unsigned int index, MTime& result) const {
    double value = 0.0;
    const MStatus status = getCommandArgument(index, value);
    if (status) result = MTime(value);
    return status;
}

bool MArgParser::commandArgumentBool(unsigned int index, MStatus* ReturnStatus) const {
    return commandValue<bool>(*this, index, ReturnStatus);
}

int MArgParser::commandArgumentInt(unsigned int index, MStatus* ReturnStatus) const {
    return commandValue<int>(*this, index, ReturnStatus);
}

double MArgParser::commandArgumentDouble(unsigned int index, MStatus* ReturnStatus) const {
    return commandValue<double>(*this, index, ReturnStatus);
}

MString MArgParser::commandArgumentString(unsigned int index, MStatus* ReturnStatus) const {
    return commandValue<MString>(*this, index, ReturnStatus);
}

MDistance MArgParser::commandArgumentMDistance(unsigned int index, MStatus* ReturnStatus) const {
    return commandValue<MDistance>(*this, index, ReturnStatus);
}

MAngle MArgParser::commandArgumentMAngle(unsigned int index, MStatus* ReturnStatus) const {
    return commandValue<MAngle>(*this, index, ReturnStatus);
}

MTime MArgParser::commandArgumentMTime(unsigned int index, MStatus* ReturnStatus) const {
    return commandValue<MTime>(*this, index, ReturnStatus);
}

// Gives the objects in the order written, with any old content removed first.
MStatus MArgParser::getObjects(MStringArray& result) const {
    result.clear();
    for (const ParsedArg& object : parsed_->objects) result.append(MString(object.text.c_str()));
    return MS::kSuccess;
}

namespace host {

// Turns a parse failure into a mel::Error for built-in commands, so the problem is raised once
// instead of being reported as well.
MArgParser parseWords(const MSyntax& syntax, const std::vector<mel::Word>& words) {
    MStatus status;
    // Raised only around the constructor. A mismatch is caught inside parse, so the matching
    // decrement is still reached.
    ++quietParses;
    MArgParser parser(syntax, argListFromWords(words), &status);
    --quietParses;
    if (!status) throw mel::Error(parseError(parser));
    return parser;
}

std::string parseError(const MArgParser& parser) {
    return ArgParserAccess::parsed(parser).error;
}

// Hands out the raw text without conversion, so it works for a flag argument of any type. text is
// written only on success.
bool flagText(const MArgParser& parser, const char* flag, std::string& text, unsigned int index) {
    const ParsedArg* arg = flagArgument(ArgParserAccess::parsed(parser), flag, index);
    if (!arg) return false;
    text = arg->text;
    return true;
}

// values needs room for count numbers. It is filled as it goes: with count 3 and two arguments,
// the first two are already written when false is returned.
bool flagNumbers(const MArgParser& parser, const char* flag, double* values, unsigned int count) {
    for (unsigned int i = 0; i < count; ++i) {
        if (!parser.getFlagArgument(flag, i, values[i])) return false;
    }
    return true;
}

}  // namespace host
