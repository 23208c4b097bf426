/*
 * Carries the secondary network's callbacks over to the manager's matching handlers. Each override
 * wraps its arguments in a small lambda and hands it to toMainThread, which posts it to the
 * world's queue with a weak handle to the manager. The lambdas capture their strings by value,
 * because the queued call runs later, when the references passed in may no longer be valid.
 */
#include "game/ads/secondary_callbacks.h"

#include "game/ads/monetization_manager.h"

namespace crater {

// Takes a callable that accepts the manager by reference, so the liveness check stays in this one
// place and the overrides need none.
template <class F> void SecondaryCallbacks::toMainThread(F call) {
    // The manager is only touched on the main thread: a Ref is only read there.
    engine::Ref<MonetizationManager> manager = manager_;
    // The manager is looked up again when the queued call runs, because it may be destroyed after
    // posting; the call is then dropped.
    queue_.post(manager.weak(), [manager, call] {
        if (MonetizationManager* m = manager.get()) call(*m);
    });
}

void SecondaryCallbacks::initDone() {
    toMainThread([](MonetizationManager& m) { m.OnSecondaryInitComplete(); });
}

void SecondaryCallbacks::initFailed(engine::AdErrorKind error, const std::string& message) {
    toMainThread([error, message](MonetizationManager& m) { m.OnSecondaryInitFailed(error, message); });
}

void SecondaryCallbacks::loaded(const std::string& placementId) {
    toMainThread([placementId](MonetizationManager& m) { m.OnSecondaryAdLoaded(placementId); });
}

void SecondaryCallbacks::loadFailed(const std::string& placementId, engine::AdErrorKind error,
                                    const std::string& message) {
    toMainThread([placementId, error, message](MonetizationManager& m) {
        m.OnSecondaryAdFailedToLoad(placementId, error, message);
    });
}

void SecondaryCallbacks::showStarted(const std::string& placementId) {
    toMainThread([placementId](MonetizationManager& m) { m.OnSecondaryShowStart(placementId); });
}

void SecondaryCallbacks::clicked(const std::string& placementId) {
    toMainThread([placementId](MonetizationManager& m) { m.OnSecondaryShowClick(placementId); });
}

void SecondaryCallbacks::showDone(const std::string& placementId, engine::ShowCompletion state) {
    toMainThread(
        [placementId, state](MonetizationManager& m) { m.OnSecondaryShowComplete(placementId, state); });
}

void SecondaryCallbacks::showFailed(const std::string& placementId, engine::AdErrorKind error,
                                    const std::string& message) {
    toMainThread([placementId, error, message](MonetizationManager& m) {
        m.OnSecondaryShowFailure(placementId, error, message);
    });
}

} // namespace crater
