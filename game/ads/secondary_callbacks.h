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

    void initDone() override;
    void initFailed(engine::AdErrorKind error, const std::string& message) override;
    void loaded(const std::string& placementId) override;
    void loadFailed(const std::string& placementId, engine::AdErrorKind error,
                    const std::string& message) override;
    void showStarted(const std::string& placementId) override;
    void clicked(const std::string& placementId) override;
    void showDone(const std::string& placementId, engine::ShowCompletion state) override;
    void showFailed(const std::string& placementId, engine::AdErrorKind error,
                    const std::string& message) override;

  private:
    template <class F> void toMainThread(F call);

    engine::MainThreadQueue& queue_; // the world's; the networks stop calling before it goes
    engine::Ref<MonetizationManager> manager_;
};

} // namespace crater
