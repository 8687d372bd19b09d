// Option variables: named values that the host keeps between sessions, reached through
// MGlobal and the optionVar command.
#include "OptionVars.h"

#include <maya/MGlobal.h>
#include <maya/MStringArray.h>

#include <map>

#include "ArgumentText.h"
#include "host/Commands.h"
#include "host/Journal.h"

namespace host {
namespace {

std::map<std::string, mel::Value>& store() {
    static std::map<std::string, mel::Value> variables;
    return variables;
}

void write(const std::string& name, mel::Value value) {
    record(JournalKind::OptionVar, name + " = " + value.text());
    store()[name] = std::move(value);
}

const mel::Value* find(const std::string& name) {
    auto found = store().find(name);
    return found == store().end() ? nullptr : &found->second;
}

template <class T>
void appendTo(const std::string& name, T element) {
    const mel::Value* current = find(name);
    std::vector<T> values;
    if (current) {
        if constexpr (std::is_same_v<T, std::string>) {
            values = current->elements();
        } else if constexpr (std::is_same_v<T, int>) {
            values = current->asIntArray();
        } else {
            values = current->asDoubleArray();
        }
    }
    values.push_back(element);
    write(name, mel::Value(values));
}

MSyntax optionVarSyntax() {
    MSyntax syntax;
    syntax.addFlag("-iv", "-intValue", MSyntax::kString, MSyntax::kLong);
    syntax.addFlag("-fv", "-floatValue", MSyntax::kString, MSyntax::kDouble);
    syntax.addFlag("-sv", "-stringValue", MSyntax::kString, MSyntax::kString);
    syntax.addFlag("-iva", "-intValueAppend", MSyntax::kString, MSyntax::kLong);
    syntax.addFlag("-fva", "-floatValueAppend", MSyntax::kString, MSyntax::kDouble);
    syntax.addFlag("-sva", "-stringValueAppend", MSyntax::kString, MSyntax::kString);
    syntax.addFlag("-rm", "-remove", MSyntax::kString);
    syntax.addFlag("-ex", "-exists", MSyntax::kString);
    syntax.addFlag("-l", "-list");
    for (const char* flag : {"-iv", "-fv", "-sv", "-iva", "-fva", "-sva", "-rm"}) {
        syntax.makeFlagMultiUse(flag);
    }
    syntax.enableQuery();
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    return syntax;
}

// The parser has checked the value words against their types, so these reads succeed.
int intArgument(const std::string& text) {
    int value = 0;
    args::readInt(text, value);
    return value;
}

double doubleArgument(const std::string& text) {
    double value = 0.0;
    args::readDouble(text, value);
    return value;
}

// Applies every setting flag of the command line, in order of appearance.
void applyWrites(const ParsedArgs& parsed) {
    for (const auto& [flag, args] : parsed.uses) {
        if (args.size() != 2) continue;
        const std::string& name = args[0].text;
        const std::string& text = args[1].text;
        if (flag == "-iv") write(name, mel::Value(intArgument(text)));
        if (flag == "-fv") write(name, mel::Value(doubleArgument(text)));
        if (flag == "-sv") write(name, mel::Value(text));
        if (flag == "-iva") appendTo(name, intArgument(text));
        if (flag == "-fva") appendTo(name, doubleArgument(text));
        if (flag == "-sva") appendTo(name, text);
    }
    for (const auto& [flag, args] : parsed.uses) {
        if (flag == "-rm" && !args.empty()) store().erase(args[0].text);
    }
}

std::vector<std::string> names() {
    std::vector<std::string> result;
    for (const auto& entry : store()) result.push_back(entry.first);
    return result;
}

mel::Value optionVarCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(optionVarSyntax(), invocation.words);
    const ParsedArgs& parsed = ArgParserAccess::parsed(parser);
    if (parsed.query) {
        if (parsed.objects.empty()) throw mel::Error("optionVar -query needs a variable name");
        const mel::Value* value = find(parsed.objects[0].text);
        return value ? *value : mel::Value(0);
    }
    std::string name;
    if (flagText(parser, "-exists", name)) return mel::Value(find(name) ? 1 : 0);
    if (parser.isFlagSet("-list")) return mel::Value(names());
    applyWrites(parsed);
    return {};
}

}  // namespace

void resetOptionVars() {
    store().clear();
}

void defineOptionVarCommand() {
    mel::interpreter().define("optionVar", optionVarCommand);
}

}  // namespace host

int MGlobal::optionVarIntValue(const MString& name, bool* exists) {
    const host::mel::Value* value = host::find(name.asChar());
    if (exists) *exists = value != nullptr;
    return value ? value->asInt() : 0;
}

double MGlobal::optionVarDoubleValue(const MString& name, bool* exists) {
    const host::mel::Value* value = host::find(name.asChar());
    if (exists) *exists = value != nullptr;
    return value ? value->asDouble() : 0.0;
}

MString MGlobal::optionVarStringValue(const MString& name, bool* exists) {
    const host::mel::Value* value = host::find(name.asChar());
    if (exists) *exists = value != nullptr;
    return value ? MString(value->text().c_str()) : MString();
}

bool MGlobal::setOptionVarValue(const MString& name, int value) {
    host::write(name.asChar(), host::mel::Value(value));
    return true;
}

bool MGlobal::setOptionVarValue(const MString& name, double value) {
    host::write(name.asChar(), host::mel::Value(value));
    return true;
}

bool MGlobal::setOptionVarValue(const MString& name, MString value) {
    host::write(name.asChar(), host::mel::Value(std::string(value.asChar())));
    return true;
}

bool MGlobal::getOptionVarValue(const MString& name, int& value) {
    bool exists = false;
    const int found = optionVarIntValue(name, &exists);
    if (exists) value = found;
    return exists;
}

bool MGlobal::getOptionVarValue(const MString& name, double& value) {
    bool exists = false;
    const double found = optionVarDoubleValue(name, &exists);
    if (exists) value = found;
    return exists;
}

bool MGlobal::getOptionVarValue(const MString& name, MString& value) {
    bool exists = false;
    const MString found = optionVarStringValue(name, &exists);
    if (exists) value = found;
    return exists;
}

void MGlobal::removeOptionVar(const MString& name) {
    host::store().erase(name.asChar());
}

bool MGlobal::optionVarExists(const MString& name) {
    return host::find(name.asChar()) != nullptr;
}
