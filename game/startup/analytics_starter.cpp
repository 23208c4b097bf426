#include "game/startup/analytics_starter.h"

#include "engine/analytics/analytics_client.h"
#include "engine/core/log.h"

namespace crater {

void AnalyticsStarter::onStart() {
    // The completion runs on the client's worker thread: it touches only the switch and the log,
    // never this component or any game state.
    engine::AnalyticsClient::checkAndFixDependenciesAsync([](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available) {
            engine::AnalyticsClient::setAnalyticsCollectionEnabled(true);
            engine::Log::info("Analytics is ready");
            return;
        }
        engine::Log::error("Could not resolve all analytics dependencies: " + engine::toString(status));
    });
}

} // namespace crater
