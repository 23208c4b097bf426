#pragma once

#include "engine/ads/ad_overlay.h"
#include "engine/ads/ad_types.h"
#include "engine/core/ref.h"

#include <string>

namespace engine {

class Object;
class World;

// Where the desktop ad networks draw: interface objects on two canvases above every other one that
// survive scene changes. A full-screen ad is a dark image over the whole screen (it takes every
// press while it is up) with a title and a button named "AdCloseButton"; a banner is a strip that
// takes no presses.
class AdScreen {
  public:
    static constexpr int kBannerDrawOrder = 32766;
    static constexpr int kOverlayDrawOrder = 32767;

    explicit AdScreen(World& world) : world_(world) {}

    World& world() const { return world_; }
    // The overlay's AdOverlay runs its countdown and close button.
    Ref<Object> showOverlay(const std::string& title, float countdownSeconds, AdOverlay::Callbacks callbacks);
    // A full-screen ad of either network is up and not yet closed.
    bool hasOverlay() const;
    // A strip at the position, inactive until the caller shows it.
    Ref<Object> makeBanner(const std::string& label, AdSize size, AdPosition position);

  private:
    Object& canvas(Ref<Object>& slot, const char* name, int drawOrder);

    World& world_;
    Ref<Object> overlayCanvas_;
    Ref<Object> bannerCanvas_;
};

} // namespace engine
