#include "Builtins.h"

#include "Scripts.h"
#include "host/Journal.h"

namespace host::mel {
namespace {

// Prints its words, one per line (an array given to print gives one word per element). One
// trailing newline is dropped, as every journal output entry is a line.
Value print(const Invocation& invocation) {
    if (invocation.words.empty()) return {};
    std::string text = invocation.words.front().text;
    for (size_t i = 1; i < invocation.words.size(); ++i) text += '\n' + invocation.words[i].text;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    report(JournalKind::Output, text);
    return {};
}

Value source(Registry& registry, const Invocation& invocation) {
    if (invocation.words.size() != 1) {
        throw Error("Wrong number of arguments on call to source.");
    }
    const std::string& name = invocation.words.front().text;
    std::string path = findScript(registry.scriptPath, name);
    if (path.empty()) throw Error("Cannot find file \"" + name + "\" for source statement.");
    runScriptFile(registry, path);
    return {};
}

// Runs its words, joined by spaces, as a script; its result is the last statement's.
Value eval(Registry& registry, const Invocation& invocation) {
    std::string text;
    for (const Word& word : invocation.words) text += (text.empty() ? "" : " ") + word.text;
    return evaluateText(registry, text);
}

}  // namespace

void defineBuiltins(Registry& registry) {
    registry.commands["print"] = Command{print, {}};
    registry.commands["source"] = Command{
        [&registry](const Invocation& invocation) { return source(registry, invocation); }, {}};
    registry.commands["eval"] = Command{
        [&registry](const Invocation& invocation) { return eval(registry, invocation); }, {}};
    defineStringProcedures(registry);
}

}  // namespace host::mel
