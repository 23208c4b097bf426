/*
 * Plays a weapons range with the bomb thrower selected and checks what a tap does, from the throw
 * to the bomb's removal. Taps go in as mouse or touch input at the screen point of a target, and
 * the results are read from the planet's damage, the bombs still in the world, the sounds played
 * and the log. Damage comes at the impact and not at the throw, so tests that expect it run the
 * range until it arrives.
 */
#include "engine/render/mesh_view.h"
#include "game/planet/game_play_handler.h"
#include "game/planet/planet_destroyer.h"
#include "game/weapons/instantiator.h"
#include "game/weapons/projectile_move_script.h"
#include "tests/game/weapons/weapon_range.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class BombTest : public ::testing::Test {
  protected:
    void SetUp() override {
        range = playRange("WeaponsRange");
        ASSERT_TRUE(range);
        ASSERT_TRUE(range->tap("BombButton"));
        ASSERT_TRUE(thrower().enabled());
    }

    Instantiator& thrower() { return *range->find("Weapons/BombPlayer")->getComponent<Instantiator>(); }
    float damage() { return range->find("Planet")->getComponent<PlanetDestroyer>()->Damage; }
    // A bomb counts from its throw until it is removed, so one that has already hit something is
    // still included.
    int bombsInFlight() {
        return static_cast<int>(range->world().findComponents<ProjectileMoveScript>().size());
    }
    // The crater marker nearest the camera: the one a player sees in the middle of the planet.
    engine::Object& frontCrater() {
        engine::Object* best = nullptr;
        for (auto* o : range->world().findAllTagged("earth1"))
            if (!best || o->position().z > best->position().z) best = o;
        return *best;
    }
    // The press and the release need a frame each, and the pointer is moved first so that the
    // press lands on the target.
    void tapAt(engine::Vec2 p) {
        range->frame([&](engine::InputState& in) {
            in.mouseMove(p);
            in.mouseButton(0, true, p);
        });
        range->frame([&](engine::InputState& in) { in.mouseButton(0, false, p); });
    }

    std::unique_ptr<Scenario> range;
};

TEST_F(BombTest, TapOnACraterThrowsABombThatDealsTwoAndLightsTheCrater) {
    engine::Object& crater = frontCrater();
    auto* renderer = crater.getComponent<engine::MeshView>();
    ASSERT_FALSE(renderer->enabled());
    tapAt(screenPointOf(*range, crater));
    EXPECT_EQ(bombsInFlight(), 1);
    EXPECT_EQ(playsOf(*range, "Shoot"), 1);
    EXPECT_TRUE(range->log().contains("Hiting Object " + crater.name()));

    ASSERT_TRUE(range->runUntil([&] { return damage() > 0.0f; }, 1.5));
    EXPECT_FLOAT_EQ(damage(), 2.0f);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(playsOf(*range, "HIt"), 1);
    EXPECT_EQ(playsOf(*range, "Blast"), 1); // the bomb's own impact sound
    range->run(1.2);
    EXPECT_NEAR(crater.localScale().x, ProjectileMoveScript::kCraterScale, 1e-3f);
    EXPECT_EQ(bombsInFlight(), 0); // removed after its shrink
    // Still two after the bomb has gone: one bomb deals its damage once.
    EXPECT_FLOAT_EQ(damage(), 2.0f);
}

TEST_F(BombTest, ALitCraterStillTakesDamageButDoesNotGrowAgain) {
    engine::Object& crater = frontCrater();
    tapAt(screenPointOf(*range, crater));
    ASSERT_TRUE(range->runUntil([&] { return damage() >= 2.0f; }, 1.5));
    range->run(1.5);
    // A scale that growth would not produce, so any second growth would show as a change from 42.
    crater.setLocalScale(engine::Vec3(42.0f));
    tapAt(screenPointOf(*range, crater));
    ASSERT_TRUE(range->runUntil([&] { return damage() >= 4.0f; }, 1.5));
    range->run(1.2);
    EXPECT_FLOAT_EQ(crater.localScale().x, 42.0f);
    EXPECT_EQ(playsOf(*range, "HIt"), 2);
}

TEST_F(BombTest, TapOnEmptySkyThrowsNothingAndPlaysNothing) {
    tapAt({30.0f, 680.0f});
    EXPECT_EQ(bombsInFlight(), 0);
    EXPECT_EQ(playsOf(*range, "Shoot"), 0);
    EXPECT_FALSE(thrower().status);
}

