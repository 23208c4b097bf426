#pragma once

#include "engine/core/delayed_call.h"
#include "engine/core/sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace engine {

class Component;

enum class Clock { Game, Real };
enum class TaskKind { Any, Sequence, Call };

// Runs timed sequences and delayed calls. Waiting work sits in time-ordered queues and costs nothing
// per frame until it is due; only condition waits are polled.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a sequence owned by `owner` (may be null for engine work) and runs it to its first wait.
    TaskId start(Component* owner, Sequence sequence);
    // A call after `delay` seconds on `clock`; repeating every `repeat` seconds when repeat > 0.
    TaskId call(Component* owner, DelayedCall fn, float delay, float repeat = -1.0f,
                Clock clock = Clock::Game);
    void cancel(TaskId id);
    void cancelOwned(Component* owner, TaskKind kind = TaskKind::Any);
    // While held, cancelled tasks leave their timers queued; the last release prunes them in one
    // pass. Many cancels at once (a flush of destroyed objects) then cost one pass, not several.
    void holdPruning() { ++pruneHolds_; }
    void releasePruning();
    bool isPending(TaskId id) const;
    // Asks for the owner's first task ahead of cancelling it (the owner itself should be in cache).
    void prefetchOwned(const Component* owner) const;
    bool hasSequences(const Component* owner) const;
    bool hasCalls(const Component* owner) const;

    // Runs what is due at these clock readings (called once a frame).
    void run(double gameNow, double realNow);
    void setClocks(double gameNow, double realNow) {
        gameNow_ = gameNow;
        realNow_ = realNow;
    }
    std::size_t pendingCount() const { return live_; }
    // Real seconds until the next timer is due at this time scale: 0 while work waits for the next
    // frame or a condition, infinity when nothing waits.
    double realSecondsUntilDue(double timeScale) const;

    // Used by the awaitables.
    void waitFor(TaskId id, Clock clock, float seconds);
    void waitNextFrame(TaskId id);
    void waitUntil(TaskId id, std::function<bool()> condition);

  private:
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    // A task lives in a reused slot; its id is the slot and the slot's use count, so ids are never
    // reused and a stale id finds nothing. A slot is two cache lines: cancelling a task reads the
    // first only, which ends with the call's kind; the call's captured bytes fill the second.
    struct alignas(64) Task {
        Component* owner = nullptr;
        Sequence::Handle handle;
        double due = 0.0;
        TaskId id = 0; // 0 while the slot is free
        std::uint32_t uses = 1;
        std::uint32_t prevOwned = kNoSlot; // the same owner's other tasks
        std::uint32_t nextOwned = kNoSlot;
        float repeat = -1.0f;
        Clock clock = Clock::Game;
        bool cancelled = false;
        bool running = false; // its code is on the stack: a cancel ends it once it returns
        DelayedCall fn;
    };
    // Tasks in chunks that never move, so a running task's slot stays put while others are added;
    // finding a slot is a shift and a mask.
    class Slots {
      public:
        Task& operator[](std::uint32_t slot) { return chunks_[slot >> kChunkBits][slot & kChunkMask]; }
        const Task& operator[](std::uint32_t slot) const {
            return chunks_[slot >> kChunkBits][slot & kChunkMask];
        }
        std::uint32_t size() const { return size_; }
        void emplace_back() {
            if (size_ >> kChunkBits == chunks_.size()) chunks_.push_back(std::make_unique<Task[]>(kChunk));
            ++size_;
        }

      private:
        static constexpr std::uint32_t kChunkBits = 6;
        static constexpr std::uint32_t kChunk = 1u << kChunkBits;
        static constexpr std::uint32_t kChunkMask = kChunk - 1;
        std::vector<std::unique_ptr<Task[]>> chunks_;
        std::uint32_t size_ = 0;
    };
    struct Timer {
        double due;
        TaskId id;
        std::uint64_t order;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    // The queue's own vector is open to pruning: the order of what is due never depends on it.
    struct TimerQueue : std::priority_queue<Timer, std::vector<Timer>, std::greater<>> {
        using priority_queue::c;
        using priority_queue::comp;
    };

    Task* find(TaskId id);
    const Task* find(TaskId id) const;
    Task& add(Component* owner);
    std::uint32_t& firstOwned(Component* owner);
    std::uint32_t firstOwned(const Component* owner) const;
    void resume(TaskId id);
    void fire(TaskId id);
    void finish(TaskId id);
    void cancel(Task& task, std::uint32_t slot);
    void end(Task& task, std::uint32_t slot);
    void schedule(TaskId id, Clock clock, double due);
    void collectDue(TimerQueue& queue, double now, std::vector<Timer>& out);
    void pruneTimers();
    void dropOwned(std::uint32_t slot);

    Slots slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t live_ = 0;
    std::uint32_t firstUnowned_ = kNoSlot; // engine work; components hold the head of their own list
    TimerQueue gameTimers_;
    TimerQueue realTimers_;
    std::vector<TaskId> nextFrame_;
    std::vector<std::pair<TaskId, std::function<bool()>>> conditions_;
    // Reused by run() from frame to frame, so a steady frame allocates nothing.
    std::vector<Timer> dueSpare_;
    std::vector<TaskId> frameSpare_;
    std::vector<std::pair<TaskId, std::function<bool()>>> conditionsSpare_;
    int pruneHolds_ = 0;
    std::uint64_t nextOrder_ = 1;
    double gameNow_ = 0.0;
    double realNow_ = 0.0;
};

} // namespace engine
