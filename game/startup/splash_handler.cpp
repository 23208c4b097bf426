/*
 * Runs two independent sequences from the same first frame. The banner is shown at 2 seconds and
 * hidden at 10 (2 + 8), and the menu is requested at 12, so changing one delay means checking it
 * against the others.
 */
#include "game/startup/splash_handler.h"

#include "game/ads/monetization_manager.h"
#include "game/shell/scene_change.h"

namespace crater {

namespace {

constexpr float kBannerDelay = 2.0f;
constexpr float kBannerShown = 8.0f;
constexpr float kMenuDelay = 12.0f;

} // namespace

void SplashHandler::onFirstFrame() {
    startSequence(bannerSequence());
    startSequence(sceneSequence());
}

engine::Sequence SplashHandler::bannerSequence() {
    co_await engine::WaitSeconds{kBannerDelay};
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->ShowBigBannerAd();
    co_await engine::WaitSeconds{kBannerShown};
    // Looked up again because the manager may have gone during the eight-second wait.
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->HideBigBanner();
}

engine::Sequence SplashHandler::sceneSequence() {
    co_await engine::WaitSeconds{kMenuDelay};
    changeScene("MainMenu");
}

} // namespace crater
