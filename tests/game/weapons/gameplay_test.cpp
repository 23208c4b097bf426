#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/planet/game_play_handler.h"
#include "game/planet/planet_destroyer.h"
#include "game/weapons/rocket_launcher.h"
#include "tests/game/weapons/weapon_range.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

void enterLevel(Scenario& s, int mode, int level) {
    ASSERT_TRUE(s.load("Splash"));
    ASSERT_TRUE(s.runUntil([] { return static_cast<bool>(GameManager::Instance); }, 2.0));
    GameManager::Instance->SelectedMode = mode;
    GameManager::Instance->SelectedLevel = level;
    s.world().loadScene("GamePlay");
    ASSERT_TRUE(s.runUntil([&] { return s.world().activeScene().name() == "GamePlay"; }, 3.0));
    s.run(0.5);
}

// The shipped game: a tap on a crater of the level's planet with the bomb thrower deals its damage.
TEST(GamePlayWeaponsTest, ABombOnACraterOfTheShippedPlanetDealsTwo) {
    Scenario s;
    enterLevel(s, 1, 2);
    ASSERT_TRUE(s.tap("BombButton"));
    engine::Object* crater = nullptr;
    for (auto* o : s.world().findAllTagged("earth1"))
        if (!crater || o->position().z > crater->position().z) crater = o;
    ASSERT_NE(crater, nullptr);
    engine::Vec2 p = screenPointOf(s, *crater);
    s.frame([&](engine::InputState& in) {
        in.mouseMove(p);
        in.mouseButton(0, true, p);
    });
    s.frame([&](engine::InputState& in) { in.mouseButton(0, false, p); });
    ASSERT_TRUE(PlanetDestroyer::Instance);
    EXPECT_TRUE(s.runUntil([] { return PlanetDestroyer::Instance->Damage > 0.0f; }, 2.0));
    EXPECT_FLOAT_EQ(PlanetDestroyer::Instance->Damage, 2.0f);
}

// The shipped game: steady fire in the enemies mode shoots planes down.
TEST(GamePlayWeaponsTest, SteadyFireInTheEnemiesModeShootsPlanesDown) {
    Scenario s;
    enterLevel(s, 2, 1);
    auto* launcher = s.world().findComponent<RocketLauncher>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_FLOAT_EQ(s.world().time().timeScale(), 0.5f);
    EXPECT_TRUE(s.runUntil(
        [&] {
            launcher->Attack();
            return GamePlayHandler::SharedInstance->DeadEnemies > 0;
        },
        60.0));
}

// The shipped game: from the splash into level 1 of the planet mode, where holding the laser on the
// planet destroys it.
TEST(GamePlayWeaponsTest, HoldingTheLaserOnLevelOnesPlanetCompletesTheLevel) {
    Scenario s;
    enterLevel(s, 1, 1);
    ASSERT_TRUE(s.tap("LaserButton"));
    ASSERT_TRUE(s.hold("Planet", 20.0));
    EXPECT_TRUE(s.log().containsPrefix("Hiting Object "));
    ASSERT_TRUE(PlanetDestroyer::Instance);
    EXPECT_GE(PlanetDestroyer::Instance->Damage, 99.0f);
    EXPECT_TRUE(s.runUntil([&] { return s.log().contains("LEVEL COMPLETE"); }, 20.0));
}

} // namespace
} // namespace crater::testing
