// Per-vertex work spread over the host's own thread pool.
#pragma once

#include <functional>

namespace torvel {

// A user of the host's thread pool (MThreadPool) for as long as it lives. Work that is split
// over it must not call the host's function sets, which are not thread-safe, and must give
// the same result whichever thread does which part.
class ThreadPoolUse {
public:
    ThreadPoolUse();
    ~ThreadPoolUse();
    ThreadPoolUse(const ThreadPoolUse&) = delete;
    ThreadPoolUse& operator=(const ThreadPoolUse&) = delete;

    // Calls body(begin, end) over consecutive ranges that cover 0 .. count - 1 once each: as
    // tasks of the pool when there is more than one thread and more than `grain` items for
    // each of two ranges, else at once on the calling thread. Returns when all are done.
    void forEachRange(unsigned int count, unsigned int grain,
                      const std::function<void(unsigned int, unsigned int)>& body) const;

private:
    bool initialized_ = false;
};

}  // namespace torvel
