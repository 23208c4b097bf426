#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One worker thread that runs calls at moments fixed on the run's clock (the world's real time),
// in due order. The main thread moves the clock on once a frame; the worker then runs every call
// that has come due while the main thread waits, so a call lands on the same frame from run to run
// and never races the frame. Calls still waiting when it goes are dropped.
class CallbackThread {
  public:
    // clock: the run's clock, read on the main thread.
    explicit CallbackThread(std::function<double()> clock);
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs fn on the worker once the clock has moved delaySeconds on from now. Main thread only.
    void post(double delaySeconds, std::function<void()> fn);
    // Moves the clock to `now` and returns when every call due by then has run. Main thread only.
    void advanceTo(double now);
    std::thread::id id() const { return thread_.get_id(); }

  private:
    struct Task {
        double due = 0.0;
        std::uint64_t order = 0;
        std::function<void()> fn;
    };
    bool hasDueTask() const;
    void run();

    std::function<double()> clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::vector<Task> tasks_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0.0;
    bool releasing_ = false; // the main thread waits in advanceTo
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
