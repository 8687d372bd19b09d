#include "TORVELBrushParallel.h"

#include <maya/MThreadPool.h>
#include <maya/MThreadUtils.h>

#include <algorithm>
#include <vector>

namespace torvel {
namespace {

struct Range {
    const std::function<void(unsigned int, unsigned int)>* body;
    unsigned int begin;
    unsigned int end;
};

MThreadRetVal runRange(void* data) {
    const Range& range = *static_cast<const Range*>(data);
    (*range.body)(range.begin, range.end);
    return MThreadRetVal();
}

void runRegion(void* data, MThreadRootTask* root) {
    std::vector<Range>& ranges = *static_cast<std::vector<Range>*>(data);
    for (Range& range : ranges) MThreadPool::createTask(runRange, &range, root);
    MThreadPool::executeAndJoin(root);
}

}  // namespace

ThreadPoolUse::ThreadPoolUse() : initialized_(MThreadPool::init() == MS::kSuccess) {}

ThreadPoolUse::~ThreadPoolUse() {
    if (initialized_) MThreadPool::release();
}

void ThreadPoolUse::forEachRange(
    unsigned int count, unsigned int grain,
    const std::function<void(unsigned int, unsigned int)>& body) const {
    const unsigned int threads = static_cast<unsigned int>(std::max(1, MThreadUtils::getNumThreads()));
    const unsigned int step = std::max(grain, 1u);
    if (!initialized_ || threads < 2 || count < 2 * step) {
        body(0, count);
        return;
    }
    // A few ranges per thread, so that a thread slowed by other work delays little.
    const unsigned int rangeCount = std::min(count / step, 4 * threads);
    std::vector<Range> ranges;
    ranges.reserve(rangeCount);
    for (unsigned int r = 0; r < rangeCount; ++r) {
        const unsigned int begin = static_cast<unsigned int>(
            static_cast<unsigned long long>(count) * r / rangeCount);
        const unsigned int end = static_cast<unsigned int>(
            static_cast<unsigned long long>(count) * (r + 1) / rangeCount);
        ranges.push_back(Range{&body, begin, end});
    }
    if (MThreadPool::newParallelRegion(runRegion, &ranges) != MS::kSuccess) body(0, count);
}

}  // namespace torvel
