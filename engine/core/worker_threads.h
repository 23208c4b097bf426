#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Threads started for work outside the frame loop. Finished ones are joined at the next start; the
// destructor raises the cancel flag every worker is handed and joins the rest, so no thread outlives
// the memory it uses.
class WorkerThreads {
  public:
    using Work = std::function<void(const std::atomic<bool>& cancel)>;

    WorkerThreads() = default;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Throws std::system_error when no thread can be started.
    void start(Work work);
    void joinAll();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void reapFinished();

    std::mutex mutex_;
    std::vector<Worker> workers_;
    std::atomic<bool> cancel_{false};
};

} // namespace engine
