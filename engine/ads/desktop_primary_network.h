#pragma once

#include "engine/ads/ad_screen.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/primary_ad_network.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace engine {

// The primary network on a desktop: loads answer on the main thread after the settings' delay on
// the run's clock, with their fill rate; ads show as overlays, one at a time, banners as strips.
class DesktopPrimaryNetwork : public PrimaryAdNetwork {
  public:
    DesktopPrimaryNetwork(World& world, std::shared_ptr<AdScreen> screen, AdNetworkSettings settings);

    void initialize(std::function<void(const InitStatus&)> done) override;
    void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          AdLoadCallback<InterstitialAd> done) override;
    void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                      AdLoadCallback<RewardedAd> done) override;
    void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<AppOpenAd> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    void update(World& world) override;

    int pendingLoads() const { return static_cast<int>(pending_.size()); }

  private:
    struct Pending {
        double due = 0.0;
        std::function<void()> answer;
    };
    template <class Ad> void queueLoad(AdFormat format, const std::string& adUnitId, AdLoadCallback<Ad> done);
    // Why a load of this id brings nothing, or empty when it brings an ad.
    std::optional<AdError> verdict(const std::string& adUnitId);

    World& world_;
    AdNetworkSettings settings_;
    std::shared_ptr<AdScreen> screen_;
    std::vector<Pending> pending_;
    std::mt19937 random_;
    int served_ = 0;
};

} // namespace engine
