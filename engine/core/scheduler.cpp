/*
 * Runs coroutine sequences and delayed or repeating calls from one table of reusable slots, with
 * each task linked into its owner's list. A co_await files the task's id in a timer heap, the
 * next-frame list or the condition list; run() takes out what is ready, resumes or calls it, and
 * ends what has finished. A wait may outlive its task, so ids are looked up again before use. A
 * task cancelled while its own code is on the stack is only marked, and ends when control returns.
 */
#include "engine/core/scheduler.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// The virtual clock adds exact frame steps in double; a wait due "now" must not slip a frame.
constexpr double kDueEpsilon = 1e-6;
} // namespace

// Nothing is rethrown, so the coroutine goes on to its final suspend point, where resume() sees
// h.done() and ends the task like one that finished normally.
void Sequence::promise_type::unhandled_exception() {
    Log::error("A timed sequence stopped on an exception");
}

// The wait is filed under the task's id rather than the handle, so if the task ends first the
// timer finds nothing instead of a destroyed frame.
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

// An unknown id or an empty function counts as holding, so such a wait does not block.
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

// A condition that already holds is removed here, because await_suspend() will not run to take it.
// Otherwise it stays stashed for await_suspend() to move into the scheduler.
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
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
        if (Task& task = slots_[slot]; task.id && task.handle) task.handle.destroy();
}

Scheduler::Task* Scheduler::find(TaskId id) {
    return const_cast<Task*>(std::as_const(*this).find(id));
}

// The low 32 bits of an id are the slot and the high 32 its use count: slot 3 with uses 2 gives
// 8589934595. Comparing the whole id rejects one kept from an earlier use of the slot.
const Scheduler::Task* Scheduler::find(TaskId id) const {
    auto slot = static_cast<std::uint32_t>(id);
    if (id == 0 || slot >= slots_.size()) return nullptr;
    const Task& task = slots_[slot];
    return task.id == id ? &task : nullptr;
}

// The head of each list lives in the component itself, so an owner must stay alive until its tasks
// have ended; tasks with no owner share firstUnowned_.
std::uint32_t& Scheduler::firstOwned(Component* owner) {
    return owner ? owner->firstTask_ : firstUnowned_;
}

std::uint32_t Scheduler::firstOwned(const Component* owner) const {
    return owner ? owner->firstTask_ : firstUnowned_;
}

// Takes a free slot (the most recently freed, still in cache) and puts it first in its owner's list.
Scheduler::Task& Scheduler::add(Component* owner) {
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Task& task = slots_[slot];
    task.owner = owner;
    task.id = (static_cast<TaskId>(task.uses) << 32) | slot;
    std::uint32_t& first = firstOwned(owner);
    task.prevOwned = kNoSlot;
    task.nextOwned = first;
    if (first != kNoSlot) slots_[first].prevOwned = slot;
    first = slot;
    ++live_;
    return task;
}

// Runs the sequence at once, up to its first suspension. The promise needs its scheduler and id
// before that, since the awaiters read both.
TaskId Scheduler::start(Component* owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return 0;
    Task& task = add(owner);
    task.handle = h;
    h.promise().scheduler = this;
    h.promise().id = task.id;
    // Copied because the sequence may finish inside resume(), which zeroes task.id; the caller
    // then gets an id that is no longer pending.
    TaskId id = task.id;
    resume(id);
    return id;
}

TaskId Scheduler::call(Component* owner, DelayedCall fn, float delay, float repeat, Clock clock) {
    Task& task = add(owner);
    task.fn = std::move(fn);
    task.repeat = repeat;
    task.clock = clock;
    double now = clock == Clock::Game ? gameNow_ : realNow_;
    // Even with no delay the call waits for a run(); made during one, it waits for the next, as
    // the due timers are already collected.
    schedule(task.id, clock, now + std::max(delay, 0.0f));
    return task.id;
}

void Scheduler::cancel(TaskId id) {
    if (Task* task = find(id)) cancel(*task, static_cast<std::uint32_t>(id));
}

