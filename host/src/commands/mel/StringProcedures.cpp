// The string procedures tool scripts use, as the host's script library defines them.
#include <algorithm>
#include <cctype>
#include <regex>

#include "Builtins.h"

namespace host::mel {
namespace {

const std::string& argument(const Invocation& invocation, size_t index, size_t count) {
    if (invocation.words.size() != count) {
        throw Error("Wrong number of arguments on call to " + invocation.name + ".");
    }
    return invocation.words[index].text;
}

std::regex pattern(const std::string& text) {
    return std::regex(text, std::regex::extended);
}

// substitute(regex, text, replacement): the first match replaced.
Value substitute(const Invocation& invocation) {
    const std::string& text = argument(invocation, 1, 3);
    std::smatch found;
    if (!std::regex_search(text, found, pattern(argument(invocation, 0, 3)))) return text;
    return found.prefix().str() + invocation.words[2].text + found.suffix().str();
}

// match(regex, text): the first matching part, "" for none.
Value match(const Invocation& invocation) {
    const std::string& text = argument(invocation, 1, 2);
    std::smatch found;
    if (!std::regex_search(text, found, pattern(argument(invocation, 0, 2)))) return "";
    return found.str();
}

Value gmatch(const Invocation& invocation) {
    return globMatches(argument(invocation, 1, 2), argument(invocation, 0, 2)) ? 1 : 0;
}

Value startsWith(const Invocation& invocation) {
    const std::string& text = argument(invocation, 0, 2);
    const std::string& start = invocation.words[1].text;
    return text.compare(0, start.size(), start) == 0 ? 1 : 0;
}

Value endsWith(const Invocation& invocation) {
    const std::string& text = argument(invocation, 0, 2);
    const std::string& end = invocation.words[1].text;
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0
               ? 1
               : 0;
}

Value changeCase(const Invocation& invocation, int (*change)(int)) {
    std::string text = argument(invocation, 0, 1);
    for (char& c : text) c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

// The text without the white space at either end.
Value strip(const Invocation& invocation) {
    const std::string& text = argument(invocation, 0, 1);
    const char* blanks = " \t\n\r\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// substring(text, first, last): characters first to last, counted from 1, both included.
Value substring(const Invocation& invocation) {
    const std::string& text = argument(invocation, 0, 3);
    int first = std::max(1, Value(invocation.words[1].text).asInt());
    int last = std::min(static_cast<int>(text.size()), Value(invocation.words[2].text).asInt());
    if (last < first) return "";
    return text.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

// stringArrayContains(item, array): the array's elements are the words after the item.
Value stringArrayContains(const Invocation& invocation) {
    if (invocation.words.empty()) {
        throw Error("Wrong number of arguments on call to stringArrayContains.");
    }
    const std::string& item = invocation.words.front().text;
    auto found = std::find_if(invocation.words.begin() + 1, invocation.words.end(),
                              [&](const Word& word) { return word.text == item; });
    return found != invocation.words.end() ? 1 : 0;
}

// Glob matching from pattern position p and text position t.
bool globFrom(const std::string& pattern, size_t p, const std::string& text, size_t t) {
    while (p < pattern.size()) {
        char c = pattern[p];
        if (c == '*') {
            for (size_t rest = t; rest <= text.size(); ++rest) {
                if (globFrom(pattern, p + 1, text, rest)) return true;
            }
            return false;
        }
        if (t >= text.size()) return false;
        if (c == '[') {
            size_t close = pattern.find(']', p + 1);
            if (close == std::string::npos) return false;
            bool matched = false;
            for (size_t i = p + 1; i < close; ++i) {
                bool range = i + 2 < close && pattern[i + 1] == '-';
                if (range ? (text[t] >= pattern[i] && text[t] <= pattern[i + 2])
                          : text[t] == pattern[i]) {
                    matched = true;
                }
                if (range) i += 2;
            }
            if (!matched) return false;
            p = close + 1;
        } else {
            if (c != '?' && c != text[t]) return false;
            ++p;
        }
        ++t;
    }
    return t == text.size();
}

}  // namespace

bool globMatches(const std::string& pattern, const std::string& text) {
    // Runs of '*' match as one, which keeps the backtracking polynomial.
    std::string collapsed;
    for (char c : pattern) {
        if (c == '*' && !collapsed.empty() && collapsed.back() == '*') continue;
        collapsed += c;
    }
    return globFrom(collapsed, 0, text, 0);
}

void defineStringProcedures(Registry& registry) {
    registry.commands["substitute"] = Command{substitute, {}};
    registry.commands["match"] = Command{match, {}};
    registry.commands["gmatch"] = Command{gmatch, {}};
    registry.commands["startsWith"] = Command{startsWith, {}};
    registry.commands["endsWith"] = Command{endsWith, {}};
    registry.commands["toupper"] = Command{
        [](const Invocation& invocation) { return changeCase(invocation, ::toupper); }, {}};
    registry.commands["tolower"] = Command{
        [](const Invocation& invocation) { return changeCase(invocation, ::tolower); }, {}};
    registry.commands["strip"] = Command{strip, {}};
    registry.commands["substring"] = Command{substring, {}};
    registry.commands["stringArrayContains"] = Command{stringArrayContains, {}};
}

}  // namespace host::mel
