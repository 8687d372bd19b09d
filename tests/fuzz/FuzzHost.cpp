#include "FuzzHost.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Interpreter.h"
#include "host/Journal.h"

namespace fuzzing {
namespace {

// Commands that touch files, plug-ins or the process, under every name the language may
// have for them; names that are not defined are skipped.
const char* const kOutsideCommands[] = {
    "file",  "source",     "loadPlugin", "unloadPlugin", "hostRender", "quit", "system",
    "exec",  "fopen",      "fwrite",     "fprint",       "fclose",     "popen", "sysFile",
    "chdir", "workspace",  "putenv",
};

const char* const kPathOptions[] = {"-artifact_prefix=", "-dict=", "-exact_artifact_path="};

std::string absolute(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).string();
}

// The argument with its path made absolute; options without a path stay as they are.
std::string withAbsolutePath(const std::string& argument) {
    if (argument.empty() || argument[0] != '-') return absolute(argument);
    for (const std::string option : kPathOptions) {
        if (argument.rfind(option, 0) == 0) {
            return option + absolute(argument.substr(option.size()));
        }
    }
    return argument;
}

void makePathsAbsolute(int argc, char** argv) {
    static std::vector<std::string> arguments;
    arguments.assign(argv, argv + argc);
    for (int i = 1; i < argc; ++i) {
        arguments[i] = withAbsolutePath(arguments[i]);
        argv[i] = arguments[i].data();
    }
}

}  // namespace

void prepareProcess(int* argc, char*** argv) {
    makePathsAbsolute(*argc, *argv);
    host::setOutputStream(nullptr);
    std::string folder = (std::filesystem::temp_directory_path() / "torvel-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    std::filesystem::current_path(folder);
    host::setScriptPath({});
    host::setPluginPath({});
}

void resetSandboxedHost() {
    host::resetHost();
    host::mel::Interpreter& interpreter = host::mel::interpreter();
    for (const char* name : kOutsideCommands) interpreter.undefine(name);
    interpreter.setUndefinedProcedures(host::mel::UndefinedProcedures::Record);
}

}  // namespace fuzzing
