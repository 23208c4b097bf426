#pragma once

#include "engine/ads/full_screen_ad.h"

namespace engine {

// An ad shown when the app comes to the front (the main menu).
class AppOpenAd : public FullScreenAd {
  public:
    AppOpenAd(std::string adUnitId, std::unique_ptr<FullScreenAdHandle> handle)
        : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId), std::move(handle)) {}
    void show() { showWith({}); }
};

} // namespace engine
