#pragma once

#include "engine/core/sequence_frame_pool.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;
using TaskId = std::uint64_t;

// A timed sequence: a coroutine of a component that waits on game time, real time, a frame or a
// condition. Start it with Component::startSequence; it ends with its component.
class Sequence {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        TaskId id = 0;

        // Frames are reused from ended sequences (the size given back is the one asked for).
        static void* operator new(std::size_t size) { return SequenceFramePool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            SequenceFramePool::release(frame, size);
        }

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Waits for seconds of game time (stops while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
// Conditions wait here between the awaiter's construction and its suspension. g++ 12 may destroy a
// temporary awaiter in a co_await expression twice, so the awaiter itself holds only a number.
std::uint64_t stashCondition(std::function<bool()> condition);
bool stashedConditionHolds(std::uint64_t id);
std::function<bool()> takeStashedCondition(std::uint64_t id);
} // namespace detail

// Resumes on the first frame at which the condition holds (at once when it already does). Write the
// condition's lambda with captures that are trivially destructible (this, references, raw pointers):
// the same compiler fault can destroy a temporary closure twice.
struct WaitFor {
    template <class F> WaitFor(F&& condition) : id(detail::stashCondition(std::forward<F>(condition))) {}
    bool await_ready() const;
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
    std::uint64_t id;
};

} // namespace engine
