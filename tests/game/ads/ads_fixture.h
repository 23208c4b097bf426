/*
 * Loads the "Ads" scene with its advertising manager on two fake networks, so that a test decides
 * when each network answers. The fakes record the calls they receive, and tests compare those
 * records with the log, the time scale and the saved preferences.
 */
#pragma once

#include "engine/ads/ad_networks.h"
#include "engine/ads/fake_primary_network.h"
#include "engine/ads/fake_secondary_network.h"
#include "game/ads/monetization_manager.h"
#include "game/core/save_data.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

namespace crater::testing {

// The advertising manager of a small start-up scene, on scriptable networks.
class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Options options;
        options.contentDir = std::string(CRATER_SOURCE_DIR) + "/tests/game/ads/fixtures";
        scenario_ = std::make_unique<Scenario>(options);
        // The networks go in before the scene loads, because loading it already makes the manager
        // initialise both.
        engine::installAdNetworks(scenario_->world(), primary_, secondary_);
        ASSERT_TRUE(scenario_->load("Ads"));
        ASSERT_TRUE(MonetizationManager::instance);
        MonetizationManager::GiveLevelReward = [this] { ++rewardsGiven_; };
    }
    // The hook is static and captures this test, so it must not outlive it.
    void TearDown() override { MonetizationManager::GiveLevelReward = nullptr; }

    MonetizationManager& manager() { return *MonetizationManager::instance.get(); }
    GameData& record() { return *manager().Gdata; }
    engine::LogCapture& log() { return scenario_->log(); }
    float timeScale() { return scenario_->world().time().timeScale(); }
    void setTimeScale(float s) { scenario_->world().time().setTimeScale(s); }
    // Queued secondary callbacks run on the next frame.
    void frame() { scenario_->frame(); }
    bool saved() const { return scenario_->prefsText().find("gameDatakey") != std::string::npos; }

    // Both networks initialised and every start-up load answered with an ad.
    void loadEverything() {
        // Completing the initialisation issues the primary loads, so succeedAll() has to follow
        // it. The secondary loads are only requested here: SecondaryReady stays false until a test
        // fires one as loaded.
        primary_->completeInitialize();
        primary_->succeedAll();
        secondary_->fireInitComplete();
        frame();
    }
    // Searches newest first and skips destroyed ads, so after a reload it finds the replacement.
    // Null when no live ad has that id.
    std::shared_ptr<engine::FullScreenAd> interstitial(const std::string& unit) {
        for (auto it = primary_->ads().rbegin(); it != primary_->ads().rend(); ++it)
            if ((*it)->adUnitId() == unit && !(*it)->isDestroyed()) return *it;
        return nullptr;
    }

    std::shared_ptr<engine::FakePrimaryNetwork> primary_ = std::make_shared<engine::FakePrimaryNetwork>();
    std::shared_ptr<engine::FakeSecondaryNetwork> secondary_ =
        std::make_shared<engine::FakeSecondaryNetwork>();
    std::unique_ptr<Scenario> scenario_;
    int rewardsGiven_ = 0;
};

} // namespace crater::testing
