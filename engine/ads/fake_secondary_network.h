#pragma once

#include "engine/ads/secondary_ad_network.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A scriptable secondary network for tests: it records every call and lets the test fire each
// listener callback, on the calling thread or, like the real network, on a worker thread.
class FakeSecondaryNetwork : public SecondaryAdNetwork {
  public:
    void initialize(const std::string& gameId, bool testMode,
                    std::shared_ptr<SecondaryInitListener> listener) override;
    void load(const std::string& placementId, std::shared_ptr<SecondaryLoadListener> listener) override;
    void show(const std::string& placementId, std::shared_ptr<SecondaryShowListener> listener) override;

    // "initialize <gameId> test|live", "load <placement>", "show <placement>".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    int count(const std::string& call) const;

    // Each fire below runs on a fresh thread, joined before the fire returns.
    void setDeliverOnThread(bool onThread) { onThread_ = onThread; }

    // Each returns false when no listener of that kind was given.
    bool fireInitComplete();
    bool fireInitFailed(AdErrorKind error, const std::string& message);
    bool fireLoaded(const std::string& placementId);
    bool fireFailedToLoad(const std::string& placementId, AdErrorKind error, const std::string& message);
    bool fireShowStart(const std::string& placementId);
    bool fireShowClick(const std::string& placementId);
    bool fireShowComplete(const std::string& placementId, ShowCompletion state);
    bool fireShowFailure(const std::string& placementId, AdErrorKind error, const std::string& message);

  private:
    bool deliver(bool hasListener, const std::function<void()>& call) const;

    std::vector<std::string> calls_;
    bool onThread_ = false;
    std::shared_ptr<SecondaryInitListener> init_;
    std::shared_ptr<SecondaryLoadListener> load_;
    std::shared_ptr<SecondaryShowListener> show_;
};

} // namespace engine
