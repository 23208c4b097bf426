#pragma once

#include "engine/ads/full_screen_ad.h"

namespace engine {

// A video the viewer watches for a reward; onReward runs when the network says it was earned.
class RewardedAd : public FullScreenAd {
  public:
    RewardedAd(std::string adUnitId, std::unique_ptr<FullScreenAdHandle> handle)
        : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId), std::move(handle)) {}
    void show(std::function<void(const RewardEarned&)> onReward) { showWith(std::move(onReward)); }
};

} // namespace engine
