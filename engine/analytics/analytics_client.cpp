#include "engine/analytics/analytics_client.h"

#include "engine/core/log.h"
#include "engine/core/worker_threads.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

class Checks {
  public:
    Checks() {
        // Statics die in reverse order of creation: touching the log first keeps it alive until the
        // join in the destructor.
        Log::removeSink(Log::addSink([](const LogLine&) {}));
    }
    Checks(const Checks&) = delete;
    Checks& operator=(const Checks&) = delete;

    void start(std::function<void()> work) {
        threads_.start([work = std::move(work)](const std::atomic<bool>&) { work(); });
    }
    void joinAll() { threads_.joinAll(); }

    void setForced(std::optional<DependencyStatus> status) {
        std::lock_guard lock(mutex_);
        forced_ = status;
    }

    std::optional<DependencyStatus> forced() const {
        std::lock_guard lock(mutex_);
        return forced_;
    }

  private:
    mutable std::mutex mutex_;
    std::optional<DependencyStatus> forced_;
    WorkerThreads threads_; // last: joined before the rest goes
};

Checks& checks() {
    static Checks instance;
    return instance;
}

std::atomic<bool> g_collectionEnabled{false};

// Everything the client needs is part of the program itself; only a forced status says otherwise.
DependencyStatus check(std::optional<DependencyStatus> forced) {
    return forced.value_or(DependencyStatus::Available);
}

void report(const std::function<void(DependencyStatus)>& done, DependencyStatus status) {
    if (!done) return;
    try {
        done(status);
    } catch (const std::exception& e) {
        Log::error(std::string("Analytics dependency callback failed: ") + e.what());
    }
}

} // namespace

void AnalyticsClient::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The forced status is taken now, so a change right after the call does not race the worker.
    const auto forced = checks().forced();
    try {
        checks().start([done = std::move(done), forced] { report(done, check(forced)); });
    } catch (const std::system_error& e) {
        Log::error(std::string("Analytics dependency check could not start: ") + e.what());
    }
}

void AnalyticsClient::setAnalyticsCollectionEnabled(bool on) {
    g_collectionEnabled.store(on);
}

bool AnalyticsClient::analyticsCollectionEnabled() {
    return g_collectionEnabled.load();
}

void AnalyticsClient::setForcedStatus(std::optional<DependencyStatus> status) {
    checks().setForced(status);
}

void AnalyticsClient::waitForIdle() {
    checks().joinAll();
}

} // namespace engine
