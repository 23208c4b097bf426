#pragma once

#include "engine/core/background_work.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One worker thread that runs calls at their due (wall-clock) moments, in due order. Calls still
// waiting when it goes are dropped; a call that holds background work releases it either way.
class CallbackThread {
  public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs fn on the worker after delaySeconds; with work set, the headless clock is paced until then.
    void post(double delaySeconds, std::function<void()> fn, bool work = false);
    std::thread::id id() const { return thread_.get_id(); }
    // Waits until nothing is queued or running (tests).
    void waitIdle();

  private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order = 0;
        std::function<void()> fn;
        std::unique_ptr<BackgroundWork::Token> token;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
