#pragma once

#include "engine/ads/secondary_ad_network.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"

namespace crater {

class MonetizationManager;

// The manager's listener for the secondary network, which may call it on any thread: every
// callback is queued to the main thread and runs there only while the manager is alive.
class SecondaryCallbacks : public engine::SecondaryInitListener,
                           public engine::SecondaryLoadListener,
                           public engine::SecondaryShowListener {
  public:
    SecondaryCallbacks(engine::MainThreadQueue& queue, engine::Ref<MonetizationManager> manager)
        : queue_(queue), manager_(std::move(manager)) {}

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::SecondaryInitError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::SecondaryLoadError error,
                          const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, engine::ShowCompletionState state) override;
    void OnShowFailure(const std::string& placementId, engine::SecondaryShowError error,
                       const std::string& message) override;

  private:
    template <class F> void toMainThread(F call);

    engine::MainThreadQueue& queue_; // the world's; the networks stop calling before it goes
    engine::Ref<MonetizationManager> manager_;
};

} // namespace crater
