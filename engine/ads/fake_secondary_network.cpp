/*
 * Logs the calls made to it and keeps the latest listener of each kind, which the fire methods
 * then call on demand. They all go through deliver, which picks the calling thread or a
 * short-lived worker. Nothing is checked against the log, so callbacks can be fired in any order,
 * repeatedly, and for placements that were never loaded.
 */
#include "engine/ads/fake_secondary_network.h"

#include <algorithm>
#include <thread>

namespace engine {

void FakeSecondaryNetwork::initialize(const std::string& gameId, bool testMode,
                                      std::shared_ptr<SecondaryInitListener> listener) {
    calls_.push_back("initialize " + gameId + (testMode ? " test" : " live"));
    // A later call replaces the earlier listener, so fires reach the newest one.
    init_ = std::move(listener);
}

void FakeSecondaryNetwork::load(const std::string& placementId,
                                std::shared_ptr<SecondaryLoadListener> listener) {
    calls_.push_back("load " + placementId);
    load_ = std::move(listener);
}

void FakeSecondaryNetwork::show(const std::string& placementId,
                                std::shared_ptr<SecondaryShowListener> listener) {
    calls_.push_back("show " + placementId);
    show_ = std::move(listener);
}

int FakeSecondaryNetwork::count(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

bool FakeSecondaryNetwork::deliver(bool hasListener, const std::function<void()>& call) const {
    // Returning here keeps the closures from running with a null listener, which they would
    // dereference.
    if (!hasListener) return false;
    if (!onThread_) {
        call();
        return true;
    }
    std::thread worker(call);
    // Joining means the callback has finished when the fire returns, so the caller can check its
    // effects without further synchronisation. An exception leaving the callback on this thread
    // would end the program.
    worker.join();
    return true;
}

bool FakeSecondaryNetwork::fireInitComplete() {
    // The local copy, captured by value, keeps the listener alive even if its callback leads to a
    // new initialize that replaces the stored one.
    auto l = init_;
    return deliver(l != nullptr, [l] { l->initDone(); });
}

bool FakeSecondaryNetwork::fireInitFailed(AdErrorKind error, const std::string& message) {
    auto l = init_;
    return deliver(l != nullptr, [l, error, message] { l->initFailed(error, message); });
}

bool FakeSecondaryNetwork::fireLoaded(const std::string& placementId) {
    auto l = load_;
    return deliver(l != nullptr, [l, placementId] { l->loaded(placementId); });
}

bool FakeSecondaryNetwork::fireFailedToLoad(const std::string& placementId, AdErrorKind error,
                                            const std::string& message) {
    auto l = load_;
    return deliver(l != nullptr,
                   [l, placementId, error, message] { l->loadFailed(placementId, error, message); });
}

bool FakeSecondaryNetwork::fireShowStart(const std::string& placementId) {
    auto l = show_;
    return deliver(l != nullptr, [l, placementId] { l->showStarted(placementId); });
}

bool FakeSecondaryNetwork::fireShowClick(const std::string& placementId) {
    auto l = show_;
    return deliver(l != nullptr, [l, placementId] { l->clicked(placementId); });
}

bool FakeSecondaryNetwork::fireShowComplete(const std::string& placementId, ShowCompletion state) {
    // Firing does not clear the listener, so start, click and completion can all go to the one
    // given to a single show.
    auto l = show_;
    return deliver(l != nullptr, [l, placementId, state] { l->showDone(placementId, state); });
}

bool FakeSecondaryNetwork::fireShowFailure(const std::string& placementId, AdErrorKind error,
                                           const std::string& message) {
    auto l = show_;
    return deliver(l != nullptr,
                   [l, placementId, error, message] { l->showFailed(placementId, error, message); });
}

} // namespace engine
