#pragma once

#include <cstdint>

namespace crater::bench {

// Heap allocations made so far by every thread of the benchmark program, counted by its own
// operator new.
std::uint64_t allocationCount();

// Counts the allocations of the measured frames. With CRATER_BENCH_ALLOC_TRACE=1 in the environment,
// each one also prints its call stack to stderr while a count is open, to find where they come from.
class FrameAllocations {
  public:
    void begin();
    void end();
    double total() const { return static_cast<double>(total_); }

  private:
    std::uint64_t before_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace crater::bench
