// The host's own pool of worker threads for plug-ins: a parallel region runs a function that
// creates tasks and then runs them to completion on the pool's threads and the calling thread.
// The pool is reference counted (init / release) and follows the host's thread count
// (MThreadUtils::getNumThreads, the threadCount command).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

// What a task function returns.
#if defined(_WIN32)
typedef unsigned int MThreadRetVal;
#else
typedef void* MThreadRetVal;
#endif

// A task: runs on one of the pool's threads with the data given to createTask.
typedef MThreadRetVal (*MThreadFunc)(void*);
// A parallel region's function: creates the region's tasks under `root` and runs them.
typedef void (*MThreadCallbackFunc)(void*, MThreadRootTask*);

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MThreadPool {
public:
    // Counts one more user of the pool; creates no thread yet. kSuccess.
    static MStatus init();
    // Runs func(data, root) on the calling thread with a new root for its tasks.
    // kFailure without a preceding init, or when called from inside a task.
    static MStatus newParallelRegion(MThreadCallbackFunc func, void* data);
    // Adds a task to the region of `root`. kInvalidParameter for a null function or root.
    static MStatus createTask(MThreadFunc func, void* data, MThreadRootTask* root);
    // Runs every task created under `root` to completion; returns when all are done.
    static MStatus executeAndJoin(MThreadRootTask* root);
    // Counts one user fewer; the last release ends the pool's threads.
    static void release();
    static const char* className();
};

OPENMAYA_NAMESPACE_CLOSE
