#include "game/progression/service_calls.h"

#include "game/ads/monetization_manager.h"
#include "game/audio/sound_manager.h"

namespace crater {

void playCatalogueEffect(AudioClipsSource::Clip AudioClipsSource::*clip) {
    auto* clips = AudioClipsSource::Instance.get();
    if (!clips) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect(clips->*clip);
}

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
