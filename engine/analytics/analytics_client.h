#pragma once

#include "engine/analytics/service_status.h"

#include <functional>
#include <optional>

namespace engine {

// The analytics client. Nothing leaves the device: collection is a switch the game turns on once
// the dependency check reports Available.
class AnalyticsClient {
  public:
    // Runs the check on a worker thread and calls done(status) on that worker thread, never on the
    // caller's. Returns at once.
    static void checkDependencies(std::function<void(ServiceStatus)> done);

    static void enableCollection(bool on); // any thread
    static bool collectionEnabled();

    // Makes later checks report this status (a setting, or a test); nullopt restores the real check.
    static void setForcedStatus(std::optional<ServiceStatus> status);

    // Joins every check started so far.
    static void waitForIdle();
};

} // namespace engine
