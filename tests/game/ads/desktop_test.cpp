#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ads/monetization_manager.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <fstream>

namespace crater::testing {
namespace {

// The manager on the desktop networks, as a player on a computer meets it.
class DesktopAds : public ::testing::Test {
  protected:
    void SetUp() override {
        Options options;
        options.contentDir = std::string(CRATER_SOURCE_DIR) + "/tests/game/ads/fixtures";
        scenario_ = std::make_unique<Scenario>(options);
        std::ofstream(scenario_->dataDir() + "/ads.json") << R"({"delay": 0})";
        ASSERT_TRUE(scenario_->load("Ads"));
        MonetizationManager::GiveLevelReward = [this] { ++rewards_; };
        ASSERT_TRUE(waitFor([] { return MonetizationManager::instance->SecondaryReady; }));
    }
    void TearDown() override { MonetizationManager::GiveLevelReward = nullptr; }

    // Frames (at most 5 s of them) until the condition holds; the secondary network answers on
    // its own thread, at the end of a frame.
    bool waitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 300; ++i) {
            scenario_->frame();
            if (condition()) return true;
        }
        return false;
    }
    float timeScale() { return scenario_->world().time().timeScale(); }
    bool closeAd() {
        engine::Object* close = scenario_->find("AdCloseButton");
        if (!close) return false;
        close->getComponent<engine::Button>()->click();
        return true;
    }

    std::unique_ptr<Scenario> scenario_;
    int rewards_ = 0;
};

TEST_F(DesktopAds, ARewardedVideoWatchedToTheEndPaysAndSavesAndOneClosedEarlyDoesNot) {
    struct Case {
        double watch;
        int rewards;
    };
    int loadedBefore = 0;
    for (Case c : {Case{0.5, 0}, Case{5.2, 1}}) {
        // Wait for both placements, so the rewarded one is loaded when the video is asked for.
        loadedBefore += 2;
        ASSERT_TRUE(waitFor(
            [&] { return scenario_->log().count("Secondary Ads Interstitial Loaded") >= loadedBefore; }));
        MonetizationManager::instance->ShowRewardedVideoMediation();
        ASSERT_TRUE(waitFor([&] { return timeScale() == 0.0f; })); // the show has started
        ASSERT_NE(scenario_->find("AdCloseButton"), nullptr);
        scenario_->run(c.watch);
        ASSERT_TRUE(closeAd());
        ASSERT_TRUE(waitFor([&] { return timeScale() == 1.0f; })); // the show has completed
        EXPECT_EQ(rewards_, c.rewards) << c.watch;
        EXPECT_EQ(MonetizationManager::instance->rewardedAd, c.rewards == 0);
    }
    EXPECT_NE(scenario_->prefsText().find("gameDatakey"), std::string::npos);
}

TEST_F(DesktopAds, AClosedPrimaryInterstitialReloadsItsSlots) {
    ASSERT_TRUE(
        waitFor([&] { return scenario_->log().containsPrefix("Interstitial3 Ad Loaded with Response"); }));
    MonetizationManager::instance->ShowPrimaryInterstitialMediation();
    EXPECT_TRUE(scenario_->log().contains("First Loaded"));
    ASSERT_TRUE(closeAd());
    EXPECT_TRUE(scenario_->log().contains("Interstitial Ad full screen content closed."));
    EXPECT_EQ(scenario_->log().count("Interstitial Destroyed"), 3);
    scenario_->frame();
    EXPECT_EQ(scenario_->find("AdCloseButton"), nullptr);
}

// Two ads never stack: an app-open ad asked for while an interstitial of either network is up is
// refused as a show failure, logged, and reloaded; once the first is closed it shows.
TEST_F(DesktopAds, AnAppOpenAdAskedForWhileAnotherAdIsUpIsRefused) {
    const std::string refused =
        "App open ad failed to open full screen content with error : another ad is on screen";
    struct Case {
        const char* first;
        void (MonetizationManager::*show)();
    };
    const Case cases[] = {
        {"primary interstitial", &MonetizationManager::ShowPrimaryInterstitialMediation},
        {"secondary interstitial", &MonetizationManager::ShowInterstitialMediation},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(waitFor([&] {
            auto* m = MonetizationManager::instance.get();
            return m->SecondaryReady && scenario_->log().containsPrefix("App open Ad Loaded with Response");
        })) << c.first;
        scenario_->log().clear();
        MonetizationManager& manager = *MonetizationManager::instance.get();
        (manager.*c.show)();
        scenario_->frame();
        manager.ShowAppOpenAd();
        scenario_->frame();
        EXPECT_TRUE(scenario_->log().contains("Showing App Open Ad")) << c.first;
        EXPECT_TRUE(scenario_->log().contains(refused)) << c.first;
        EXPECT_FALSE(scenario_->log().contains("App open ad full screen content opened.")) << c.first;
        EXPECT_FALSE(manager.isShowingAd);
        EXPECT_EQ(scenario_->world().find("AdOverlayCanvas")->childCount(), 1) << c.first;
        EXPECT_TRUE(scenario_->log().containsPrefix("App open Ad Loaded with Response")) << c.first;

        ASSERT_TRUE(closeAd());
        manager.ShowAppOpenAd();
        EXPECT_TRUE(scenario_->log().contains("App open ad full screen content opened.")) << c.first;
        EXPECT_TRUE(manager.isShowingAd);
        ASSERT_TRUE(closeAd());
        scenario_->frame();
    }
}

} // namespace
} // namespace crater::testing
