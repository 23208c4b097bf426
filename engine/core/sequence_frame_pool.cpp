#include "engine/core/sequence_frame_pool.h"

#include "engine/core/memory_poison.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kSizes = SequenceFramePool::kLargest / SequenceFramePool::kStep;

struct FrameDelete {
    std::size_t bytes;
    void operator()(void* frame) const noexcept {
        unpoisonMemory(frame, bytes);
        ::operator delete(frame);
    }
};
using KeptFrame = std::unique_ptr<void, FrameDelete>;

// Read after the thread's pool has gone (a world destroyed by a later exit handler): frames then
// go straight back to the heap. A plain bool has no destructor, so it outlives the pool.
thread_local bool t_closed = false;

struct KeptFrames {
    std::array<std::vector<KeptFrame>, kSizes> bySize;
    ~KeptFrames() { t_closed = true; }
};
thread_local KeptFrames t_kept;

// The index of the frame size a request rounds up to, or kSizes when it is not kept.
std::size_t sizeIndex(std::size_t size) {
    if (size == 0) return 0;
    return (size - 1) / SequenceFramePool::kStep;
}

std::size_t blockBytes(std::size_t index) {
    return (index + 1) * SequenceFramePool::kStep;
}

} // namespace

void* SequenceFramePool::allocate(std::size_t size) {
    const std::size_t index = sizeIndex(size);
    if (index >= kSizes || t_closed) return ::operator new(size);
    std::vector<KeptFrame>& kept = t_kept.bySize[index];
    if (kept.empty()) return ::operator new(blockBytes(index));
    void* frame = kept.back().release();
    kept.pop_back();
    unpoisonMemory(frame, blockBytes(index));
    return frame;
}

void SequenceFramePool::release(void* frame, std::size_t size) noexcept {
    const std::size_t index = sizeIndex(size);
    if (!frame) return;
    if (index >= kSizes || t_closed) {
        ::operator delete(frame);
        return;
    }
    std::vector<KeptFrame>& kept = t_kept.bySize[index];
    if (kept.size() >= kKeptPerSize) {
        ::operator delete(frame);
        return;
    }
    // Room for every frame this size may keep, taken once, so keeping one never allocates.
    if (kept.capacity() < kKeptPerSize) kept.reserve(kKeptPerSize);
    const std::size_t bytes = blockBytes(index);
    kept.emplace_back(frame, FrameDelete{bytes});
    poisonMemory(frame, bytes);
}

std::size_t SequenceFramePool::keptCount() {
    if (t_closed) return 0;
    std::size_t count = 0;
    for (const auto& kept : t_kept.bySize)
        count += kept.size();
    return count;
}

} // namespace engine
