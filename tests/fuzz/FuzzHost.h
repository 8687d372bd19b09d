// What the fuzz targets share: a silent stand-in host that runs in a folder of its own, with
// the commands that reach outside the process (files, plug-ins, pictures) taken away.
#pragma once

namespace fuzzing {

// Once per process, from LLVMFuzzerInitialize: output silenced and the working directory
// moved to a new, empty folder under the system's temporary directory, so that nothing a
// script does lands elsewhere. Relative paths among the fuzzer's arguments (corpus folders,
// -artifact_prefix=, -dict=, -exact_artifact_path=) are made absolute first, so that they
// still name what the caller meant.
void prepareProcess(int* argc, char*** argv);

// A freshly started host whose script language cannot read or write files, load or unload
// plug-ins or leave the process: those commands are undefined, so a call of one is only
// recorded as a call of an unknown procedure.
void resetSandboxedHost();

}  // namespace fuzzing
