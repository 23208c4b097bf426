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

    void setForced(std::optional<ServiceStatus> status) {
        std::lock_guard lock(mutex_);
        forced_ = status;
    }

    std::optional<ServiceStatus> forced() const {
        std::lock_guard lock(mutex_);
        return forced_;
    }

  private:
    mutable std::mutex mutex_;
    std::optional<ServiceStatus> forced_;
    WorkerThreads threads_; // last: joined before the rest goes
};

Checks& checks() {
    static Checks instance;
    return instance;
}

std::atomic<bool> g_collectionEnabled{false};

// Everything the client needs is part of the program itself; only a forced status says otherwise.
ServiceStatus check(std::optional<ServiceStatus> forced) {
    return forced.value_or(ServiceStatus::Available);
}

void report(const std::function<void(ServiceStatus)>& done, ServiceStatus status) {
    if (!done) return;
    try {
        done(status);
    } catch (const std::exception& e) {
        Log::error(std::string("Analytics dependency callback failed: ") + e.what());
    }
}

} // namespace

void AnalyticsClient::checkDependencies(std::function<void(ServiceStatus)> done) {
    // The forced status is taken now, so a change right after the call does not race the worker.
    const auto forced = checks().forced();
    try {
        checks().start([done = std::move(done), forced] { report(done, check(forced)); });
    } catch (const std::system_error& e) {
        Log::error(std::string("Analytics dependency check could not start: ") + e.what());
    }
}

void AnalyticsClient::enableCollection(bool on) {
    g_collectionEnabled.store(on);
}

bool AnalyticsClient::collectionEnabled() {
    return g_collectionEnabled.load();
}

void AnalyticsClient::setForcedStatus(std::optional<ServiceStatus> status) {
    checks().setForced(status);
}

void AnalyticsClient::waitForIdle() {
    checks().joinAll();
}

} // namespace engine
