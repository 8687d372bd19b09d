// The host's thread count and the threadCount command that sets and queries it.
#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "host/Commands.h"
#include "host/Threads.h"

namespace host::threads {

void resetPool();

namespace {

int& count() {
    static int value = hardwareThreads();
    return value;
}

std::atomic<std::uint64_t>& refused() {
    static std::atomic<std::uint64_t> value{0};
    return value;
}

MSyntax threadCountSyntax() {
    MSyntax syntax;
    syntax.enableQuery();
    syntax.addFlag("-n", "-numberOfThreads", MSyntax::kLong);
    return syntax;
}

// threadCount -numberOfThreads N (0: one per logical processor); -query -numberOfThreads.
mel::Value threadCountCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(threadCountSyntax(), invocation.words);
    if (parser.isQuery()) return mel::Value(threadCount());
    if (!parser.isFlagSet("-numberOfThreads")) return {};
    int requested = 0;
    parser.getFlagArgument("-numberOfThreads", 0, requested);
    if (requested < 0) {
        throw mel::Error("Invalid number of threads: " + std::to_string(requested) +
                         ". Use 0 for one thread per logical processor.");
    }
    setThreadCount(requested);
    return {};
}

}  // namespace

int hardwareThreads() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int threadCount() {
    return count();
}

void setThreadCount(int value) {
    count() = value > 0 ? value : hardwareThreads();
}

bool refuseFromTask() {
    if (!insideTask()) return false;
    ++refused();
    return true;
}

std::uint64_t refusedTaskCalls() {
    return refused().load();
}

void resetThreads() {
    resetPool();
    setThreadCount(0);
    refused() = 0;
    mel::interpreter().define("threadCount", threadCountCommand);
}

}  // namespace host::threads
