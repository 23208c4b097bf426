#include "engine/core/scheduler.h"

#include "engine/core/log.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// The virtual clock adds exact frame steps in double; a wait due "now" must not slip a frame.
constexpr double kDueEpsilon = 1e-6;
} // namespace

struct Scheduler::Task {
    Component* owner = nullptr;
    Sequence::Handle handle;
    std::function<void()> fn;
    float repeat = -1.0f;
    Clock clock = Clock::Game;
    double due = 0.0;
    TaskId id = 0;
    Task* prevOwned = nullptr; // the same owner's other tasks
    Task* nextOwned = nullptr;
    bool cancelled = false;
};

void Sequence::promise_type::unhandled_exception() {
    Log::error("A timed sequence stopped on an exception");
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->waitFor(h.promise().id, Clock::Game, seconds);
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->waitFor(h.promise().id, Clock::Real, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->waitNextFrame(h.promise().id);
}

namespace detail {
namespace {
// Sequences run on the main thread only.
std::unordered_map<std::uint64_t, std::function<bool()>>& stash() {
    static std::unordered_map<std::uint64_t, std::function<bool()>> conditions;
    return conditions;
}
std::uint64_t g_nextCondition = 1;
} // namespace

std::uint64_t stashCondition(std::function<bool()> condition) {
    std::uint64_t id = g_nextCondition++;
    stash().emplace(id, std::move(condition));
    return id;
}

bool stashedConditionHolds(std::uint64_t id) {
    auto it = stash().find(id);
    return it == stash().end() || !it->second || it->second();
}

std::function<bool()> takeStashedCondition(std::uint64_t id) {
    auto it = stash().find(id);
    if (it == stash().end()) return [] { return true; };
    auto condition = std::move(it->second);
    stash().erase(it);
    return condition;
}
} // namespace detail

bool WaitFor::await_ready() const {
    if (!detail::stashedConditionHolds(id)) return false;
    detail::takeStashedCondition(id);
    return true;
}

void WaitFor::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->waitUntil(h.promise().id, detail::takeStashedCondition(id));
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (auto& [id, task] : tasks_)
        if (task->handle) task->handle.destroy();
}

TaskId Scheduler::start(Component* owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return 0;
    TaskId id = nextId_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    auto task = std::make_unique<Task>();
    task->owner = owner;
    task->handle = h;
    addOwned(id, *task);
    tasks_.emplace(id, std::move(task));
    resume(id);
    return id;
}

TaskId Scheduler::call(Component* owner, std::function<void()> fn, float delay, float repeat, Clock clock) {
    TaskId id = nextId_++;
    auto task = std::make_unique<Task>();
    task->owner = owner;
    task->fn = std::move(fn);
    task->repeat = repeat;
    task->clock = clock;
    addOwned(id, *task);
    tasks_.emplace(id, std::move(task));
    double now = clock == Clock::Game ? gameNow_ : realNow_;
    schedule(id, clock, now + std::max(delay, 0.0f));
    return id;
}

void Scheduler::cancel(TaskId id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    if (id == running_) {
        // A sequence that stops itself is destroyed once it has suspended.
        it->second->cancelled = true;
        return;
    }
    finish(id);
}

// Timers of cancelled tasks stay queued until they come due; when they far outnumber the live
// tasks (many objects with long calls destroyed), they go in one pass.
void Scheduler::pruneTimers() {
    constexpr std::size_t kSlack = 1024;
    if (gameTimers_.size() + realTimers_.size() <= 2 * tasks_.size() + kSlack) return;
    auto stale = [this](const Timer& timer) {
        auto it = tasks_.find(timer.id);
        return it == tasks_.end() || it->second->due != timer.due;
    };
    for (TimerQueue* queue : {&gameTimers_, &realTimers_}) {
        std::erase_if(queue->c, stale);
        std::make_heap(queue->c.begin(), queue->c.end(), queue->comp);
    }
}

void Scheduler::addOwned(TaskId id, Task& task) {
    task.id = id;
    Task*& first = owned_[task.owner];
    task.nextOwned = first;
    if (first) first->prevOwned = &task;
    first = &task;
}

void Scheduler::dropOwned(Task& task) {
    if (task.nextOwned) task.nextOwned->prevOwned = task.prevOwned;
    if (task.prevOwned) {
        task.prevOwned->nextOwned = task.nextOwned;
        return;
    }
    if (task.nextOwned)
        owned_[task.owner] = task.nextOwned;
    else
        owned_.erase(task.owner);
}

