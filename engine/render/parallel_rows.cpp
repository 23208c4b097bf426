/*
 * Hands out rows one at a time from a shared counter, so threads that draw cheap rows take more of
 * them.
 */
#include "engine/render/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

void parallelRows(int rows, const std::function<void(int)>& rowFunction) {
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(rows / 8, 1));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int y = next++; y < rows; y = next++)
            rowFunction(y);
    };
    // Joined on destruction, before next and work go away.
    std::vector<std::jthread> threads;
    for (int i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
}

} // namespace engine
