#pragma once

#include "engine/ads/ad_types.h"
#include "engine/ads/app_open_ad.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class World;

// What a load brings: the ad, or none and (usually) an error.
template <class Ad> using AdLoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

// The primary ad network. Every callback and ad event comes on the main thread.
class PrimaryAdNetwork {
  public:
    virtual ~PrimaryAdNetwork() = default;

    virtual void initialize(std::function<void(const InitStatus&)> done) = 0;
    virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  AdLoadCallback<InterstitialAd> done) = 0;
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                              AdLoadCallback<RewardedAd> done) = 0;
    virtual void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             AdLoadCallback<AppOpenAd> done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;

    // Called once per frame by the world's ad service.
    virtual void update(World&) {}
};

} // namespace engine
