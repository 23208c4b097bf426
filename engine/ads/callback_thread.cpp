/*
 * Runs posted calls on a worker thread while the main thread stands still. post stamps a call with
 * its due time; advanceTo moves now_ on, sets releasing_ and waits on settled_ until the worker
 * has run what is due. mutex_ guards the tasks and flags.
 */
#include "engine/ads/callback_thread.h"

#include <algorithm>

namespace engine {

CallbackThread::CallbackThread(std::function<double()> clock)
    : clock_(std::move(clock)), thread_([this] { run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackThread::post(double delaySeconds, std::function<void()> fn) {
    double due = clock_() + std::max(0.0, delaySeconds);
    std::lock_guard lock(mutex_);
    tasks_.push_back({due, nextOrder_++, std::move(fn)});
}

void CallbackThread::advanceTo(double now) {
    std::unique_lock lock(mutex_);
    now_ = std::max(now_, now);
    if (!hasDueTask()) return;
    releasing_ = true;
    wake_.notify_all();
    // A task leaves tasks_ before it runs, so without running_ the frame could resume during the
    // last call.
    settled_.wait(lock, [this] { return (!hasDueTask() && !running_) || stopping_; });
    releasing_ = false;
}

// Call with mutex_ held.
bool CallbackThread::hasDueTask() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [this](const Task& t) { return t.due <= now_; });
}

void CallbackThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Only while the main thread waits in advanceTo: a call never runs alongside a frame.
        wake_.wait(lock, [this] { return stopping_ || (releasing_ && hasDueTask()); });
        if (stopping_) break;
        auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        Task task = std::move(*next);
        tasks_.erase(next);
        running_ = true;
        lock.unlock();
        task.fn();
        // Destroys the call's captures on the worker before running_ clears, so the main thread is
        // still waiting.
        task = {};
        lock.lock();
        running_ = false;
        if (!hasDueTask()) settled_.notify_all();
    }
    tasks_.clear();
    settled_.notify_all();
}

} // namespace engine
