// Fuzz target: any text as a script, through the interpreter's public entry point, in a host
// whose script language cannot reach files, plug-ins or the process (see FuzzHost.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHost.h"
#include "host/Host.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::prepareProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::resetSandboxedHost();
    host::run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
