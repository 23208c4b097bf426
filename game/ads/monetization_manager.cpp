/*
 * Loads, holds and shows the ads of a primary and a secondary network through one manager that
 * outlives scene changes. onCreate starts the secondary network and onFirstFrame the primary one;
 * each has its ads requested once its initialization answers. Primary ads wait in members until
 * shown, and their closed and show-failed events request replacements. Secondary ads are known by
 * placement id, and the OnSecondary methods keep SecondaryReady. Callbacks can outlive the
 * manager, so the lambdas that touch it go through a Ref and test it first.
 */
#include "game/ads/monetization_manager.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/ads/secondary_callbacks.h"
#include "game/core/save_data.h"

namespace crater {
namespace {

std::string textOf(const std::optional<engine::AdError>& error) {
    return error ? error->message : std::string();
}

} // namespace

// ---- Start-up ----

void MonetizationManager::onCreate() {
    world().keepAcrossScenes(object());
    // The first manager stays: a later one, such as from a scene loaded again, removes its object
    // without initializing a network here.
    if (instance) {
        object().destroy();
        return;
    }
    self_ =
        engine::Ref<MonetizationManager>(std::static_pointer_cast<MonetizationManager>(shared_from_this()));
    instance = self_;
    // Needs self_, so it comes after it. The same listener is passed to every later secondary load
    // and show.
    listener_ = std::make_shared<SecondaryCallbacks>(world().mainThread(), self_);
    engine::adsOf(world()).secondary().initialize(idOf(&GameData::SecondaryID), TestAds, listener_);
}

void MonetizationManager::onFirstFrame() {
    auto self = self_;
    // The status is not examined, so the first primary requests go out whatever it reports.
    engine::adsOf(world()).primary().initialize([self](const engine::InitStatus&) {
        MonetizationManager* m = self.get();
        if (!m) return;
        m->LoadInterstitial();
        m->LoadAppOpenAd();
        m->RequestRewardBasedVideo();
    });
}

// The member pointer picks which id of the record to read, so one check for a missing record
// serves all ads. An id that is not set gives an empty string without a log line.
std::string MonetizationManager::idOf(const std::optional<std::string> GameData::*field) const {
    if (!Gdata) {
        engine::Log::error("MonetizationManager has no game record: ad ids are empty");
        return {};
    }
    return (*Gdata.*field).value_or(std::string());
}

void MonetizationManager::setTimeScale(float scale) {
    world().time().setTimeScale(scale);
}

// ---- Primary interstitials ----

void MonetizationManager::LoadInterstitial() {
    // Runs once the primary network has answered and again whenever an interstitial closes or
    // fails to show.
    RequestInterstitialAds1();
    RequestInterstitialAds2();
    RequestInterstitialAds3();
}

// Returns the member itself, so callers can fill or reset it. Any number other than 1 and 2 means
// the third slot.
std::shared_ptr<engine::InterstitialAd>& MonetizationManager::slot(int number) {
    if (number == 1) return interstitial1;
    if (number == 2) return interstitial2;
    return interstitial3;
}

void MonetizationManager::requestInterstitial(int number) {
    static constexpr const std::optional<std::string> GameData::*kIds[] = {
        &GameData::Inter1, &GameData::Inter2, &GameData::Inter3};
    // number must be 1 to 3: it is turned into an index, so 2 reads Inter2, and 0 or 4 would read
    // outside the table.
    std::string adUnitId = idOf(kIds[number - 1]);
    // The old ad is released before the request, so slotReady is false for this slot until a new
    // one arrives.
    if (auto& held = slot(number)) {
        held->destroy();
        held.reset();
        engine::Log::info("Interstitial Destroyed");
    }
    auto self = self_;
    // The slot's number is captured rather than a reference, so the member is looked up after m is
    // known to exist.
    engine::adsOf(world()).primary().loadInterstitial(
        adUnitId, engine::AdRequest{},
        [self, number](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
            MonetizationManager* m = self.get();
            if (!m) return;
            if (!ad) {
                engine::Log::error("Interstitial Ad Failed To Load an Ad With Error " + textOf(error));
                return;
            }
            engine::Log::info("Interstitial" + std::to_string(number) + " Ad Loaded with Response" +
                              ad->responseInfo());
            // Two loads of one slot can overlap (a reload while the first is in flight): the ad
            // pushed out must still be released.
            auto& held = m->slot(number);
            if (held && held != ad) held->destroy();
            held = ad;
            m->RegisterReloadHandler(ad);
        });
}

void MonetizationManager::RegisterReloadHandler(const std::shared_ptr<engine::InterstitialAd>& ad) {
    auto self = self_;
    // The handlers capture the Ref and not the ad, so an ad does not keep itself alive through its
    // own events.
    ad->onClosed.add([self] {
        engine::Log::info("Interstitial Ad full screen content closed.");
        if (MonetizationManager* m = self.get()) m->LoadInterstitial();
    });
    ad->onShowFailed.add([self](const engine::AdError& error) {
        engine::Log::error("Interstitial ad failed to open full screen content with error : " +
                           error.message);
        if (MonetizationManager* m = self.get()) m->LoadInterstitial();
    });
}

// ---- Primary rewarded ad ----

void MonetizationManager::RequestRewardBasedVideo() {
    std::string adUnitId = idOf(&GameData::Reward);
    // Same steps as for an interstitial, with a single slot: release, request, then store the ad
    // if the manager still exists.
    if (rewardedad) {
        rewardedad->destroy();
        rewardedad.reset();
    }
    auto self = self_;
    engine::adsOf(world()).primary().loadRewarded(
        adUnitId, engine::AdRequest{},
        [self](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
            MonetizationManager* m = self.get();
            if (!m) return;
            if (!ad) {
                engine::Log::error("Rewarded Ad Failed To Load an Ad with Error" + textOf(error));
                return;
            }
            engine::Log::info("Rewarded Ad Loaded with Response" + ad->responseInfo());
            if (m->rewardedad && m->rewardedad != ad) m->rewardedad->destroy();
            m->rewardedad = ad;
            m->RegisterRewardedReloadHandler(ad);
        });
}

void MonetizationManager::RegisterRewardedReloadHandler(const std::shared_ptr<engine::RewardedAd>& ad) {
    auto self = self_;
    ad->onClosed.add([self] {
        engine::Log::info("Rewarded Ad full screen content closed.");
        if (MonetizationManager* m = self.get()) m->RequestRewardBasedVideo();
    });
    ad->onShowFailed.add([self](const engine::AdError& error) {
        engine::Log::error("Rewarded ad failed to open full screen content with error : " + error.message);
        if (MonetizationManager* m = self.get()) m->RequestRewardBasedVideo();
    });
}

// ---- App-open ad ----

void MonetizationManager::LoadAppOpenAd() {
    std::string adUnitId = idOf(&GameData::AppOpen);
    if (appopenad) {
        appopenad->destroy();
        appopenad.reset();
    }
    auto self = self_;
    engine::adsOf(world()).primary().loadAppOpen(
        adUnitId, engine::AdRequest{},
        [self](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
            MonetizationManager* m = self.get();
            if (!m) return;
            if (!ad) {
                engine::Log::error("App Open Ad Failed to load ad With Error " + textOf(error));
                return;
            }
            engine::Log::info("App open Ad Loaded with Response" + ad->responseInfo());
            if (m->appopenad && m->appopenad != ad) m->appopenad->destroy();
            m->appopenad = ad;
            m->RegisterEventHandlers(ad);
        });
}

void MonetizationManager::RegisterEventHandlers(const std::shared_ptr<engine::AppOpenAd>& ad) {
    auto self = self_;
    ad->onPaid.add([](std::int64_t amount, const std::string& currency) {
        engine::Log::info("App open ad paid " + std::to_string(amount) + " " + currency + ".");
    });
    ad->onImpression.add([] { engine::Log::info("App open ad recorded an impression."); });
    ad->onClicked.add([] { engine::Log::info("App open ad was clicked."); });
    // isShowingAd is set here and cleared when the ad closes, before the next one is requested.
    ad->onOpened.add([self] {
        if (MonetizationManager* m = self.get()) m->isShowingAd = true;
        engine::Log::info("App open ad full screen content opened.");
    });
    ad->onClosed.add([self] {
        if (MonetizationManager* m = self.get()) {
            m->isShowingAd = false;
            m->LoadAppOpenAd();
        }
        engine::Log::info("App open ad full screen content closed.");
    });
    ad->onShowFailed.add([self](const engine::AdError& error) {
        engine::Log::error("App open ad failed to open full screen content with error : " + error.message);
        if (MonetizationManager* m = self.get()) m->LoadAppOpenAd();
    });
}

// ---- Secondary network ----

void MonetizationManager::LoadSecondaryInterstitial() {
    engine::adsOf(world()).secondary().load(interstitialPlacementID, listener_);
}

void MonetizationManager::LoadAd() {
    engine::Log::info("Loading Ad: " + _iOSAdUnitId);
    engine::adsOf(world()).secondary().load(_iOSAdUnitId, listener_);
}

void MonetizationManager::OnSecondaryInitComplete() {
    LoadSecondaryInterstitial();
    LoadAd();
}

void MonetizationManager::OnSecondaryInitFailed(engine::AdErrorKind error, const std::string& message) {
    engine::Log::info("Secondary Ads Initialization Failed: " + std::string(engine::toString(error)) + " - " +
                      message + " ");
}

void MonetizationManager::OnSecondaryAdLoaded(const std::string&) {
    engine::Log::info("Secondary Ads Interstitial Loaded");
    SecondaryReady = true;
}

void MonetizationManager::OnSecondaryAdFailedToLoad(const std::string&, engine::AdErrorKind,
                                                    const std::string&) {
    SecondaryReady = false;
}

void MonetizationManager::OnSecondaryShowFailure(const std::string&, engine::AdErrorKind,
                                                 const std::string&) {}

void MonetizationManager::OnSecondaryShowStart(const std::string&) {
    engine::Log::info("Secondary Ads Showing Ad");
    // Game time stops while the ad runs; OnSecondaryShowComplete sets it going again.
    setTimeScale(0.0f);
}

void MonetizationManager::OnSecondaryShowClick(const std::string&) {
    SecondaryReady = false;
    LoadSecondaryInterstitial();
}

void MonetizationManager::OnSecondaryShowComplete(const std::string& placementId,
                                                  engine::ShowCompletion state) {
    // Pays just for the rewarded placement, watched to the end, after ShowRewardedVideoMediation
    // set rewardedAd; ShowAd alone does not set that flag. It is cleared first so that a repeated
    // completion cannot pay again. It is not rewardedad, which holds the primary network's ad.
    if (placementId == _iOSAdUnitId && state == engine::ShowCompletion::Completed && rewardedAd) {
        rewardedAd = false;
        RewardedVideoComplete();
    }
    setTimeScale(1.0f);
    // Nothing counts as ready until a load callback says so; both placements are requested again
    // whichever was shown.
    SecondaryReady = false;
    LoadSecondaryInterstitial();
    LoadAd();
}

// ---- Interstitial choosers ----

bool MonetizationManager::slotReady(int number) {
    auto& ad = slot(number);
    return ad && ad->canShow();
}

void MonetizationManager::ShowInterstitialMediation() {
    // The secondary network comes first here; ShowPrimaryInterstitialMediation has the reverse
    // order. With neither ready nothing is shown.
    if (SecondaryReady)
        ShowSecondaryInterstitial();
    else if (slotReady(1) || slotReady(2) || slotReady(3))
        showIntertialPriorityInstertial();
    // Runs on every path, so a caller that stopped the time gets it back even when no ad was
    // shown.
    setTimeScale(1.0f);
}

void MonetizationManager::ShowPrimaryInterstitialMediation() {
    if (slotReady(1) || slotReady(2) || slotReady(3)) {
        engine::Log::info("Showing Primary Ads Interstitial");
        showIntertialPriorityInstertial();
    } else if (SecondaryReady) {
        ShowSecondaryInterstitial();
    }
    setTimeScale(1.0f);
}

void MonetizationManager::showIntertialPriorityInstertial() {
    static constexpr const char* kLines[] = {"First Loaded", "Second Loaded", "Third Loaded"};
    // The lowest ready slot wins: with slot 1 empty and 2 and 3 ready, it shows 2, logs "Second
    // Loaded" and returns.
    for (int number = 1; number <= 3; ++number) {
        if (!slotReady(number)) continue;
        // Held for the call: the ad's own events may reload (and drop) the slot meanwhile.
        auto ad = slot(number);
        ad->show();
        engine::Log::info(kLines[number - 1]);
        return;
    }
    engine::Log::info("Nothing is loaaded1");
}

void MonetizationManager::ShowSecondaryInterstitial() {
    engine::adsOf(world()).secondary().show(interstitialPlacementID, listener_);
}

// ---- Rewarded videos ----

void MonetizationManager::ShowRewardedVideoMediation() {
    engine::Log::info("Watching Ad");
    // Set before the show, so the completion callback finds it and pays the reward.
    rewardedAd = true;
    ShowAd();
    setTimeScale(1.0f);
}

void MonetizationManager::ShowAd() {
    engine::adsOf(world()).secondary().show(_iOSAdUnitId, listener_);
}

void MonetizationManager::ShowSecondaryRewardedVideo() {
    ShowAd();
}

void MonetizationManager::ShowPrimaryRewardedAd() {
    if (!rewardedad || !rewardedad->canShow()) return;
    auto self = self_;
    // Keeps the ad alive during show: its closed and show-failed handlers call
    // RequestRewardBasedVideo, which resets the member.
    auto ad = rewardedad;
    // The reward follows the earned event and not the closing, and needs no rewardedAd flag.
    ad->show([self](const engine::RewardEarned&) {
        if (MonetizationManager* m = self.get()) m->RewardedVideoComplete();
    });
}

void MonetizationManager::RewardedVideoComplete() {
    // Both networks' rewards end here. The callback may be unset. Saving comes second so that what
    // it changed can be saved too.
    if (GiveLevelReward) GiveLevelReward();
    if (SaveData* keeper = SaveData::Instance.get()) keeper->SaveDataLocally();
}

// ---- Banners ----

void MonetizationManager::showBannerAd() {
    if (!bannersOn()) return;
    // A new view takes the held one's place; the old one is released so no strip is left that
    // nothing can hide.
    if (bannerAd) bannerAd->destroy();
    bannerAd = engine::adsOf(world()).primary().createBanner(
        idOf(&GameData::Banner), engine::AdSize::banner(), engine::AdPosition::Bottom);
    bannerAd->load(engine::AdRequest{});
    engine::Log::info("Banner");
}

void MonetizationManager::ShowBigBannerAd() {
    if (!bannersOn()) return;
    engine::Log::info("big Banner");
    // As in showBannerAd, the held view is released first; the two banners have separate members
    // and can be up together.
    if (BigBanner) BigBanner->destroy();
    BigBanner = engine::adsOf(world()).primary().createBanner(
        idOf(&GameData::BigBan), engine::AdSize::mediumRectangle(), engine::AdPosition::TopLeft);
    BigBanner->load(engine::AdRequest{});
}

void MonetizationManager::HideBannerAd() {
    if (!bannersOn() || !bannerAd) return;
    engine::Log::info("Banner Destroyed");
    bannerAd->hide();
    bannerAd->destroy();
    // The emptied member makes a second call return at the guard, and keeps showBannerAd from
    // destroying this view again.
    bannerAd.reset();
}

void MonetizationManager::HideBigBanner() {
    if (!bannersOn() || !BigBanner) return;
    engine::Log::info("Banner Big Destroyed");
    BigBanner->hide();
    BigBanner->destroy();
    BigBanner.reset();
}

// ---- App-open ad ----

void MonetizationManager::ShowAppOpenAd() {
    if (!appopenad || !appopenad->canShow()) {
        engine::Log::error("App open ad is not ready yet.");
        return;
    }
    engine::Log::info("Showing App Open Ad");
    // The game record can switch this ad off even when one is ready; without a record it is not
    // shown.
    if (!Gdata || !Gdata->AppOpenAd) return;
    // Held because the closed and show-failed handlers call LoadAppOpenAd, which resets the
    // member.
    auto ad = appopenad;
    ad->show();
}

} // namespace crater
