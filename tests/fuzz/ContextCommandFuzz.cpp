// Fuzz target: the brush context command's flags and values, sent through the host's command
// path to the plug-in as loaded by the host, with the brush as the current tool and a mesh in
// the scene for the flags that name one. The input is read as the words of one command line:
// letters, digits and . _ + - are kept and every other byte separates words, so no input can
// run a second statement.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHost.h"
#include "host/Host.h"

namespace {

std::string commandWords(const std::uint8_t* data, std::size_t size) {
    std::string words;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' ||
                          c == '+' || c == '-';
        words += kept ? c : ' ';
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::prepareProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::resetSandboxedHost();
    if (!host::loadPlugin(TORVEL_PLUGIN_PATH)) std::abort();
    host::run("polyPlane -n target; TORVELBrushContext; setToolTo TORVELBrushContext1");
    host::run("TORVELBrushContext " + commandWords(data, size));
    return 0;
}
