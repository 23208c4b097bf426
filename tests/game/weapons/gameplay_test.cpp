#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/planet/planet_destroyer.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

// The shipped game: from the splash into level 1 of the planet mode, where holding the laser on the
// planet destroys it.
TEST(GamePlayWeaponsTest, HoldingTheLaserOnLevelOnesPlanetCompletesTheLevel) {
    Scenario s;
    ASSERT_TRUE(s.load("Splash"));
    ASSERT_TRUE(s.runUntil([] { return static_cast<bool>(GameManager::Instance); }, 2.0));
    GameManager::Instance->SelectedMode = 1;
    GameManager::Instance->SelectedLevel = 1;
    s.world().loadScene("GamePlay");
    ASSERT_TRUE(s.runUntil([&] { return s.world().activeScene().name() == "GamePlay"; }, 3.0));
    s.run(0.5);
    ASSERT_TRUE(s.tap("LaserButton"));
    ASSERT_TRUE(s.hold("Planet", 20.0));
    EXPECT_TRUE(s.log().containsPrefix("Hiting Object "));
    ASSERT_TRUE(PlanetDestroyer::Instance);
    EXPECT_GE(PlanetDestroyer::Instance->Damage, 99.0f);
    EXPECT_TRUE(s.runUntil([&] { return s.log().contains("LEVEL COMPLETE"); }, 20.0));
}

} // namespace
} // namespace crater::testing
