/*
 * Plays the rocket weapon, the planes it strikes and the level's kill count through whole scenes,
 * and steps PlaneFlying alone in a bare world. The fixture loads RocketRange, fires through the
 * launcher and reads the outcome from the world, the captured log and the recorded sound plays.
 * GamePlayHandler and UIManager are reached through static instances, so a scene has to be loaded
 * first. runGame counts game seconds, while run and runUntil count frames of 1/60 s whatever the
 * time scale.
 */
#include "engine/core/world.h"
#include "game/planet/game_play_handler.h"
#include "game/progression/ui_manager.h"
#include "game/weapons/plane_flying.h"
#include "game/weapons/rocket_launcher.h"
#include "game/weapons/rocket_system.h"
#include "tests/game/weapons/weapon_range.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class RocketTest : public ::testing::Test {
  protected:
    // A fatal assertion here makes the framework skip the test body, so the tests use range
    // without checking it for null.
    void SetUp() override {
        range = playRange("RocketRange");
        ASSERT_TRUE(range);
    }

    RocketLauncher& launcher() { return *range->find("Weapons/Rockets")->getComponent<RocketLauncher>(); }
    // Counts rockets that have already struck as well, until their objects are removed from the
    // world.
    int rockets() { return static_cast<int>(range->world().findComponents<RocketSystem>().size()); }
    GamePlayHandler& level() { return *GamePlayHandler::SharedInstance.get(); }
    // Frames until that much game time has passed.
    void runGame(double seconds) {
        // The 1e-6 slack absorbs rounding in the summed frame times, which could otherwise cost an
        // extra frame. At half speed 0.3 s takes 36 frames of 1/120 s. With a time scale of 0 the
        // loop would not end.
        double until = range->world().time().time() + seconds;
        while (range->world().time().time() < until - 1e-6)
            range->frame();
    }

    std::unique_ptr<Scenario> range;
};

TEST_F(RocketTest, TheLauncherSlowsTheGameToHalfSpeed) {
    EXPECT_FLOAT_EQ(range->world().time().timeScale(), 0.5f);
}

TEST_F(RocketTest, OneRocketPerHalfSecondOfGameTime) {
    ASSERT_TRUE(range->tap("FireButton"));
    EXPECT_EQ(rockets(), 1);
    EXPECT_EQ(playsOf(*range, "RoccketLauncher"), 1);
    runGame(0.3);
    // Only 0.3 s have passed, so this shot is refused; the one after the next wait comes at about
    // 0.55 s and is accepted.
    launcher().Attack();
    EXPECT_EQ(rockets(), 1);
    EXPECT_EQ(playsOf(*range, "RoccketLauncher"), 1);
    runGame(0.25); // 0.5 s of game time is a whole second of real time at half speed
    EXPECT_GT(range->world().time().realTime(), 1.0);
    launcher().Attack();
    // Checked by sound, since the number of plays never drops while the number of rockets falls as
    // they are removed.
    EXPECT_EQ(playsOf(*range, "RoccketLauncher"), 2);
}

