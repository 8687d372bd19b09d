#include "Prompt.h"

#include <editline/readline.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "host/Host.h"

namespace torvel_host {
namespace {

constexpr int kHistoryLength = 1000;

std::string historyFile() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.torvel_host_history" : std::string();
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// One line from the terminal, edited there; false at the end of input.
bool readLine(const char* prompt, std::string& line) {
    char* text = readline(prompt);
    if (!text) return false;
    line = text;
    std::free(text);
    return true;
}

}  // namespace

void runPrompt() {
    const std::string history = historyFile();
    stifle_history(kHistoryLength);
    if (!history.empty()) read_history(history.c_str());
    std::cout << "TORVEL Brush stand-in host. Type MEL statements; each runs once it is complete.\n"
                 "Ctrl-D quits.\n";
    std::string statements;
    std::string line;
    while (readLine(statements.empty() ? "mel> " : "...> ", line)) {
        if (!isBlank(line)) add_history(line.c_str());
        statements += line + "\n";
        if (isBlank(statements)) {
            statements.clear();
            continue;
        }
        if (host::mel::interpreter().isIncomplete(statements)) continue;
        host::run(statements, true);
        statements.clear();
    }
    // What was left open is run too, so that its error is reported.
    if (!isBlank(statements)) host::run(statements, true);
    std::cout << "\n";
    if (!history.empty()) write_history(history.c_str());
}

}  // namespace torvel_host
