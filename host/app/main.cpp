// torvel-host: runs script files, command text or standard input against the stand-in host with
// the TORVEL Brush plug-in loaded, printing host-style output; on a terminal, an interactive
// prompt. The exit status says whether any error was reported that no script caught.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Prompt.h"
#include "host/Host.h"
#include "host/Journal.h"

namespace {

constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;

// One thing to run, in command-line order.
struct Step {
    enum class Kind { File, Text, Input };
    Kind kind;
    std::string value;  // the file, or the text
};

struct Options {
    bool help = false;
    bool loadPlugin = true;
    std::string pluginPath = TORVEL_DEFAULT_PLUGIN;
    std::vector<std::string> scriptPath{TORVEL_DEFAULT_SCRIPT_DIR};
    std::vector<Step> steps;
};

void printUsage(std::ostream& out) {
    out << "usage: torvel-host [options] [script.mel | -c \"statements\" | -]...\n"
           "\n"
           "Runs MEL scripts against the stand-in host with the TORVEL Brush plug-in loaded, and\n"
           "prints what the host's script editor would: results (// Result: ... //), warnings\n"
           "and errors. Scripts run in the order given; each is read whole before any of it\n"
           "runs, and the first that fails ends the session.\n"
           "\n"
           "  script.mel          run a script file\n"
           "  -c \"statements\"     run the statements given\n"
           "  -                   read a script from standard input; on a terminal, an\n"
           "                      interactive prompt with line editing and history\n"
           "                      (without arguments: standard input when a script is piped\n"
           "                      in, the prompt on a terminal)\n"
           "  --no-plugin         start without the plug-in loaded\n"
           "  --plugin PATH       load this plug-in file instead of the build's\n"
           "  --script-path DIR   look for scripts (source, procedures) in DIR as well\n"
           "  -h, --help          print this help\n"
           "\n"
           "loadPlugin NAME looks in the folder of the plug-in loaded at the start, then in the\n"
           "folders of MAYA_PLUG_IN_PATH.\n"
           "Exit status: 0 when everything ran and no error was reported outside a catch; 1\n"
           "after an error (of a script, a command, or the tool during a mouse event); 2 for a\n"
           "wrong command line.\n";
}

// Reads the command line; false (after a message) when it is malformed.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--no-plugin") {
            options.loadPlugin = false;
        } else if (arg == "--plugin" && hasValue) {
            options.pluginPath = argv[++i];
        } else if (arg == "--script-path" && hasValue) {
            options.scriptPath.push_back(argv[++i]);
        } else if (arg == "-c" && hasValue) {
            options.steps.push_back({Step::Kind::Text, argv[++i]});
        } else if (arg == "-") {
            options.steps.push_back({Step::Kind::Input, ""});
        } else if (!arg.empty() && arg[0] != '-') {
            options.steps.push_back({Step::Kind::File, arg});
        } else {
            std::cerr << "torvel-host: unknown or incomplete option " << arg << "\n\n";
            printUsage(std::cerr);
            return false;
        }
    }
    return true;
}

// True when standard input is a pipe or a file, not a terminal or an empty device.
bool inputIsPiped() {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) return false;
    return S_ISFIFO(info.st_mode) || S_ISREG(info.st_mode) || S_ISSOCK(info.st_mode);
}

bool runText(const std::string& text, const std::string& file) {
    host::mel::RunOptions options;
    options.file = file;
    options.printResults = true;
    return host::mel::interpreter().run(text, options).ok;
}

bool runFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::cerr << "torvel-host: " << path << " is a directory, not a script file\n";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "torvel-host: cannot read " << path << "\n";
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return runText(content.str(), path);
}

bool runInput() {
    if (isatty(STDIN_FILENO)) {
        torvel_host::runPrompt();
        return true;
    }
    const std::string text{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    return runText(text, "");
}

bool runStep(const Step& step) {
    switch (step.kind) {
        case Step::Kind::File: return runFile(step.value);
        case Step::Kind::Text: return runText(step.value, "");
        case Step::Kind::Input: return runInput();
    }
    return false;
}

// The folder that "loadPlugin NAME" searches first: the one the plug-in is loaded from.
std::string pluginFolder(const std::string& pluginPath) {
    return std::filesystem::absolute(pluginPath).parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return kWrongCommandLine;
    if (options.help) {
        printUsage(std::cout);
        return 0;
    }
    if (options.steps.empty()) {
        if (!inputIsPiped() && !isatty(STDIN_FILENO)) {
            printUsage(std::cerr);
            return kWrongCommandLine;
        }
        if (isatty(STDIN_FILENO)) printUsage(std::cout);
        options.steps.push_back({Step::Kind::Input, ""});
    }
    host::setScriptPath(options.scriptPath);
    host::setPluginPath({pluginFolder(options.pluginPath)});
    host::resetHost();
    bool ok = !options.loadPlugin || host::loadPlugin(options.pluginPath);
    for (const Step& step : options.steps) ok = ok && runStep(step);
    host::resetHost();
    const std::size_t uncaught =
        host::errorReportCount() - host::mel::interpreter().caughtErrorCount();
    return ok && uncaught == 0 ? 0 : kFailed;
}
