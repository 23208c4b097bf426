#include "game/startup/analytics_starter.h"

#include "engine/analytics/analytics_client.h"
#include "engine/core/log.h"

namespace crater {

void AnalyticsStarter::onFirstFrame() {
    // The completion runs on the client's worker thread: it touches only the switch and the log,
    // never this component or any game state. The client belongs to the world, which outlives it.
    engine::AnalyticsClient& client = engine::analyticsOf(world());
    client.checkDependencies([&client](const engine::ServiceStatus& status) {
        if (status.isAvailable()) {
            client.enableCollection(true);
            engine::Log::info("Analytics is ready");
            return;
        }
        engine::Log::error("Could not resolve all analytics dependencies: " + engine::toString(status));
    });
}

} // namespace crater
