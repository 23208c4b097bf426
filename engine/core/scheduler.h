#pragma once

#include "engine/core/sequence.h"

#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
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
    TaskId call(Component* owner, std::function<void()> fn, float delay, float repeat = -1.0f,
                Clock clock = Clock::Game);
    void cancel(TaskId id);
    void cancelOwned(Component* owner, TaskKind kind = TaskKind::Any);
    bool isPending(TaskId id) const;
    bool hasSequences(const Component* owner) const;
    bool hasCalls(const Component* owner) const;

    // Runs what is due at these clock readings (called once a frame).
    void run(double gameNow, double realNow);
    void setClocks(double gameNow, double realNow) {
        gameNow_ = gameNow;
        realNow_ = realNow;
    }
    std::size_t pendingCount() const { return tasks_.size(); }
    // Real seconds until the next timer is due at this time scale: 0 while work waits for the next
    // frame or a condition, infinity when nothing waits.
    double realSecondsUntilDue(double timeScale) const;

    // Used by the awaitables.
    void waitFor(TaskId id, Clock clock, float seconds);
    void waitNextFrame(TaskId id);
    void waitUntil(TaskId id, std::function<bool()> condition);

  private:
    struct Task;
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

    void resume(TaskId id);
    void fire(TaskId id);
    void finish(TaskId id);
    void schedule(TaskId id, Clock clock, double due);
    void collectDue(TimerQueue& queue, double now, std::vector<Timer>& out);
    void pruneTimers();
    void addOwned(TaskId id, Task& task);
    void dropOwned(Task& task);

    std::unordered_map<TaskId, std::unique_ptr<Task>> tasks_;
    // The first of each owner's tasks, which link to the rest: a component's end finds its own
    // without looking at everyone's.
    std::unordered_map<const Component*, Task*> owned_;
    TimerQueue gameTimers_;
    TimerQueue realTimers_;
    std::vector<TaskId> nextFrame_;
    std::vector<std::pair<TaskId, std::function<bool()>>> conditions_;
    TaskId nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    TaskId running_ = 0;
    double gameNow_ = 0.0;
    double realNow_ = 0.0;
};

} // namespace engine
