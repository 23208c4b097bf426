#pragma once

#include "engine/analytics/dependency_status.h"

#include <functional>
#include <optional>

namespace engine {

// The analytics client. Nothing leaves the device: collection is a switch the game turns on once
// the dependency check reports Available.
class AnalyticsClient {
  public:
    // Runs the check on a worker thread and calls done(status) on that worker thread, never on the
    // caller's. Returns at once.
    static void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

    static void setAnalyticsCollectionEnabled(bool on); // any thread
    static bool analyticsCollectionEnabled();

    // Makes later checks report this status (a setting, or a test); nullopt restores the real check.
    static void setForcedStatus(std::optional<DependencyStatus> status);

    // Joins every check started so far.
    static void waitForIdle();
};

} // namespace engine
