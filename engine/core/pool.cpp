#include "engine/core/pool.h"

#include "engine/core/memory_poison.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {
constexpr std::size_t kChunkAlign = 64;
constexpr std::size_t kMaxChunk = 64 * 1024;
constexpr std::size_t kFirstChunkBlocks = 8;
constexpr std::size_t kMaxTypedBlock = 4096;
// List sizes grow by doubling; the steps between keep a list's waste under a third.
constexpr std::array<std::size_t, 14> kSizeClasses{16,  32,  48,  64,  96,   128,  192,
                                                   256, 384, 512, 768, 1024, 1536, 2048};

struct ChunkFree {
    void operator()(std::byte* p) const noexcept { ::operator delete (p, std::align_val_t{kChunkAlign}); }
};

std::size_t roundUp(std::size_t n, std::size_t step) {
    return (n + step - 1) / step * step;
}

void* linkOf(void* block) {
    unpoisonMemory(block, sizeof(void*));
    void* next = *static_cast<void**>(block);
    poisonMemory(block, sizeof(void*));
    return next;
}
} // namespace

class Pool::State {
  public:
    struct Chunk {
        std::unique_ptr<std::byte[], ChunkFree> memory;
        std::size_t bytes = 0;
        std::size_t freeBlocks = 0; // counted by trim
    };
    struct Lane {
        std::size_t block = 0;      // bytes per block; 0 until the lane's first block
        void* freed = nullptr;      // freed blocks, each holding the next
        std::byte* fresh = nullptr; // the current chunk's blocks never handed out
        std::byte* end = nullptr;
        std::vector<Chunk> chunks; // in the order their blocks are handed out
        std::size_t opened = 0;    // chunks handed out from so far; the rest are untouched
        std::size_t live = 0;
        std::size_t nextBlocks = kFirstChunkBlocks;
    };

    // The size classes first, then one lane per type.
    std::vector<Lane> lanes = std::vector<Lane>(kSizeClasses.size());
    std::size_t live = 0;  // blocks in use, from the lanes or operator new
    bool orphaned = false; // the pool has gone: the last block to go frees this

    // A Ref copied to another thread may drop the last hold on a block there. Such a block waits in
    // a locked list for the main thread, which gives it back at its next allocation; once the pool
    // has gone, every block is given back under the lock.
    struct Remote {
        void* p;
        std::size_t lane, bytes, align;
    };
    const std::thread::id owner = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<Remote> remote;
    std::atomic<bool> remotePending{false};

    State() {
        for (std::size_t i = 0; i < kSizeClasses.size(); ++i)
            lanes[i].block = kSizeClasses[i];
    }

    static void open(Lane& lane) {
        if (lane.opened == lane.chunks.size()) {
            std::size_t bytes = lane.nextBlocks * lane.block;
            auto* memory = static_cast<std::byte*>(::operator new (bytes, std::align_val_t{kChunkAlign}));
            poisonMemory(memory, bytes);
            lane.chunks.push_back({std::unique_ptr<std::byte[], ChunkFree>(memory), bytes});
            if (2 * bytes <= kMaxChunk) lane.nextBlocks *= 2;
        }
        Chunk& chunk = lane.chunks[lane.opened++];
        lane.fresh = chunk.memory.get();
        lane.end = lane.fresh + chunk.bytes;
    }

    static void* take(Lane& lane) {
        void* p = lane.freed;
        if (p) {
            lane.freed = linkOf(p);
        } else {
            if (lane.fresh == lane.end) open(lane);
            p = std::exchange(lane.fresh, lane.fresh + lane.block);
        }
        unpoisonMemory(p, lane.block);
        ++lane.live;
        return p;
    }

    // A lane with no block in use starts again at its first chunk, so the blocks made next are
    // laid out in order rather than in the order the last ones were freed.
    static void give(Lane& lane, void* p) {
        poisonMemory(p, lane.block);
        if (--lane.live == 0) {
            lane.freed = nullptr;
            lane.fresh = lane.end = nullptr;
            lane.opened = 0;
            return;
        }
        unpoisonMemory(p, sizeof(void*));
        *static_cast<void**>(p) = lane.freed;
        poisonMemory(p, sizeof(void*));
        lane.freed = p;
    }

    // The lane a block of this kind comes from, or none (operator new's).
    Lane* laneFor(std::size_t typeLane, std::size_t bytes, std::size_t align) {
        if (align > kChunkAlign) return nullptr;
        if (typeLane == kBySize) {
            if (align > 16) return nullptr;
            auto at = std::lower_bound(kSizeClasses.begin(), kSizeClasses.end(), bytes);
            if (at == kSizeClasses.end()) return nullptr;
            return &lanes[static_cast<std::size_t>(at - kSizeClasses.begin())];
        }
        if (bytes > kMaxTypedBlock) return nullptr;
        std::size_t index = kSizeClasses.size() + typeLane - 1;
        if (index >= lanes.size()) lanes.resize(index + 1);
        Lane& lane = lanes[index];
        // Blocks of a line or more start on a line: what a loop reads first of each shares one.
        if (lane.block == 0)
            lane.block =
                roundUp(bytes, bytes >= kChunkAlign ? kChunkAlign : std::max<std::size_t>(16, align));
        return &lane;
    }

