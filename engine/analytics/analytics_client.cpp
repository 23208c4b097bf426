#include "engine/analytics/analytics_client.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <exception>
#include <system_error>
#include <thread>

namespace engine {
namespace {

void report(const std::function<void(const ServiceStatus&)>& done, const ServiceStatus& status) {
    if (!done) return;
    try {
        done(status);
    } catch (const std::exception& e) {
        Log::error(std::string("Analytics dependency callback failed: ") + e.what());
    }
}

} // namespace

void AnalyticsClient::checkDependencies(std::function<void(const ServiceStatus&)> done) {
    // Everything the client needs is part of the program itself; only a forced status says
    // otherwise. It is taken now, so a change right after the call does not change this check.
    pending_.push_back({std::move(done), forced_.value_or(ServiceStatus::available())});
}

void AnalyticsClient::beginFrame(World&) {
    if (pending_.empty()) return;
    auto checks = std::move(pending_);
    pending_.clear();
    try {
        std::thread worker([&checks] {
            for (const Check& c : checks)
                report(c.done, c.status);
        });
        worker.join();
    } catch (const std::system_error& e) {
        Log::error(std::string("Analytics dependency check could not start: ") + e.what());
    }
}

AnalyticsClient& analyticsOf(World& world) {
    if (auto* existing = world.system<AnalyticsClient>()) return *existing;
    return world.addSystem(std::make_shared<AnalyticsClient>());
}

} // namespace engine