void Scheduler::cancel(Task& task, std::uint32_t slot) {
    if (task.running) {
        // Code that stops itself ends once it has returned or suspended.
        task.cancelled = true;
        return;
    }
    end(task, slot);
}

// Timers of cancelled tasks stay queued until they come due; when they far outnumber the live
// tasks (many objects with long calls destroyed), they go in one pass.
void Scheduler::pruneTimers() {
    constexpr std::size_t kSlack = 1024;
    // With 100 live tasks, up to 1224 queued timers are tolerated before a pass is worth its cost.
    if (pruneHolds_ > 0 || gameTimers_.size() + realTimers_.size() <= 2 * live_ + kSlack) return;
    if (live_ == 0) {
        // Nothing waits: every timer is stale.
        gameTimers_.c.clear();
        realTimers_.c.clear();
        return;
    }
    // A timer counts only while its task exists and still has the same due time; rescheduling a
    // task to another time makes its older timer stale.
    auto stale = [this](const Timer& timer) {
        const Task* task = find(timer.id);
        return !task || task->due != timer.due;
    };
    for (TimerQueue* queue : {&gameTimers_, &realTimers_}) {
        std::erase_if(queue->c, stale);
        // Erasing from the middle breaks the heap order that top() and pop() rely on.
        std::make_heap(queue->c.begin(), queue->c.end(), queue->comp);
    }
}

void Scheduler::releasePruning() {
    if (--pruneHolds_ == 0) pruneTimers();
}

// Must run while task.owner is still set, as removing the first task rewrites the owner's list
// head.
void Scheduler::dropOwned(std::uint32_t slot) {
    Task& task = slots_[slot];
    if (task.nextOwned != kNoSlot) slots_[task.nextOwned].prevOwned = task.prevOwned;
    if (task.prevOwned != kNoSlot)
        slots_[task.prevOwned].nextOwned = task.nextOwned;
    else
        firstOwned(task.owner) = task.nextOwned;
}

// Without Any, a task matches when having a coroutine handle agrees with kind being Sequence, so
// the other kind selects plain calls. Restarting from the head still terminates: ended tasks have
// left the list and running ones are already marked cancelled.
void Scheduler::cancelOwned(Component* owner, TaskKind kind) {
    auto matches = [kind](const Task& task) {
        return kind == TaskKind::Any || (kind == TaskKind::Sequence) == static_cast<bool>(task.handle);
    };
    std::uint32_t slot = firstOwned(owner);
    while (slot != kNoSlot) {
        Task& task = slots_[slot];
        std::uint32_t next = task.nextOwned;
        TaskId nextId = next == kNoSlot ? 0 : slots_[next].id;
        if (!task.cancelled && matches(task)) cancel(task, slot);
        // Ending a sequence runs its frame's destructors, which may have ended the next one too.
        if (next != kNoSlot && slots_[next].id != nextId) next = firstOwned(owner);
        slot = next;
    }
}

void Scheduler::prefetchOwned(const Component* owner) const {
    if (std::uint32_t first = firstOwned(owner); first != kNoSlot) __builtin_prefetch(&slots_[first]);
}

// A task that cancelled itself stops being pending at once, though it keeps its slot until its
// code returns or suspends.
bool Scheduler::isPending(TaskId id) const {
    const Task* task = find(id);
    return task && !task->cancelled;
}

bool Scheduler::hasSequences(const Component* owner) const {
    for (std::uint32_t slot = firstOwned(owner); slot != kNoSlot; slot = slots_[slot].nextOwned)
        if (slots_[slot].handle && !slots_[slot].cancelled) return true;
    return false;
}

bool Scheduler::hasCalls(const Component* owner) const {
    for (std::uint32_t slot = firstOwned(owner); slot != kNoSlot; slot = slots_[slot].nextOwned)
        if (!slots_[slot].handle && !slots_[slot].cancelled) return true;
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
    Task* task = find(id);
    if (!task) return;
    task->due = due;
    Timer timer{due, id, nextOrder_++};
    (clock == Clock::Game ? gameTimers_ : realTimers_).push(timer);
}

