// The stand-in's thread pool as the rest of the host and tests reach it: the thread count the
// threadCount command sets, whether the calling code runs inside a pool task, and the layer's
// reset.
#pragma once

#include <cstdint>

namespace host::threads {

// The number of logical processors (at least 1).
int hardwareThreads();

// The host's thread count: what MThreadUtils::getNumThreads returns and how many threads
// (the caller included) MThreadPool runs tasks on. 0 sets it to hardwareThreads().
int threadCount();
void setThreadCount(int count);

// True while the calling thread runs an MThreadPool task. The host's function sets are not
// thread-safe: the stand-in refuses their use from a task (see refuseFromTask).
bool insideTask();

// How many tasks MThreadPool::createTask accepted since the last reset.
std::uint64_t tasksCreated();

// Counts a host call that was refused because it came from a task, and tells whether the
// calling thread is inside a task (then the caller must fail the call).
bool refuseFromTask();
// How many calls were refused since the last reset.
std::uint64_t refusedTaskCalls();

// Back to a freshly started host: the thread count of the machine, no pool users, and the
// threadCount command defined.
void resetThreads();

}  // namespace host::threads
