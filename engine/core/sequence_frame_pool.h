#pragma once

#include <cstddef>

namespace engine {

// Keeps the coroutine frames of ended sequences for the next sequence of a like size, so the
// sequences a game starts every second or every press allocate nothing once the first has run. Each
// thread keeps its own frames (sequences run on the thread of their world); frames over kLargest
// bytes come from the heap and go back to it.
class SequenceFramePool {
  public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kKeptPerSize = 64;

    static void* allocate(std::size_t size);
    static void release(void* frame, std::size_t size) noexcept;
    // Frames this thread keeps for reuse.
    static std::size_t keptCount();
};

} // namespace engine
