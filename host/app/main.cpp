// torvel-host: runs script files or command text against the stand-in host with the TORVEL
// Brush plug-in loaded, printing host-style output. Exits 0 only when everything ran without
// an error.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Host.h"

namespace {

struct Options {
    bool loadPlugin = true;
    std::string pluginPath = TORVEL_DEFAULT_PLUGIN;
    std::vector<std::string> scriptPath{TORVEL_DEFAULT_SCRIPT_DIR};
    std::vector<std::string> commands;  // -c texts, in order
    std::vector<std::string> files;     // script files, in order
};

void printUsage() {
    std::cout << "usage: torvel-host [--no-plugin] [--plugin PATH] [--script-path DIR]...\n"
                 "                   [-c \"commands\"]... [script.mel]...\n"
                 "Runs the scripts (then the -c texts) against the stand-in host with the\n"
                 "TORVEL Brush plug-in loaded. Exits 0 when every statement ran without error.\n";
}

// Reads the command line; false (after a message) when it is malformed.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-plugin") {
            options.loadPlugin = false;
        } else if (arg == "--plugin" && hasValue) {
            options.pluginPath = argv[++i];
        } else if (arg == "--script-path" && hasValue) {
            options.scriptPath.push_back(argv[++i]);
        } else if (arg == "-c" && hasValue) {
            options.commands.push_back(argv[++i]);
        } else if (arg == "-h" || arg == "--help") {
            printUsage();
            std::exit(0);
        } else if (!arg.empty() && arg[0] != '-') {
            options.files.push_back(arg);
        } else {
            std::cerr << "torvel-host: unknown or incomplete option " << arg << "\n";
            printUsage();
            return false;
        }
    }
    return true;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

bool runFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::cerr << "torvel-host: " << path << " is a directory, not a script file\n";
        return false;
    }
    std::string text;
    if (!readFile(path, text)) {
        std::cerr << "torvel-host: cannot read " << path << "\n";
        return false;
    }
    host::mel::RunOptions options;
    options.file = path;
    options.printResults = true;
    return host::mel::interpreter().run(text, options).ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    host::setScriptPath(options.scriptPath);
    host::resetHost();
    bool ok = !options.loadPlugin || host::loadPlugin(options.pluginPath);
    for (const std::string& file : options.files) ok = ok && runFile(file);
    for (const std::string& text : options.commands) ok = ok && host::run(text, true).ok;
    host::resetHost();
    return ok ? 0 : 1;
}
