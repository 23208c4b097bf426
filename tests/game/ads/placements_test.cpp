/*
 * Covers which ad the manager picks for each show request, and what a show does to game time,
 * rewards and the saved record. Every test begins with the primary ads loaded, the secondary
 * network initialised but not ready, and empty call lists and log. Tests then make ads showable or
 * blocked, call one of the manager's choosers, and compare the exact calls each network received.
 * Secondary results need a frame() to arrive; the primary ones used here do not.
 */
#include "ads_fixture.h"

namespace crater::testing {
namespace {

using engine::AdFormat;
using engine::ShowCompletion;

class Placements : public AdsTest {
  protected:
    // The clearing comes last so that start-up calls and log lines do not appear in the exact
    // comparisons below.
    void SetUp() override {
        AdsTest::SetUp();
        loadEverything();
        primary_->clearCalls();
        secondary_->clearCalls();
        log().clear();
    }
    void secondaryReady() {
        secondary_->fireLoaded("Interstitial_Android");
        frame();
        secondary_->clearCalls();
    }
    // Counts primary shows only; secondary ones are checked through that network's own calls. The
    // search is anchored at position 0, so a call must begin with "show ".
    int shows() const {
        int n = 0;
        for (const auto& c : primary_->calls())
            if (c.rfind("show ", 0) == 0) ++n;
        return n;
    }
};

TEST_F(Placements, TheSecondaryFirstChooserPrefersTheSecondaryNetworkAndTheOtherPrefersThePrimary) {
    secondaryReady();
    // An unusual scale makes the reset to 1 visible; starting from 1 would prove nothing. It is
    // set again before the second chooser for the same reason.
    setTimeScale(0.3f);
    manager().ShowInterstitialMediation();
    EXPECT_EQ(secondary_->calls(), std::vector<std::string>{"show Interstitial_Android"});
    EXPECT_EQ(shows(), 0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    secondary_->clearCalls();
    setTimeScale(0.3f);
    manager().ShowPrimaryInterstitialMediation();
    EXPECT_EQ(primary_->calls(), std::vector<std::string>{"show Interstitial inter-1"});
    EXPECT_TRUE(secondary_->calls().empty());
    EXPECT_TRUE(log().contains("Showing Primary Ads Interstitial"));
    EXPECT_TRUE(log().contains("First Loaded"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(Placements, EachChooserFallsBackToTheOtherNetworkAndWithNothingReadyShowsNothing) {
    for (auto* ad :
         {interstitial("inter-1").get(), interstitial("inter-2").get(), interstitial("inter-3").get()})
        primary_->setCanShow(*ad, false);
    manager().ShowInterstitialMediation();
    manager().ShowPrimaryInterstitialMediation();
    EXPECT_EQ(shows(), 0);
    EXPECT_TRUE(secondary_->calls().empty());
    // With all three slots blocked, the choosers stop before the priority chooser, which would
    // otherwise have logged this line.
    EXPECT_FALSE(log().contains("Nothing is loaaded1")); // the priority chooser is not reached

    secondaryReady();
    manager().ShowPrimaryInterstitialMediation();
    EXPECT_EQ(secondary_->calls(), std::vector<std::string>{"show Interstitial_Android"});

    primary_->setCanShow(*interstitial("inter-3"), true);
    // Readiness is cleared by hand and only the third slot can show, so the secondary-first
    // chooser has to fall back past slots 1 and 2.
    manager().SecondaryReady = false;
    manager().ShowInterstitialMediation();
    EXPECT_EQ(primary_->calls(), std::vector<std::string>{"show Interstitial inter-3"});
    EXPECT_TRUE(log().contains("Third Loaded"));
}

TEST_F(Placements, ThePriorityChooserTakesTheFirstReadySlot) {
    struct Case {
        std::vector<const char*> blocked;
        const char* shown;
        const char* line;
    };
    const Case cases[] = {
        {{}, "show Interstitial inter-1", "First Loaded"},
        {{"inter-1"}, "show Interstitial inter-2", "Second Loaded"},
        {{"inter-1", "inter-2"}, "show Interstitial inter-3", "Third Loaded"},
        {{"inter-1", "inter-2", "inter-3"}, nullptr, "Nothing is loaaded1"},
    };
    for (const auto& c : cases) {
        primary_->succeedAll();
        // Blocks persist between cases, so every slot is made showable again before this case's
        // own blocks are applied. No show is closed here, so the ads stay alive and each lookup
        // finds one.
        for (const char* unit : {"inter-1", "inter-2", "inter-3"})
            primary_->setCanShow(*interstitial(unit), true);
        for (const char* unit : c.blocked)
            primary_->setCanShow(*interstitial(unit), false);
        primary_->clearCalls();
        log().clear();
        manager().showIntertialPriorityInstertial();
        EXPECT_EQ(primary_->calls(),
                  c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
        EXPECT_EQ(log().texts(), std::vector<std::string>{c.line});
    }
}

// The shared readiness flag is set by the rewarded load, so the chooser asks for the interstitial
// placement, which has not reported a load, and passes over the primary ads that could show.
TEST_F(Placements, ARewardedPlacementLoadAloneMakesTheChooserTryTheSecondaryInterstitial) {
    secondary_->fireLoaded("Rewarded_Android");
    frame();
    secondary_->clearCalls();
    manager().ShowInterstitialMediation();
    EXPECT_EQ(secondary_->calls(), std::vector<std::string>{"show Interstitial_Android"});
    EXPECT_EQ(shows(), 0);
    secondary_->fireShowFailure("Interstitial_Android", engine::AdErrorKind::NotLoaded, "not loaded");
    frame();
    EXPECT_TRUE(manager().SecondaryReady); // a show failure leaves readiness as it was
}

TEST_F(Placements, ASkippedRewardedVideoPaysNothingAndTheNextCompletedOnePaysOnce) {
    setTimeScale(0.5f);
    manager().ShowRewardedVideoMediation();
    EXPECT_TRUE(log().contains("Watching Ad"));
    EXPECT_TRUE(manager().rewardedAd);
    EXPECT_EQ(secondary_->calls(), std::vector<std::string>{"show Rewarded_Android"});
    // Game time goes from 0.5 to 1 on the request, to 0 when the show starts, and back to 1 when
    // it completes.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    secondary_->fireShowStart("Rewarded_Android");
    frame();
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(log().contains("Secondary Ads Showing Ad"));
    secondary_->clearCalls();
    secondary_->fireShowComplete("Rewarded_Android", ShowCompletion::Skipped);
    frame();
    EXPECT_EQ(rewardsGiven_, 0);
    // The reward stays pending after a skip, so a later completed video can still pay it.
    EXPECT_TRUE(manager().rewardedAd);
    EXPECT_FALSE(saved());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(manager().SecondaryReady);
    // A finished show clears readiness and requests both placements again, not just the one that
    // was shown.
    EXPECT_EQ(secondary_->calls(),
              (std::vector<std::string>{"load Interstitial_Android", "load Rewarded_Android"}));

    // The undetermined end pays nothing, the first completed one pays and clears the pending flag,
    // and the second finds nothing pending: 0 + 1 + 0 = 1.
    for (auto state : {ShowCompletion::Undetermined, ShowCompletion::Completed, ShowCompletion::Completed}) {
        manager().ShowAd();
        secondary_->fireShowComplete("Rewarded_Android", state);
        frame();
    }
    EXPECT_EQ(rewardsGiven_, 1);
    EXPECT_FALSE(manager().rewardedAd);
    EXPECT_TRUE(saved());
    EXPECT_TRUE(log().containsPrefix("Game Saved Data{"));
}

// Payment needs both the rewarded placement and a pending reward. The first half has the flag but
// the wrong placement, the second the right placement but no flag.
TEST_F(Placements, ACompletedInterstitialPlacementNeverPaysAndTheRewardedOneOnlyWhenPending) {
    manager().rewardedAd = true;
    manager().ShowSecondaryInterstitial();
    secondary_->fireShowComplete("Interstitial_Android", ShowCompletion::Completed);
    frame();
    EXPECT_EQ(rewardsGiven_, 0);
    EXPECT_TRUE(manager().rewardedAd);

    manager().rewardedAd = false;
    manager().ShowSecondaryRewardedVideo();
    secondary_->fireShowComplete("Rewarded_Android", ShowCompletion::Completed);
    frame();
    EXPECT_EQ(rewardsGiven_, 0);
    EXPECT_FALSE(saved());
}

TEST_F(Placements, AnyCompletedSecondaryShowRestoresGameTimeEvenWhilePaused) {
    // The scale is 0 before the show as well, so ending at 1 shows that completion sets normal
    // speed and does not restore the earlier value.
    setTimeScale(0.0f);
    manager().ShowSecondaryInterstitial();
    secondary_->fireShowStart("Interstitial_Android");
    frame();
    secondary_->fireShowComplete("Interstitial_Android", ShowCompletion::Skipped);
    frame();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(Placements, ThePrimaryRewardedAdPaysWhenTheNetworkReportsTheRewardAndLeavesTimeAlone) {
    setTimeScale(0.5f);
    manager().ShowPrimaryRewardedAd();
    EXPECT_EQ(primary_->calls(), std::vector<std::string>{"show Rewarded reward-1"});
    // Showing the ad is not enough; the reward is paid only when the network reports it as earned.
    EXPECT_EQ(rewardsGiven_, 0);
    EXPECT_TRUE(primary_->earnReward());
    EXPECT_EQ(rewardsGiven_, 1);
    EXPECT_TRUE(saved());
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_FALSE(manager().rewardedAd);

    primary_->clearCalls();
    manager().ShowPrimaryRewardedAd(); // the shown ad cannot be shown again
    EXPECT_TRUE(primary_->calls().empty());
}

TEST_F(Placements, WithoutALevelSelectionHookTheRewardIsOnlySaved) {
    // Removes the hook set by the base fixture. Completing a video must then skip the call and
    // still save.
    MonetizationManager::GiveLevelReward = nullptr;
    manager().RewardedVideoComplete();
    EXPECT_TRUE(saved());
}

TEST_F(Placements, BannersAreShownAndHiddenOnlyUnderTheBannerSwitch) {
    manager().showBannerAd();
    manager().ShowBigBannerAd();
    EXPECT_EQ(primary_->calls(),
              (std::vector<std::string>{"banner banner-1 320x50 Bottom", "banner load banner-1",
                                        "banner bigban-1 300x250 TopLeft", "banner load bigban-1"}));
    EXPECT_EQ(log().texts(), (std::vector<std::string>{"Banner", "big Banner"}));
    primary_->clearCalls();
    log().clear();
    manager().HideBannerAd();
    manager().HideBigBanner();
    EXPECT_EQ(primary_->calls(),
              (std::vector<std::string>{"banner hide banner-1", "banner destroy banner-1",
                                        "banner hide bigban-1", "banner destroy bigban-1"}));
    EXPECT_EQ(log().texts(), (std::vector<std::string>{"Banner Destroyed", "Banner Big Destroyed"}));
    EXPECT_FALSE(manager().bannerAd);
    EXPECT_FALSE(manager().BigBanner);

    primary_->clearCalls();
    log().clear();
    manager().HideBannerAd(); // nothing held
    // The earlier hide dropped the handle, so a second one has nothing to hide or destroy.
    EXPECT_TRUE(primary_->calls().empty());

    manager().showBannerAd();
    // The switch guards hiding as well as showing, so a banner has to be hidden before the switch
    // goes off.
    record().BannerAd = false; // a banner on screen stays up once the switch is off
    primary_->clearCalls();
    log().clear();
    manager().HideBannerAd();
    manager().showBannerAd();
    manager().ShowBigBannerAd();
    EXPECT_TRUE(primary_->calls().empty());
    EXPECT_TRUE(log().texts().empty());
    EXPECT_TRUE(manager().bannerAd);
}

TEST_F(Placements, ANewBannerReleasesTheOneItReplaces) {
    manager().showBannerAd();
    primary_->clearCalls();
    manager().showBannerAd();
    // The old banner is destroyed before the new one is created, so two never exist together. It
    // is not hidden first, unlike in HideBannerAd().
    EXPECT_EQ(primary_->calls(),
              (std::vector<std::string>{"banner destroy banner-1", "banner banner-1 320x50 Bottom",
                                        "banner load banner-1"}));
}

TEST_F(Placements, TheAppOpenAdShowsOnlyWhenLoadedShowableAndSwitchedOn) {
    struct Case {
        bool loaded;
        bool switchOn;
        std::vector<std::string> lines;
        bool shown;
    };
    const Case cases[] = {
        {true, true, {"Showing App Open Ad"}, true},
        {true, false, {"Showing App Open Ad"}, false},
        {false, true, {"App open ad is not ready yet."}, false},
    };
    for (const auto& c : cases) {
        primary_->succeedAll();
        auto ad = primary_->lastAd(AdFormat::AppOpen);
        primary_->setCanShow(*ad, c.loaded);
        record().AppOpenAd = c.switchOn;
        primary_->clearCalls();
        log().clear();
        manager().ShowAppOpenAd();
        EXPECT_EQ(log().texts(), c.lines);
        EXPECT_EQ(shows(), c.shown ? 1 : 0);
        if (!c.loaded) {
            EXPECT_EQ(log().lines()[0].level, engine::LogLevel::Error);
        }
        // Closing the shown ad makes the manager request a new one, which succeedAll() answers at
        // the start of the next case.
        if (c.shown) ad->onClosed.raise();
    }
}

} // namespace
} // namespace crater::testing
