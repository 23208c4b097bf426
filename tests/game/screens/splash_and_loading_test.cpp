#include "engine/core/world.h"
#include "engine/tween/easing.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/startup/loading.h"
#include "game/startup/splash_loading.h"
#include "tests/game/menus/game_flow.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class Screens : public GameFlow {
  protected:
    // Runs until the scene changes; the real seconds it took, or -1 when it did not within maxSeconds.
    double realSecondsUntilScene(const std::string& name, double maxSeconds) {
        const double start = world().time().realTime();
        if (!s().runUntil([&] { return currentScene() == name; }, maxSeconds)) return -1.0;
        return world().time().realTime() - start;
    }
};

TEST_F(Screens, SplashShowsTheBigBannerFromTwoToTenSecondsAndTheMenuAtTwelve) {
    GameManager::Instance->GData->BannerAd = true;
    s().run(1.9);
    EXPECT_FALSE(s().log().contains("big Banner"));
    s().run(0.2);
    EXPECT_TRUE(s().log().contains("big Banner"));
    s().run(7.8);
    EXPECT_FALSE(s().log().contains("Banner Big Destroyed"));
    s().run(0.2);
    EXPECT_TRUE(s().log().contains("Banner Big Destroyed"));
    EXPECT_EQ(currentScene(), "Splash");
    ASSERT_GT(realSecondsUntilScene("MainMenu", 3.0), 0.0);
    EXPECT_NEAR(world().time().realTime(), 12.0, 0.05);
}

// The splash's bar shows how far its wait has come: half at six seconds, full when the menu opens.
TEST_F(Screens, TheSplashBarFillsOverItsWait) {
    auto fill = [&] {
        return at("SplashScreen/ProgressBack/Progress").getComponent<engine::Image>()->fillAmount();
    };
    s().run(6.0);
    EXPECT_NEAR(fill(), 0.5f, 0.01f);
    s().run(5.9);
    EXPECT_NEAR(fill(), 1.0f, 0.01f);
}

TEST_F(Screens, ASlowerGameStretchesTheSplash) {
    world().time().setTimeScale(0.5f);
    ASSERT_GT(realSecondsUntilScene("MainMenu", 30.0), 0.0);
    EXPECT_NEAR(world().time().realTime(), 24.0, 0.1);
}

TEST_F(Screens, SplashWithABarFillsInGameTimeButOpensTheMenuAfterFiveRealSeconds) {
    world().time().setTimeScale(0.5f);
    engine::Object& bar = world().createObject("LoadingBar");
    auto& image = bar.addComponent<engine::Image>();
    image.setFillAmount(0.0f);
    engine::Object& driver = world().createObject("SplashDriver");
    driver.addComponent<SplashLoading>().LoadingBar = bar.ref();
    s().run(4.9);
    EXPECT_EQ(currentScene(), "Splash");
    // 2.45 s of game time into the 5 s fill; a fill on the real clock would be all but full.
    EXPECT_NEAR(image.fillAmount(), engine::evaluate(engine::kDefaultEase, 2.45f / 5.0f), 0.01f);
    EXPECT_NEAR(realSecondsUntilScene("MainMenu", 1.0), 0.1, 0.05);
}

TEST_F(Screens, TheOverlayHidesItselfOnceSixSecondsAfterItsFirstStart) {
    engine::Object& overlay = world().createObject("Overlay");
    world().keepAcrossScenes(overlay); // outlives the splash, which ends at 12 s
    overlay.addComponent<Loading>();
    s().run(2.0);
    overlay.setActive(false);
    s().frame();
    overlay.setActive(true);
    s().run(3.9);
    EXPECT_TRUE(overlay.activeOwn());
    s().run(0.2);
    EXPECT_FALSE(overlay.activeOwn());
    overlay.setActive(true);
    s().run(7.0);
    EXPECT_TRUE(overlay.activeOwn());
}

TEST_F(Screens, TheLoadingScreenGivesWayToTheLevel) {
    goTo("Loading");
    ASSERT_TRUE(s().runUntil([&] { return currentScene() == "GamePlay"; }, 3.0));
    EXPECT_EQ(world().find("LoadingScreen"), nullptr);
}

} // namespace
} // namespace crater::testing
