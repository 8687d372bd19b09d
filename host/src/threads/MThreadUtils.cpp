#include <maya/MThreadUtils.h>

#include "host/Threads.h"

int MThreadUtils::getNumThreads() {
    return host::threads::threadCount();
}

int MThreadUtils::getCacheLineSize() {
    return 64;
}
