#pragma once

#include "engine/ads/ad_screen.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/callback_thread.h"
#include "engine/ads/secondary_ad_network.h"

#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace engine {

// The secondary network on a desktop: every listener call comes on the network's own worker
// thread, at a moment fixed on the run's clock (a load answers after the settings' delay, with
// their fill rate); a shown placement is an overlay, refused while another ad is up, and one whose
// id names a reward runs the rewarded countdown.
class DesktopSecondaryNetwork : public SecondaryAdNetwork {
  public:
    DesktopSecondaryNetwork(World& world, std::shared_ptr<AdScreen> screen, AdNetworkSettings settings,
                            std::optional<std::string> initError);

    void initialize(const std::string& gameId, bool testMode,
                    std::shared_ptr<SecondaryInitListener> listener) override;
    void load(const std::string& placementId, std::shared_ptr<SecondaryLoadListener> listener) override;
    void show(const std::string& placementId, std::shared_ptr<SecondaryShowListener> listener) override;
    // Delivers the calls that have come due on the run's clock.
    void update(World& world) override;

    std::thread::id callbackThread() const { return callbacks_->id(); }
    static bool isRewardedPlacement(const std::string& placementId);

  private:
    // Why a load of this placement brings nothing, or empty when it brings an ad.
    std::optional<std::pair<AdErrorKind, std::string>> verdict(const std::string& placementId);

    AdNetworkSettings settings_;
    std::optional<std::string> initError_;
    std::shared_ptr<AdScreen> screen_;
    std::mutex mutex_; // guards the state below: the worker answers loads
    bool initialized_ = false;
    std::set<std::string> loaded_;
    std::mt19937 random_;
    // Last: its thread stops before the state above goes. Overlays hold it weakly.
    std::shared_ptr<CallbackThread> callbacks_;
};

} // namespace engine
