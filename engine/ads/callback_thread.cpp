#include "engine/ads/callback_thread.h"

#include <algorithm>

namespace engine {

CallbackThread::CallbackThread() : thread_([this] { run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackThread::post(double delaySeconds, std::function<void()> fn, bool work) {
    auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    Task task{std::chrono::steady_clock::now() + delay, 0, std::move(fn),
              work ? std::make_unique<BackgroundWork::Token>() : nullptr};
    {
        std::lock_guard lock(mutex_);
        task.order = nextOrder_++;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_all();
}

void CallbackThread::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (tasks_.empty() && !running_) || stopping_; });
}

void CallbackThread::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > std::chrono::steady_clock::now()) {
            // A copy: the wait reads the deadline again after unlocking, and a post may move the tasks.
            const auto due = next->due;
            wake_.wait_until(lock, due);
            continue;
        }
        Task task = std::move(*next);
        tasks_.erase(next);
        running_ = true;
        lock.unlock();
        task.fn();
        task = {};
        lock.lock();
        running_ = false;
    }
    tasks_.clear();
    idle_.notify_all();
}

} // namespace engine
