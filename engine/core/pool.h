#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace engine {

// Memory for a world's objects, components and their lists, carved from chunks the pool owns.
// Each type has a lane of its own, and lists a lane per size class: a lane hands out the blocks of
// its newest chunk in address order and reuses freed ones first, so freeing costs the same at any
// count and blocks made together lie together. The world owns its pool; a block still in use when
// the world goes (the last Ref of a destroyed object, say) keeps the chunks until it is freed.
// Blocks are made on the thread that made the pool (the main thread); the last Ref of one may go on
// any thread.
class Pool {
  public:
    class State;

    Pool();
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    State& state() const { return *state_; }
    // Gives back the chunks none of whose blocks are in use (after a scene has gone).
    void trim();
    // Bytes of chunks held, for the benchmarks and tests.
    std::size_t chunkBytes() const;

    // Blocks of a type come from that type's lane; anything else (lists) from its size class.
    static constexpr std::size_t kBySize = 0;
    template <class T> static std::size_t laneOf() {
        static const std::size_t lane = nextLane();
        return lane;
    }
    static void* allocate(State& state, std::size_t lane, std::size_t bytes, std::size_t align);
    static void deallocate(State& state, void* p, std::size_t lane, std::size_t bytes,
                           std::size_t align) noexcept;

  private:
    static std::size_t nextLane();

    std::unique_ptr<State> state_; // handed to the blocks still in use when the pool goes
};

// An allocator over a Pool, for std::allocate_shared and for an object's lists. Every block it hands
// out keeps the pool's memory alive, so the allocator stored in a block (a shared_ptr's, a list's)
// always points at live memory. A copy of a list is an ordinary heap list, free of the pool.
template <class T> class PoolAllocator {
  public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    PoolAllocator() = default; // the heap's
    explicit PoolAllocator(const Pool& pool) : state_(&pool.state()) {}
    template <class U> PoolAllocator(const PoolAllocator<U>& other) : state_(other.state()) {}

    T* allocate(std::size_t n) {
        if (!state_) return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
        return static_cast<T*>(Pool::allocate(*state_, lane(n), n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (!state_) return ::operator delete (p, std::align_val_t{alignof(T)});
        Pool::deallocate(*state_, p, lane(n), n * sizeof(T), alignof(T));
    }
    PoolAllocator select_on_container_copy_construction() const { return {}; }

    Pool::State* state() const { return state_; }
    template <class U> bool operator==(const PoolAllocator<U>& other) const {
        return state_ == other.state();
    }

  private:
    static std::size_t lane(std::size_t n) { return n == 1 ? Pool::laneOf<T>() : Pool::kBySize; }

    Pool::State* state_ = nullptr; // not owned: see above
};

} // namespace engine
