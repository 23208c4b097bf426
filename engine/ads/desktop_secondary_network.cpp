/*
 * Simulates an ad network by posting listener calls to a callback thread that works on the run's
 * clock. Initialisation and loads are answered after the configured delay, and a load that passes
 * its verdict leaves the placement marked as loaded. A show uses up that mark on the caller's
 * thread, puts up an overlay, and turns its press and close events into further posted calls. The
 * mutex covers the state that callers and the worker share.
 */
#include "engine/ads/desktop_secondary_network.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cctype>

namespace engine {

// The callback thread's clock reads the world by reference, so the world must outlive this
// network. The fixed seed gives the same sequence of fill draws in each run.
DesktopSecondaryNetwork::DesktopSecondaryNetwork(World& world, std::shared_ptr<AdScreen> screen,
                                                 AdNetworkSettings settings,
                                                 std::optional<std::string> initError)
    : settings_(std::move(settings)), initError_(std::move(initError)), screen_(std::move(screen)),
      random_(AdSettings::kFillSeed),
      callbacks_(std::make_shared<CallbackThread>([&world] { return world.time().realTime(); })) {}

bool DesktopSecondaryNetwork::isRewardedPlacement(const std::string& placementId) {
    std::string lower = placementId;
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    // "MyRewardedVideo" becomes "myrewardedvideo" and matches.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("reward") != std::string::npos;
}

void DesktopSecondaryNetwork::initialize(const std::string& gameId, bool testMode,
                                         std::shared_ptr<SecondaryInitListener> listener) {
    Log::info("Secondary ads (desktop): initialising game " + gameId + (testMode ? " in test mode" : ""));
    std::optional<std::pair<AdErrorKind, std::string>> failure;
    // A configured error takes precedence over an empty game id. The outcome is settled here but
    // reported later from the posted call.
    if (initError_) failure = {AdErrorKind::Internal, *initError_};
    if (!failure && gameId.empty()) failure = {AdErrorKind::BadArgument, "the game id is empty"};
    callbacks_->post(settings_.delay, [this, listener, failure] {
        if (failure) {
            listener->initFailed(failure->first, failure->second);
            return;
        }
        {
            // The lock ends before the listener is told, because a listener that calls show from
            // initDone would otherwise block on this non-recursive mutex.
            std::lock_guard lock(mutex_);
            initialized_ = true;
        }
        listener->initDone();
    });
}

std::optional<std::pair<AdErrorKind, std::string>>
DesktopSecondaryNetwork::verdict(const std::string& placementId) {
    std::lock_guard lock(mutex_);
    if (!initialized_) return std::pair{AdErrorKind::Internal, std::string("the network has not started")};
    // Ids set to fail are answered before the random draw, so they don't shift the fill sequence
    // of other placements.
    if (std::find(settings_.failing.begin(), settings_.failing.end(), placementId) != settings_.failing.end())
        return std::pair{AdErrorKind::Internal, "loads of " + placementId + " are set to fail"};
    // The draw lies in [0, 1), so a fill of 1 accepts all draws and 0 accepts none; with 0.25, a
    // draw of 0.3 brings no ad.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= settings_.fill)
        return std::pair{AdErrorKind::Network, "no ad came back for " + placementId};
    // This is a set, so loading a placement twice before showing it still allows one show.
    loaded_.insert(placementId);
    return std::nullopt;
}

void DesktopSecondaryNetwork::load(const std::string& placementId,
                                   std::shared_ptr<SecondaryLoadListener> listener) {
    // The verdict is taken when the answer falls due, so a load requested before initialisation
    // ends can still succeed if that ends first.
    callbacks_->post(settings_.delay, [this, placementId, listener] {
        if (auto error = verdict(placementId)) {
            listener->loadFailed(placementId, error->first, error->second);
            return;
        }
        listener->loaded(placementId);
    });
}

void DesktopSecondaryNetwork::show(const std::string& placementId,
                                   std::shared_ptr<SecondaryShowListener> listener) {
    // Ads never stack: the placement stays loaded for a later show.
    if (screen_->hasOverlay()) {
        callbacks_->post(0.0, [placementId, listener] {
            listener->showFailed(placementId, AdErrorKind::Internal, "another ad is on screen");
        });
        return;
    }
    bool ready = false;
    {
        std::lock_guard lock(mutex_);
        // Erasing tests and consumes the mark in one step under the lock: 1 means it was loaded, 0
        // that it was not. Another show needs a new load.
        ready = loaded_.erase(placementId) > 0;
    }
    if (!ready) {
        callbacks_->post(0.0, [placementId, listener] {
            listener->showFailed(placementId, AdErrorKind::NotLoaded, placementId + " has no ad loaded");
        });
        return;
    }
    // An owning pointer in the overlay could keep the worker alive after the network is gone. With
    // a weak one, late presses and closes are dropped.
    std::weak_ptr<CallbackThread> thread = callbacks_;
    AdOverlay::Callbacks events;
    events.onPress = [thread, placementId, listener] {
        if (auto t = thread.lock()) t->post(0.0, [placementId, listener] { listener->clicked(placementId); });
    };
    events.onClose = [thread, placementId, listener](bool watched) {
        auto state = watched ? ShowCompletion::Completed : ShowCompletion::Skipped;
        if (auto t = thread.lock())
            t->post(0.0, [placementId, listener, state] { listener->showDone(placementId, state); });
    };
    float countdown = isRewardedPlacement(placementId) ? AdSettings::kRewardedSeconds : 0.0f;
    screen_->showOverlay("Test ad: " + placementId, countdown, std::move(events));
    callbacks_->post(0.0, [placementId, listener] { listener->showStarted(placementId); });
}

void DesktopSecondaryNetwork::update(World& world) {
    // This is the same clock that the constructor gives the callback thread, so due times and the
    // current time share one scale.
    callbacks_->advanceTo(world.time().realTime());
}

} // namespace engine
