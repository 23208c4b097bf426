/*
 * Gives each job its own thread and a shared flag, set once the work returns, by which later
 * starts find threads to join.
 */
#include "engine/core/worker_threads.h"

namespace engine {

WorkerThreads::~WorkerThreads() {
    cancel_.store(true);
    joinAll();
}

void WorkerThreads::start(Work work) {
    std::lock_guard lock(mutex_);
    reapFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, work = std::move(work), finished] {
        work(cancel_);
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

void WorkerThreads::joinAll() {
    // Joined outside the lock, so a worker that calls start() meanwhile cannot deadlock with this.
    std::vector<Worker> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(workers_);
    }
    for (auto& worker : taken)
        worker.thread.join();
}

void WorkerThreads::reapFinished() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.finished->load()) return false;
        // Brief: the flag is set after the work has returned.
        worker.thread.join();
        return true;
    });
}

} // namespace engine