    void trim();

    void release(void* p, std::size_t lane, std::size_t bytes, std::size_t align) noexcept {
        if (Lane* to = laneFor(lane, bytes, align))
            give(*to, p);
        else
            ::operator delete (p, std::align_val_t{align});
        --live;
    }

    // With the lock held.
    void drainRemote() noexcept {
        for (const Remote& r : remote)
            release(r.p, r.lane, r.bytes, r.align);
        remote.clear();
        remotePending.store(false, std::memory_order_relaxed);
    }

    void drainRemoteIfAny() {
        if (!remotePending.load(std::memory_order_relaxed)) return;
        std::lock_guard lock(mutex);
        drainRemote();
    }

    void releaseLocked(void* p, std::size_t lane, std::size_t bytes, std::size_t align) noexcept {
        std::unique_lock lock(mutex);
        if (!orphaned) {
            remote.push_back({p, lane, bytes, align});
            remotePending.store(true, std::memory_order_relaxed);
            return;
        }
        release(p, lane, bytes, align);
        bool last = live == 0;
        lock.unlock();
        if (last) delete this;
    }
};

void Pool::State::trim() {
    for (Lane& lane : lanes) {
        if (lane.chunks.empty()) continue;
        std::vector<std::size_t> byAddress(lane.chunks.size());
        for (std::size_t i = 0; i < byAddress.size(); ++i)
            byAddress[i] = i;
        auto start = [&lane](std::size_t i) { return lane.chunks[i].memory.get(); };
        std::sort(byAddress.begin(), byAddress.end(),
                  [&](std::size_t a, std::size_t b) { return start(a) < start(b); });
        auto chunkOf = [&](const void* p) -> Chunk& {
            auto at = std::upper_bound(byAddress.begin(), byAddress.end(), static_cast<const std::byte*>(p),
                                       [&](const std::byte* q, std::size_t i) { return q < start(i); });
            return lane.chunks[*(at - 1)];
        };
        // Chunks never opened are all free; the current one is free beyond its fresh blocks.
        for (std::size_t i = 0; i < lane.chunks.size(); ++i)
            lane.chunks[i].freeBlocks = i < lane.opened ? 0 : lane.chunks[i].bytes / lane.block;
        for (void* p = lane.freed; p; p = linkOf(p))
            chunkOf(p).freeBlocks++;
        if (lane.fresh != lane.end)
            chunkOf(lane.fresh).freeBlocks += static_cast<std::size_t>(lane.end - lane.fresh) / lane.block;
        auto empty = [&lane](const Chunk& chunk) { return chunk.freeBlocks * lane.block == chunk.bytes; };
        // The free list keeps its order, less the blocks of the chunks that go.
        void** link = &lane.freed;
        for (void* p = lane.freed; p; p = linkOf(p)) {
            if (empty(chunkOf(p))) continue;
            unpoisonMemory(link, sizeof(void*));
            *link = p;
            if (link != &lane.freed) poisonMemory(link, sizeof(void*));
            link = static_cast<void**>(p);
        }
        unpoisonMemory(link, sizeof(void*));
        *link = nullptr;
        if (link != &lane.freed) poisonMemory(link, sizeof(void*));
        if (lane.fresh != lane.end && empty(chunkOf(lane.fresh))) lane.fresh = lane.end = nullptr;
        std::size_t opened = 0;
        for (std::size_t i = 0; i < lane.opened; ++i)
            opened += empty(lane.chunks[i]) ? 0 : 1;
        lane.opened = opened;
        std::erase_if(lane.chunks, empty);
    }
}

Pool::Pool() : state_(std::make_unique<State>()) {}

Pool::~Pool() {
    std::unique_lock lock(state_->mutex);
    state_->drainRemote();
    if (state_->live == 0) return;
    state_->orphaned = true;
    lock.unlock();
    state_.release(); // owned by its blocks now
}

std::size_t Pool::nextLane() {
    static std::size_t next = 1; // 0 is kBySize
    return next++;
}

void* Pool::allocate(State& state, std::size_t lane, std::size_t bytes, std::size_t align) {
    state.drainRemoteIfAny();
    State::Lane* from = state.laneFor(lane, bytes, align);
    void* p = from ? State::take(*from) : ::operator new (bytes, std::align_val_t{align});
    ++state.live;
    return p;
}

void Pool::deallocate(State& state, void* p, std::size_t lane, std::size_t bytes,
                      std::size_t align) noexcept {
    if (std::this_thread::get_id() != state.owner || state.orphaned)
        return state.releaseLocked(p, lane, bytes, align);
    state.release(p, lane, bytes, align);
}

void Pool::trim() {
    state_->drainRemoteIfAny();
    state_->trim();
}

std::size_t Pool::chunkBytes() const {
    std::size_t bytes = 0;
    for (const auto& lane : state_->lanes)
        for (const auto& chunk : lane.chunks)
            bytes += chunk.bytes;
    return bytes;
}

} // namespace engine
