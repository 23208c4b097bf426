#include "game/startup/analytics_starter.h"

#include "engine/analytics/analytics_client.h"
#include "engine/core/log.h"

namespace crater {

void AnalyticsStarter::onFirstFrame() {
    // The completion runs on the client's worker thread: it touches only the switch and the log,
    // never this component or any game state.
    engine::AnalyticsClient::checkDependencies([](engine::ServiceStatus status) {
        if (status == engine::ServiceStatus::Available) {
            engine::AnalyticsClient::enableCollection(true);
            engine::Log::info("Analytics is ready");
            return;
        }
        engine::Log::error("Could not resolve all analytics dependencies: " + engine::toString(status));
    });
}

} // namespace crater
