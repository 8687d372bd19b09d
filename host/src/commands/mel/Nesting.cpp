#include "Nesting.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>

namespace host::mel {
namespace {

// Stack kept free below the deepest level, for what a level's command may still need (a
// plug-in's event handler, the host's own calls).
constexpr std::size_t kStackReserve = 512 * 1024;

// The lowest frame address at which a new level may start on this thread (the stack grows
// down); 0 when the thread's stack cannot be found.
std::uintptr_t lowestLevelAddress() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* bottom = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &bottom, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!known) return 0;
    return reinterpret_cast<std::uintptr_t>(bottom) + std::min(kStackReserve, size / 4);
}

// True when the calling frame is closer to the end of the thread's stack than the reserve.
// The frame address is the machine's, also where sanitizers move local variables elsewhere.
bool stackNearlyUsedUp() {
    thread_local const std::uintptr_t lowest = lowestLevelAddress();
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < lowest;
}

}  // namespace

std::string Level::exceeded() const {
    if (depth_ > kMaxNesting) {
        return "Nesting too deep: more than " + std::to_string(kMaxNesting) +
               " nested levels of blocks, parentheses, expressions and calls.";
    }
    if (stackNearlyUsedUp()) return "Nesting too deep: the host's stack is nearly used up.";
    return {};
}

}  // namespace host::mel
