/*
 * Plays the MarkerRoom scene to check an enemy that chases the player and a beacon whose on-screen
 * marker follows its projected position. The walker tests set waypoints, flags or the player's
 * position, then read the navigation agent and the walker's state. The marker tests go through
 * beaconAt, which moves the beacon and plays a frame before the marker is read. Distance limits
 * are tested on the exact value, some also on the neighbouring float.
 */
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/escape/enemey_movement.h"
#include "game/escape/enemy_direction.h"
#include "tests/game/escape/escape_room.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class WaypointEnemyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        room.reset(); // the next run's instances are the first ones
        room = playRoom("MarkerRoom");
        ASSERT_TRUE(room);
    }
    EnemeyMovement& walker() { return *EnemeyMovement::instance; }
    engine::Object& player() { return *room->find("Player"); }
    EnemyDirection& beacon() { return *rootNamed(*room, "Beacon")->getComponent<EnemyDirection>(); }
    engine::Object& marker() { return *beacon().WayPoint; }
    engine::Vec2 markerCentre() { return *engine::UiLayout::screenCenter(marker()); }
    engine::Vec3 projected(engine::Vec3 p) {
        return engine::Camera::primary(room->world())->worldToScreenPoint(p + beacon().offSet);
    }
    // The frame is part of the move: the marker's place, text and visibility are brought up to
    // date by it, so checks can follow directly.
    void beaconAt(engine::Vec3 p) {
        rootNamed(*room, "Beacon")->setPosition(p);
        room->frame();
    }

    std::unique_ptr<Scenario> room;
};

TEST_F(WaypointEnemyTest, EveryFrameEndsWithTheDestinationOnTheTargetAtRunningSpeed) {
    for (int i = 0; i < 120; ++i) {
        room->frame();
        ASSERT_EQ(walker().agent->destination(), player().position()) << "frame " << i;
        ASSERT_FLOAT_EQ(walker().agent->speed, EnemeyMovement::kRunSpeed);
    }
    EXPECT_FALSE(walker().PlayerCapture);
    EXPECT_FALSE(walker().isrunning) << "out of sight it never runs through Run";
}

TEST_F(WaypointEnemyTest, AWaypointExactlyOneUnitAwayIsNotYetReached) {
    // The second value is the largest float below 1, which shows that the comparison is strict.
    // The waypoint is placed afresh each time because the walker may have moved during the
    // previous frame.
    for (float away : {1.0f, std::nextafter(1.0f, 0.0f)}) {
        SCOPED_TRACE(away);
        walker().currentWaypoint = 0;
        walker().waypoints[0]->setPosition(atDistance(walker().object().position(), away));
        room->frame();
        EXPECT_EQ(walker().currentWaypoint, away < 1.0f ? 1 : 0);
    }
}

TEST_F(WaypointEnemyTest, SightAtExactlyTheLookRadiusRunsAndCaptureWithinThree) {
    struct Case {
        float distance;
        bool running;
        bool captured;
    };
    // Both limits include their own value: just over 10 is unseen, 10 is seen, and 3 is also a
    // capture. A fresh room for each case keeps one case's flags out of the next.
    for (Case c : {Case{std::nextafter(10.0f, 20.0f), false, false}, Case{10.0f, true, false},
                   Case{3.0f, true, true}}) {
        SCOPED_TRACE(c.distance);
        SetUp();
        player().setPosition(atDistance(walker().object().position(), c.distance));
        room->frame();
        EXPECT_EQ(walker().isrunning, c.running);
        EXPECT_EQ(walker().PlayerCapture, c.captured);
        EXPECT_EQ(walker().agent->destination(), player().position());
    }
}

TEST_F(WaypointEnemyTest, NoWaypointsGiveNoOrdersThatFrame) {
    engine::Vec3 before = walker().agent->destination();
    walker().waypoints.clear();
    // Moving the player makes a new order visible; had the player stood still, an updated
    // destination could equal the old one. The 0.5 s run below is 30 frames, with one log line
    // each.
    player().setPosition(player().position() + engine::Vec3(1.0f, 0.0f, 0.0f));
    room->log().clear();
    room->run(0.5);
    EXPECT_EQ(room->log().count("WaYpoint Zero"), 30);
    EXPECT_EQ(walker().agent->destination(), before);
}

TEST_F(WaypointEnemyTest, TheDeathPlaysOnce) {
    walker().isalive = false;
    // isDead acts as a request that the walker clears once handled, so 30 frames yield one sound
    // and not 30.
    walker().isDead = true;
    room->run(0.5);
    EXPECT_FALSE(walker().isDead);
    EXPECT_FLOAT_EQ(walker().agent->speed, 0.0f);
    EXPECT_EQ(playsOf(*room, "PlayerDead"), 1);
    EXPECT_TRUE(walker().anim->isInState("Die"));
}

