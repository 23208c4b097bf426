#pragma once

#include "engine/ads/ad_types.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class FullScreenAd;

// A network's side of one loaded full-screen ad.
class FullScreenAdHandle {
  public:
    virtual ~FullScreenAdHandle() = default;
    virtual bool canShow() const = 0;
    // Puts the ad on screen; events are raised on `ad` later, onReward when a rewarded ad pays.
    virtual void show(const std::shared_ptr<FullScreenAd>& ad,
                      std::function<void(const RewardEarned&)> onReward) = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;
};

} // namespace engine
