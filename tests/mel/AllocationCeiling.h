// A ceiling on the size of any one allocation in this test program, so that a test can make the
// interpreter run out of memory without using the machine's up. The program's operator new
// throws std::bad_alloc for a request above the ceiling, as it does when the memory is gone.
#pragma once

#include <cstddef>

namespace host::mel {

// Sets the ceiling for as long as it lives.
class AllocationCeiling {
public:
    explicit AllocationCeiling(std::size_t bytes);
    ~AllocationCeiling();
    AllocationCeiling(const AllocationCeiling&) = delete;
    AllocationCeiling& operator=(const AllocationCeiling&) = delete;

private:
    std::size_t previous_;
};

}  // namespace host::mel