void Scheduler::cancelOwned(Component* owner, TaskKind kind) {
    auto found = owned_.find(owner);
    if (found == owned_.end()) return;
    auto matches = [kind](const Task& task) {
        return kind == TaskKind::Any || (kind == TaskKind::Sequence) == static_cast<bool>(task.handle);
    };
    // Most owners have one task: that one needs no list of ids to survive its own cancel.
    if (!found->second->nextOwned) {
        if (matches(*found->second)) cancel(found->second->id);
        return;
    }
    std::vector<TaskId> owned;
    for (const Task* task = found->second; task; task = task->nextOwned)
        if (matches(*task)) owned.push_back(task->id);
    for (TaskId id : owned)
        cancel(id);
}

bool Scheduler::isPending(TaskId id) const {
    auto it = tasks_.find(id);
    return it != tasks_.end() && !it->second->cancelled;
}

bool Scheduler::hasSequences(const Component* owner) const {
    auto found = owned_.find(owner);
    for (const Task* task = found == owned_.end() ? nullptr : found->second; task; task = task->nextOwned)
        if (task->handle && !task->cancelled) return true;
    return false;
}

bool Scheduler::hasCalls(const Component* owner) const {
    auto found = owned_.find(owner);
    for (const Task* task = found == owned_.end() ? nullptr : found->second; task; task = task->nextOwned)
        if (!task->handle && !task->cancelled) return true;
    return false;
}

void Scheduler::waitFor(TaskId id, Clock clock, float seconds) {
    double now = clock == Clock::Game ? gameNow_ : realNow_;
    schedule(id, clock, now + std::max(seconds, 0.0f));
}

void Scheduler::waitNextFrame(TaskId id) {
    nextFrame_.push_back(id);
}

void Scheduler::waitUntil(TaskId id, std::function<bool()> condition) {
    conditions_.emplace_back(id, std::move(condition));
}

void Scheduler::schedule(TaskId id, Clock clock, double due) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    it->second->due = due;
    Timer timer{due, id, nextOrder_++};
    (clock == Clock::Game ? gameTimers_ : realTimers_).push(timer);
}

void Scheduler::collectDue(TimerQueue& queue, double now, std::vector<Timer>& out) {
    while (!queue.empty() && queue.top().due <= now + kDueEpsilon) {
        out.push_back(queue.top());
        queue.pop();
    }
}

double Scheduler::realSecondsUntilDue(double timeScale) const {
    if (!nextFrame_.empty() || !conditions_.empty()) return 0.0;
    double wait = std::numeric_limits<double>::infinity();
    // A cancelled timer may still head its queue: it only wakes the caller early.
    if (!realTimers_.empty()) wait = realTimers_.top().due - realNow_;
    if (!gameTimers_.empty() && timeScale > 0.0)
        wait = std::min(wait, (gameTimers_.top().due - gameNow_) / timeScale);
    return std::max(wait, 0.0);
}

void Scheduler::run(double gameNow, double realNow) {
    setClocks(gameNow, realNow);

    std::vector<Timer> due;
    collectDue(gameTimers_, gameNow, due);
    collectDue(realTimers_, realNow, due);
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::vector<TaskId> frame = std::move(nextFrame_);
    nextFrame_.clear();
    auto conditions = std::move(conditions_);
    conditions_.clear();

    for (const Timer& timer : due) {
        auto it = tasks_.find(timer.id);
        if (it == tasks_.end() || it->second->due != timer.due) continue;
        if (it->second->handle)
            resume(timer.id);
        else
            fire(timer.id);
    }
    for (TaskId id : frame)
        resume(id);
    for (auto& [id, condition] : conditions) {
        if (!tasks_.count(id)) continue;
        if (condition())
            resume(id);
        else
            conditions_.emplace_back(id, std::move(condition));
    }
}

void Scheduler::resume(TaskId id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end() || !it->second->handle) return;
    Sequence::Handle h = it->second->handle;
    TaskId outer = running_;
    running_ = id;
    h.resume();
    running_ = outer;
    it = tasks_.find(id);
    if (it != tasks_.end() && (it->second->cancelled || h.done())) finish(id);
}

void Scheduler::fire(TaskId id) {
    Task& task = *tasks_.at(id);
    bool repeats = task.repeat > 0.0f;
    auto fn = task.fn; // the call may cancel itself
    if (repeats) schedule(id, task.clock, task.due + task.repeat);
    fn();
    if (!repeats) finish(id);
}

void Scheduler::finish(TaskId id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    std::unique_ptr<Task> task = std::move(it->second);
    tasks_.erase(it);
    dropOwned(*task);
    pruneTimers();
    if (task->handle) task->handle.destroy();
}

} // namespace engine
