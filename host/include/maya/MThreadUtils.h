// Helpers for threaded plug-ins: the host's current thread count and the cache line size.
#pragma once

#include <maya/MApiNamespace.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MThreadUtils {
public:
    // The number of threads the host currently runs its parallel work on (the threadCount
    // command's setting; all logical processors by default). At least 1.
    static int getNumThreads();
    // The processor's cache line size in bytes, for keeping data that different threads write
    // on separate lines.
    static int getCacheLineSize();
};

OPENMAYA_NAMESPACE_CLOSE
