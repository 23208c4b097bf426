#pragma once

#include "engine/ads/full_screen_ad.h"

namespace engine {

// An interstitial between two moments of the game.
class InterstitialAd : public FullScreenAd {
  public:
    InterstitialAd(std::string adUnitId, std::unique_ptr<FullScreenAdHandle> handle)
        : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), std::move(handle)) {}
    void show() { showWith({}); }
};

} // namespace engine