TEST_F(BombTest, OnlyTheAcceptedTagsTakeABomb) {
    struct Case {
        const char* tag;
        int bombs;
    };
    engine::Object& target = *range->find("Shape2");
    // Plane and Bullet refuse the bomb, while the other tags take it, even Untagged.
    for (Case c :
         {Case{"Plane", 0}, Case{"Bullet", 0}, Case{"shape", 1}, Case{"Untagged", 1}, Case{"earth", 1}}) {
        target.setTag(c.tag);
        // The sound count runs on across the cases, so each compares with its own start.
        int before = playsOf(*range, "Shoot");
        tapAt(screenPointOf(*range, target));
        EXPECT_EQ(bombsInFlight(), c.bombs) << c.tag;
        EXPECT_EQ(playsOf(*range, "Shoot") - before, c.bombs) << c.tag;
        EXPECT_EQ(thrower().status, c.bombs == 1) << c.tag;
        // The next case counts bombs from zero, so this one has to be gone first.
        range->run(3.1); // the bomb's three seconds
    }
}

TEST_F(BombTest, ABombOnPlainGroundFliesOnAndDealsNothing) {
    tapAt(screenPointOf(*range, *range->find("SparedMoon")));
    EXPECT_EQ(bombsInFlight(), 1);
    range->run(1.0);
    EXPECT_FLOAT_EQ(damage(), 0.0f);
    auto bombs = range->world().findComponents<ProjectileMoveScript>();
    ASSERT_EQ(bombs.size(), 1u);
    // It has hit the ground, yet it stays in the world until its time is up, here after 1.0 and
    // 2.1 seconds.
    EXPECT_TRUE(bombs.front()->collided);
    range->run(2.1); // its three seconds are up
    EXPECT_EQ(bombsInFlight(), 0);
}

TEST_F(BombTest, MousePressAndBeginningTouchInOneFrameThrowTwoBombs) {
    engine::Vec2 p = screenPointOf(*range, frontCrater());
    // The mouse and the touch are read separately, so each throws its own bomb, and two hits of
    // two make the four damage expected below.
    range->frame([&](engine::InputState& in) {
        in.mouseMove(p);
        in.mouseButton(0, true, p);
        in.touchBegin(3, p + engine::Vec2(4.0f, 0.0f));
    });
    EXPECT_EQ(bombsInFlight(), 2);
    EXPECT_EQ(playsOf(*range, "Shoot"), 2);
    // Touches that go on do not throw again.
    range->frame([&](engine::InputState& in) { in.touchMove(3, p); });
    range->frame([&](engine::InputState& in) { in.touchEnd(3, p); });
    EXPECT_EQ(bombsInFlight(), 2);
    EXPECT_TRUE(range->runUntil([&] { return damage() >= 4.0f; }, 1.5)) << damage();
}

TEST_F(BombTest, SelectBombKeepsToTheListAndThrowsTheChosenBomb) {
    // An index outside the list leaves the choice at bomb 0 and only logs a line.
    thrower().SelectBomb(5);
    EXPECT_EQ(thrower().currentBomb, 0);
    EXPECT_TRUE(range->log().contains("No bomb 5 to select"));
    ASSERT_TRUE(range->tap("IceBombButton"));
    EXPECT_EQ(thrower().currentBomb, 1);
    tapAt(screenPointOf(*range, frontCrater()));
    EXPECT_NE(range->find("IceBomb"), nullptr);
}

TEST_F(BombTest, TheLaserButtonTakesTheThrowerAway) {
    EXPECT_NE(range->find("Hud/WeaponControls/BombButton/Selected"), nullptr);
    ASSERT_TRUE(range->tap("LaserButton"));
    EXPECT_NE(range->find("Hud/WeaponControls/LaserButton/Selected"), nullptr);
    EXPECT_EQ(range->find("Hud/WeaponControls/BombButton/Selected"), nullptr);
    // Switching weapons disables the thrower, which is why the tap on a crater below throws
    // nothing.
    EXPECT_FALSE(thrower().enabled());
    EXPECT_EQ(GamePlayHandler::SharedInstance->CurrentPlayer, 0);
    tapAt(screenPointOf(*range, frontCrater()));
    EXPECT_EQ(bombsInFlight(), 0);
}

} // namespace
} // namespace crater::testing