void Scheduler::collectDue(TimerQueue& queue, double now, std::vector<Timer>& out) {
    // The tolerance lets a timer due at 2.0 go when the clock reads 1.9999995.
    while (!queue.empty() && queue.top().due <= now + kDueEpsilon) {
        out.push_back(queue.top());
        queue.pop();
    }
}

// Gives 0 when something must be checked every frame, and infinity when nothing is queued. Game
// time is converted to real: 3 game seconds left at a scale of 0.5 are 6 real ones. At scale 0
// game timers are ignored, since they cannot come due.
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

    // The lists of this frame's work swap with last frame's emptied ones; a nested run starts fresh.
    std::vector<Timer> due = std::move(dueSpare_);
    due.clear();
    collectDue(gameTimers_, gameNow, due);
    collectDue(realTimers_, realNow, due);
    // Timers of both clocks are merged by due time, with ties going in the order they were
    // scheduled.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Taking the lists out before any task runs means a sequence that waits for the next frame
    // again is not resumed twice in this run.
    std::vector<TaskId> frame = std::exchange(nextFrame_, std::move(frameSpare_));
    nextFrame_.clear();
    auto conditions = std::exchange(conditions_, std::move(conditionsSpare_));
    conditions_.clear();

    for (const Timer& timer : due) {
        const Task* task = find(timer.id);
        // Work earlier in this loop may have ended or rescheduled the task since its timer was
        // collected.
        if (!task || task->due != timer.due) continue;
        if (task->handle)
            resume(timer.id);
        else
            fire(timer.id);
    }
    for (TaskId id : frame)
        resume(id);
    for (auto& [id, condition] : conditions) {
        if (!find(id)) continue;
        if (condition())
            resume(id);
        else
            conditions_.emplace_back(id, std::move(condition));
    }
    due.clear();
    dueSpare_ = std::move(due);
    frame.clear();
    frameSpare_ = std::move(frame);
    conditions.clear();
    conditionsSpare_ = std::move(conditions);
}

// The running check keeps a sequence from being resumed inside itself. The task pointer is used
// again after h.resume(), which may add tasks, so slots_ must keep its elements in place as it
// grows.
void Scheduler::resume(TaskId id) {
    Task* task = find(id);
    if (!task || !task->handle || task->running) return;
    Sequence::Handle h = task->handle;
    task->running = true;
    h.resume();
    task->running = false;
    if (task->cancelled || h.done()) finish(id);
}

void Scheduler::fire(TaskId id) {
    Task* task = find(id);
    if (!task || task->running) return;
    bool repeats = task->repeat > 0.0f;
    // The next due time is set before the call and counts from the last one, so lateness does not
    // add up: due at 1.0 with repeat 0.5 and fired at 1.07, it is next due at 1.5. After a long
    // gap it fires once per run() until it catches up.
    if (repeats) schedule(id, task->clock, task->due + task->repeat);
    task->running = true;
    task->fn();
    task->running = false;
    if (!repeats || task->cancelled) finish(id);
}

void Scheduler::finish(TaskId id) {
    if (Task* task = find(id)) end(*task, static_cast<std::uint32_t>(id));
}

// Expects a task that is not running. The slot is fully released before the frame is destroyed,
// because destructors in the frame may cancel or start tasks and even reuse this slot; task must
// not be touched after h.destroy().
void Scheduler::end(Task& task, std::uint32_t slot) {
    Sequence::Handle h = std::exchange(task.handle, {});
    DelayedCall fn = task.fn.takeToDrop(); // goes after the slot is free
    dropOwned(slot);
    task.owner = nullptr;
    task.id = 0;
    task.cancelled = false;
    if (++task.uses == 0) task.uses = 1; // an id is never 0
    freeSlots_.push_back(slot);
    --live_;
    pruneTimers();
    if (h) h.destroy();
}

} // namespace engine
