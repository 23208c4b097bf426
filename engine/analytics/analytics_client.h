#pragma once

#include "engine/analytics/service_status.h"
#include "engine/core/system.h"

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class World;

// The analytics client of one world. Nothing leaves the device: collection is a switch the game
// turns on once the dependency check reports Available.
class AnalyticsClient : public System {
  public:
    // Returns at once. The check runs on a worker thread at the start of the next frame and calls
    // done(status) there, never on the caller's thread; that frame waits for it, so what the
    // completion logs lands on the same frame, in the same place, from run to run.
    void checkDependencies(std::function<void(const ServiceStatus&)> done);

    void enableCollection(bool on) { enabled_.store(on); } // any thread
    bool collectionEnabled() const { return enabled_.load(); }

    // Makes later checks report this status (a test); nullopt restores the real check.
    void setForcedStatus(std::optional<ServiceStatus> status) { forced_ = std::move(status); }

    void beginFrame(World& world) override;

  private:
    struct Check {
        std::function<void(const ServiceStatus&)> done;
        ServiceStatus status;
    };

    std::vector<Check> pending_; // main thread only
    std::optional<ServiceStatus> forced_;
    std::atomic<bool> enabled_{false};
};

// The world's analytics client, made on first use.
AnalyticsClient& analyticsOf(World& world);

} // namespace engine
