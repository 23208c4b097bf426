/*
 * Looks up MonetizationManager::instance afresh on each call and forwards to it, so callers need
 * no check or stored pointer of their own.
 */
#include "game/progression/service_calls.h"

#include "game/ads/monetization_manager.h"

namespace crater {

void showInterstitial() {
    if (auto* ads = MonetizationManager::instance.get()) ads->ShowInterstitialMediation();
}

void showBigBanner() {
    if (auto* ads = MonetizationManager::instance.get()) ads->ShowBigBannerAd();
}

void hideBigBanner() {
    if (auto* ads = MonetizationManager::instance.get()) ads->HideBigBanner();
}

} // namespace crater
