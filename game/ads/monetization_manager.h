#pragma once

#include "engine/ads/ad_types.h"
#include "engine/ads/app_open_ad.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_data.h"

#include <functional>
#include <memory>
#include <string>

namespace crater {

class SecondaryCallbacks;

// The game's one advertising component: keeps the two networks' ads loaded and shows them when the
// rest of the game asks. Lives for the whole run.
class MonetizationManager : public engine::Component {
  public:
    std::shared_ptr<engine::BannerView> bannerAd;
    std::shared_ptr<engine::BannerView> BigBanner;
    bool isShowingAd = false;
    inline static engine::Ref<MonetizationManager> instance;
    bool TestAds = false;
    std::shared_ptr<GameData> Gdata;
    bool SecondaryReady = false;
    bool rewardedAd = false;

    // Pays a completed rewarded video to the level-selection screen, when one is live. Level
    // selection sets it; it must reach the screen through that screen's static instance, so it holds
    // nothing of one world.
    inline static std::function<void()> GiveLevelReward;

    // Loading.
    void LoadInterstitial();
    void LoadAppOpenAd();
    void LoadSecondaryInterstitial();
    void LoadAd();

    // The secondary network's callbacks, on the main thread.
    void OnSecondaryInitComplete();
    void OnSecondaryInitFailed(engine::AdErrorKind error, const std::string& message);
    void OnSecondaryAdLoaded(const std::string& placementId);
    void OnSecondaryAdFailedToLoad(const std::string& placementId, engine::AdErrorKind error,
                                   const std::string& message);
    void OnSecondaryShowFailure(const std::string& placementId, engine::AdErrorKind error,
                                const std::string& message);
    void OnSecondaryShowStart(const std::string& placementId);
    void OnSecondaryShowClick(const std::string& placementId);
    void OnSecondaryShowComplete(const std::string& placementId, engine::ShowCompletion state);

    // Placements.
    void ShowInterstitialMediation();
    void ShowPrimaryInterstitialMediation();
    void showIntertialPriorityInstertial();
    void ShowSecondaryInterstitial();
    void ShowRewardedVideoMediation();
    void ShowAd();
    void ShowSecondaryRewardedVideo();
    void ShowPrimaryRewardedAd();
    void RewardedVideoComplete();
    void showBannerAd();
    void HideBannerAd();
    void ShowBigBannerAd();
    void HideBigBanner();
    void ShowAppOpenAd();

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    void RequestInterstitialAds1() { requestInterstitial(1); }
    void RequestInterstitialAds2() { requestInterstitial(2); }
    void RequestInterstitialAds3() { requestInterstitial(3); }
    void RegisterReloadHandler(const std::shared_ptr<engine::InterstitialAd>& ad);
    void RequestRewardBasedVideo();
    void RegisterRewardedReloadHandler(const std::shared_ptr<engine::RewardedAd>& ad);
    void RegisterEventHandlers(const std::shared_ptr<engine::AppOpenAd>& ad);

    void requestInterstitial(int slot);
    std::shared_ptr<engine::InterstitialAd>& slot(int number);
    bool slotReady(int number);
    std::string idOf(const std::optional<std::string> GameData::*field) const;
    bool bannersOn() const { return Gdata && Gdata->BannerAd; }
    void setTimeScale(float scale);

    std::shared_ptr<engine::InterstitialAd> interstitial1;
    std::shared_ptr<engine::InterstitialAd> interstitial2;
    std::shared_ptr<engine::InterstitialAd> interstitial3;
    std::shared_ptr<engine::AppOpenAd> appopenad;
    std::shared_ptr<engine::RewardedAd> rewardedad;
    std::string interstitialPlacementID = "Interstitial_Android";
    std::string _iOSAdUnitId = "Rewarded_Android";

    engine::Ref<MonetizationManager> self_;
    std::shared_ptr<SecondaryCallbacks> listener_;
};

} // namespace crater