TEST_F(RocketTest, ARocketThatStrikesAPlaneRemovesItAndCountsOneKill) {
    launcher().Attack();
    // The limit is 120 frames, which is one second of game time at half speed.
    ASSERT_TRUE(range->runUntil([&] { return !range->find("NearPlane"); }, 2.0));
    EXPECT_EQ(level().DeadEnemies, 1);
    EXPECT_TRUE(range->log().contains("Plane"));
    EXPECT_TRUE(range->log().contains("Dead Enemies1"));
    EXPECT_EQ(playsOf(*range, "Blast"), 1);
    EXPECT_NE(range->find("PlaneBlast"), nullptr);
    // Timeline after the strike, in game time: by 0.1 s the rocket has shrunk to nothing but still
    // exists, by about 4.05 s it is gone while the blast remains, and by about 5.05 s the blast is
    // gone too.
    runGame(0.1);
    auto rocketsLeft = range->world().findComponents<RocketSystem>();
    ASSERT_EQ(rocketsLeft.size(), 1u);
    EXPECT_NEAR(rocketsLeft.front()->object().localScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(rocketsLeft.front()->object().child(0)->activeOwn());
    runGame(3.95);
    EXPECT_EQ(rockets(), 0);
    EXPECT_NE(range->find("PlaneBlast"), nullptr);
    runGame(1.0);
    EXPECT_EQ(range->find("PlaneBlast"), nullptr);
}

TEST_F(RocketTest, TheQuotaOfTheEnemiesModeCompletesTheLevel) {
    EXPECT_EQ(level().TotalLevelEnemies, 2);
    launcher().Attack();
    ASSERT_TRUE(range->runUntil([&] { return !range->find("NearPlane"); }, 2.0));
    EXPECT_FALSE(UIManager::Instance->LevelCompletePannel->activeOwn());
    // Lets the half-second gap between shots pass, or the second Attack could be refused.
    runGame(0.5);
    launcher().Attack();
    ASSERT_TRUE(range->runUntil([&] { return !range->find("FarPlane"); }, 4.0));
    EXPECT_EQ(level().DeadEnemies, 2);
    EXPECT_TRUE(range->log().contains("Level Complete"));
    EXPECT_TRUE(UIManager::Instance->LevelCompletePannel->activeOwn());
}

TEST_F(RocketTest, AShrinkingRocketThatTouchesASecondPlaneCountsASecondKill) {
    launcher().Attack();
    ASSERT_TRUE(range->runUntil([&] { return !range->find("NearPlane"); }, 2.0));
    auto shrinking = range->world().findComponents<RocketSystem>();
    ASSERT_EQ(shrinking.size(), 1u);
    // The second plane flies into the rocket while it is still vanishing.
    engine::Object* far = range->find("FarPlane");
    far->setPosition(shrinking.front()->object().position());
    // Twelve frames are 0.1 s of game time, the span in which a struck rocket shrinks to zero
    // scale. The result can be ignored because the next line checks the same thing.
    range->runUntil([&] { return !range->find("FarPlane"); }, 0.2);
    EXPECT_EQ(range->find("FarPlane"), nullptr);
    EXPECT_EQ(level().DeadEnemies, 2);
    EXPECT_EQ(playsOf(*range, "Blast"), 2);
}

TEST_F(RocketTest, ARocketThatStrikesAnythingElseShowsItsHitAndCountsNoKill) {
    // The object stays the same and only its tag changes, so the test shows that the tag decides
    // what counts as a kill.
    range->find("NearPlane")->setTag("Untagged");
    launcher().Attack();
    ASSERT_TRUE(range->runUntil([&] { return playsOf(*range, "Blast") > 0; }, 2.0));
    EXPECT_NE(range->find("NearPlane"), nullptr);
    EXPECT_EQ(level().DeadEnemies, 0);
    EXPECT_FALSE(range->log().contains("Plane"));
    EXPECT_NE(range->find("RocketHit"), nullptr);
}

TEST(PlaneFlyingTest, FliesAFixedDistancePerPhysicsStepAndLoopsThroughItsWaypoints) {
    engine::World world;
    engine::Object& a = world.createObject("A");
    engine::Object& b = world.createObject("B");
    a.setPosition({0.0f, 0.0f, 0.0f});
    b.setPosition({10.0f, 0.0f, 0.0f});
    // The two waypoints face different ways, so the heading check below can tell which one the
    // plane copied.
    b.setRotation(engine::eulerDegrees({0.0f, 90.0f, 0.0f}));
    engine::Object& plane = world.createObject("Plane");
    auto& flying = plane.addComponent<PlaneFlying>();
    // The plane starts at A's position and index 0 is B, so it flies out to B first and then back.
    flying.TargetPos = {b.ref(), a.ref()};
    // Distance per physics step, not per second: four steps bring the plane to x = 8 and the fifth
    // to 10.
    flying.Speed = 2.0f;
    auto step = [&] { world.step(engine::Time::kFixedStep); };
    step(); // the first frame only starts the components
    for (int i = 1; i <= 4; ++i) {
        step();
        EXPECT_NEAR(plane.position().x, 2.0f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(flying.CurrentTar, 0);
    }
    step();
    EXPECT_NEAR(plane.position().x, 10.0f, 1e-4f);
    EXPECT_EQ(flying.CurrentTar, 1);
    // The heading comes from the waypoint's rotation, not from the flight path: the way back runs
    // along -x, at right angles to A's forward.
    EXPECT_NEAR(glm::dot(plane.forward(), a.forward()), 1.0f, 1e-4f); // turned as the next waypoint
    // Five steps of 2 cover the way back from 10 to 0, where the index wraps from 1 to 0.
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_NEAR(plane.position().x, 0.0f, 1e-4f);
    EXPECT_EQ(flying.CurrentTar, 0);
}

TEST(PlaneFlyingTest, APlaneWithOneWaypointStaysOnIt) {
    engine::World world;
    engine::Object& w = world.createObject("W");
    w.setPosition({1.0f, 0.0f, 0.0f});
    w.setRotation(engine::eulerDegrees({0.0f, 45.0f, 0.0f}));
    engine::Object& plane = world.createObject("Plane");
    plane.addComponent<PlaneFlying>().TargetPos = {w.ref()};
    for (int i = 0; i < 4; ++i)
        world.step(engine::Time::kFixedStep);
    EXPECT_NEAR(glm::distance(plane.position(), w.position()), 0.0f, 1e-4f);
    // With a single entry the next index wraps straight back to 0.
    EXPECT_EQ(plane.getComponent<PlaneFlying>()->CurrentTar, 0);
    EXPECT_NEAR(glm::dot(plane.forward(), w.forward()), 1.0f, 1e-4f);
}

TEST(SquadronTest, ThePlanesCircleThePlanetOnTheirLoops) {
    auto range = playRange("Squadron");
    ASSERT_TRUE(range);
    auto planes = range->world().findAllTagged("Plane");
    ASSERT_GE(planes.size(), 4u);
    engine::Object* plane = planes.front();
    engine::Vec3 start = plane->position();
    int startTarget = plane->getComponent<PlaneFlying>()->CurrentTar;
    range->run(3.0);
    EXPECT_GT(glm::distance(plane->position(), start), 5.0f);
    EXPECT_NE(plane->getComponent<PlaneFlying>()->CurrentTar, startTarget);
    // Length is measured from the world origin, so this takes the planet to be centred there.
    for (auto* p : planes)
        EXPECT_GT(glm::length(p->position()), 4.0f) << p->name(); // clear of a planet of radius 3
}

TEST(SquadronTest, SteadyFireAtTheSquadronShootsPlanesDownAndMeetsTheQuota) {
    auto range = playRange("SquadronRange");
    ASSERT_TRUE(range);
    auto* launcher = range->find("Weapons/Rockets")->getComponent<RocketLauncher>();
    // Counted before the first shot, as the baseline for the planes left at the end.
    int planes = static_cast<int>(range->world().findAllTagged("Plane").size());
    EXPECT_GE(planes, 10); // the largest quota needs ten kills
    bool complete = range->runUntil(
        [&] {
            // Called before every frame; the launcher's own limit on its rate of fire drops the
            // surplus calls.
            launcher->Attack();
            return UIManager::Instance->LevelCompletePannel->activeOwn();
        },
        120.0);
    EXPECT_TRUE(complete);
    // The run stops as soon as the panel shows, so the kills stand at the quota of three.
    EXPECT_EQ(GamePlayHandler::SharedInstance->DeadEnemies, 3);
    EXPECT_EQ(static_cast<int>(range->world().findAllTagged("Plane").size()), planes - 3);
}

} // namespace
} // namespace crater::testing