TEST_F(WaypointEnemyTest, ATurningStepTurnsAFrameTimesFiveOfTheWayFlat) {
    engine::Object& body = walker().object();
    player().setPosition(body.position() + engine::Vec3(30.0f, 8.0f, 0.0f)); // off to the right, above
    body.setRotation(engine::kIdentity);                                     // facing -z
    walker().FaceTarget();
    // FaceTarget is called directly, so exactly one step is measured. With 1/60 s frames and a
    // rate of 5 the fraction is 1/12, or 7.5 degrees of the 90 degree turn. The 8 units of height
    // must not tilt the expected direction.
    float fraction = room->world().time().frameTime() * EnemeyMovement::kTurnRate;
    engine::Quat expected =
        engine::slerp(engine::kIdentity, engine::lookRotation({1.0f, 0.0f, 0.0f}), fraction);
    EXPECT_GT(std::abs(glm::dot(body.rotation(), expected)), 0.99999f);
    EXPECT_NEAR(body.forward().y, 0.0f, 1e-5f) << "the vertical part is dropped";
}

TEST_F(WaypointEnemyTest, TheMarkerIsACloneUnderTheCanvasPlacedOnTheProjection) {
    engine::Object* canvas = room->find("WorldPointCanvas");
    ASSERT_EQ(marker().parent(), canvas);
    ASSERT_NE(beacon().Distance.get(), nullptr);
    beaconAt({3.0f, 0.0f, -20.0f});
    EXPECT_TRUE(marker().activeOwn());
    engine::Vec3 p = projected({3.0f, 0.0f, -20.0f});
    EXPECT_NEAR(markerCentre().x, p.x, 0.5f);
    EXPECT_NEAR(markerCentre().y, p.y, 0.5f);
    EXPECT_EQ(beacon().Distance->text(), "20m");
    // Seen from (0, 1.6, 0) this is 12.6 away, where cutting off the fraction would show 12m. The
    // earlier position is about 20.3 away and shows 20m.
    beaconAt({0.0f, 1.6f, -12.6f});
    EXPECT_EQ(beacon().Distance->text(), "13m") << "whole metres, halves away from zero";
}

TEST_F(WaypointEnemyTest, TheMarkerIsPinnedToTheScreenEdges) {
    engine::Vec2 screen = room->world().screenSize();
    beaconAt({-200.0f, 0.0f, -20.0f});
    EXPECT_NEAR(markerCentre().x, 30.0f, 0.5f) << "half the marker's width in";
    beaconAt({200.0f, 300.0f, -20.0f});
    EXPECT_NEAR(markerCentre().x, screen.x - 30.0f, 0.5f);
    EXPECT_NEAR(markerCentre().y, screen.y - 20.0f, 0.5f);
    // Wider than the screen, both bounds apply in the middle: the lower one wins.
    marker().rect().extraSize = {screen.x + 200.0f, 40.0f};
    // On a screen 1000 wide the marker would be 1200 wide, giving a lower bound of 600 and an
    // upper bound of 400; the centre ends at 600.
    beaconAt({0.0f, 0.0f, -20.0f});
    EXPECT_NEAR(markerCentre().x, (screen.x + 200.0f) / 2.0f, 0.5f);
}

TEST_F(WaypointEnemyTest, TheMarkerHidesBehindTheCameraAndNearTheEnemy) {
    beaconAt({0.0f, 0.0f, 20.0f}); // behind
    EXPECT_FALSE(marker().activeOwn());
    beaconAt({0.0f, 0.0f, -20.0f});
    EXPECT_TRUE(marker().activeOwn()) << "in front again on the next frame";

    beaconAt({0.0f, 0.6f, -3.0f}); // nearer than MaxDist
    EXPECT_FALSE(marker().activeOwn());
    EXPECT_TRUE(beacon().IsIndicatorOffTheScreen);
    beaconAt({0.0f, 0.6f, 3.0f}); // near and behind: the front test waits
    EXPECT_FALSE(marker().activeOwn());

    // Exactly MaxDist changes nothing either way.
    engine::Vec3 edge = player().position() + engine::Vec3(0.0f, 0.0f, -5.0f);
    // The distance must be exactly 5 in floating point, or the limit itself would not be tested.
    // At that value the previous state stays: hidden when coming from near, shown when coming from
    // far.
    ASSERT_EQ(glm::distance(edge, player().position()), 5.0f);
    beaconAt(edge);
    EXPECT_FALSE(marker().activeOwn());
    EXPECT_TRUE(beacon().IsIndicatorOffTheScreen);
    beaconAt({0.0f, 0.0f, -20.0f});
    EXPECT_TRUE(marker().activeOwn());
    EXPECT_FALSE(beacon().IsIndicatorOffTheScreen);
    beaconAt(edge);
    EXPECT_TRUE(marker().activeOwn());
}

TEST_F(WaypointEnemyTest, AMarkerWithoutItsCanvasWarnsAndStaysAway) {
    room.reset();
    // The canvas is renamed through the setup callback so that the beacon's search by name fails.
    // The marker helpers cannot be used here, since they dereference the empty WayPoint.
    room = playRoom("MarkerRoom", 1, [](Scenario& s) { s.find("WorldPointCanvas")->setName("OtherCanvas"); });
    ASSERT_TRUE(room);
    room->run(0.2);
    EXPECT_TRUE(room->log().contains(
        "Enemy marker of 'Beacon' needs an object named \"WorldPointCanvas\" and a marker template"));
    EXPECT_FALSE(beacon().WayPoint);
}

} // namespace
} // namespace crater::testing
