/*
 * Describes MonetizationManager to the engine's registry, so that scene data can name its two
 * fields and its operations. Each entry ties a text name to a member pointer, in one chained call.
 */
#include "game/ads/ads_types.h"

#include "engine/data/registry.h"
#include "game/ads/monetization_manager.h"

namespace crater {

// The strings are what scene data refers to, so a member can be renamed in C++ while its string
// must stay, odd spellings such as showIntertialPriorityInstertial included. Of the two fields,
// TestAds goes to the secondary network's initialize and Gdata supplies the ad ids; onCreate
// already reads both.
void registerAdsTypes(engine::Registry& registry) {
    registry.type<MonetizationManager>("MonetizationManager")
        .field("TestAds", &MonetizationManager::TestAds)
        .field("Gdata", &MonetizationManager::Gdata)
        .op("LoadInterstitial", &MonetizationManager::LoadInterstitial)
        .op("LoadAppOpenAd", &MonetizationManager::LoadAppOpenAd)
        .op("LoadSecondaryInterstitial", &MonetizationManager::LoadSecondaryInterstitial)
        .op("LoadAd", &MonetizationManager::LoadAd)
        .op("ShowInterstitialMediation", &MonetizationManager::ShowInterstitialMediation)
        .op("ShowPrimaryInterstitialMediation", &MonetizationManager::ShowPrimaryInterstitialMediation)
        .op("showIntertialPriorityInstertial", &MonetizationManager::showIntertialPriorityInstertial)
        .op("ShowSecondaryInterstitial", &MonetizationManager::ShowSecondaryInterstitial)
        .op("ShowRewardedVideoMediation", &MonetizationManager::ShowRewardedVideoMediation)
        .op("ShowAd", &MonetizationManager::ShowAd)
        .op("ShowSecondaryRewardedVideo", &MonetizationManager::ShowSecondaryRewardedVideo)
        .op("ShowPrimaryRewardedAd", &MonetizationManager::ShowPrimaryRewardedAd)
        .op("RewardedVideoComplete", &MonetizationManager::RewardedVideoComplete)
        .op("showBannerAd", &MonetizationManager::showBannerAd)
        .op("HideBannerAd", &MonetizationManager::HideBannerAd)
        .op("ShowBigBannerAd", &MonetizationManager::ShowBigBannerAd)
        .op("HideBigBanner", &MonetizationManager::HideBigBanner)
        .op("ShowAppOpenAd", &MonetizationManager::ShowAppOpenAd);
}

} // namespace crater
