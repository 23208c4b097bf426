#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ads/monetization_manager.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace crater::testing {
namespace {

using namespace std::chrono_literals;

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

    // Frames until the condition holds; the secondary network answers on its own thread.
    bool waitFor(const std::function<bool()>& condition) {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            scenario_->frame();
            if (condition()) return true;
            std::this_thread::sleep_for(1ms);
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
    // The early close leaves a wide margin: frames run while the worker thread answers.
    int loadedBefore = 0;
    for (Case c : {Case{0.5, 0}, Case{5.2, 1}}) {
        // Both placements answer on the network's thread in either order: wait for both, so the
        // rewarded one is loaded when the video is asked for.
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

} // namespace
} // namespace crater::testing
