#include "bench/game/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};
thread_local bool t_inTrace = false;

bool traceWanted() {
    static const bool wanted = [] {
        const char* v = std::getenv("CRATER_BENCH_ALLOC_TRACE");
        return v && v[0] == '1';
    }();
    return wanted;
}

// backtrace_symbols_fd writes without allocating; addr2line turns its offsets into lines. Kept a
// call of its own, so the two frames skipped are this one and operator new, never the caller.
[[gnu::noinline]] void printStack() {
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kMark[] = "-- allocation\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, kMark, sizeof kMark - 1);
    backtrace_symbols_fd(frames + 2, n - 2, STDERR_FILENO);
    t_inTrace = false;
}

} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed) && !t_inTrace) printStack();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// GCC takes the replacement pair for a mismatch of new and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace crater::bench {

std::uint64_t allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void FrameAllocations::begin() {
    if (traceWanted()) {
        // The first call loads the unwinder, which allocates: done outside the count.
        void* warm[1];
        backtrace(warm, 1);
        g_tracing = true;
    }
    before_ = allocationCount();
}

void FrameAllocations::end() {
    total_ += allocationCount() - before_;
    g_tracing = false;
}

} // namespace crater::bench
