/*
 * Tests EnemyScript in the ChaseRoom scene: how the distance to the player picks patrolling,
 * chasing or catching, and what follows for the animation, the siren, the agent's destination, the
 * time scale and the end panels. play builds a new room and lets the enemy settle; playerAt then
 * sets an exact distance and runs one frame, so a test sees a single decision. Some waits follow
 * game time and others real time, and several tests change the time scale to tell them apart.
 */
#include "engine/anim/animator.h"
#include "game/escape/enemy_script.h"
#include "game/progression/level_stage.h"
#include "tests/game/escape/escape_room.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class ChaseTest : public ::testing::Test {
  protected:
    // The callback changes the room before the enemy gathers its waypoints: one test switches WayB
    // on this way to get two of them, another switches WayA off to get none.
    void play(const std::function<void(Scenario&)>& before = {}) {
        room.reset(); // the next run's instances are the first ones
        room = playRoom("ChaseRoom", 1, before);
        ASSERT_TRUE(room);
        room->run(0.5); // the enemy settles on its waypoint
    }
    // Looked up again on each call, because play replaces the room and the enemy with it. Don't
    // keep the reference across a call to play.
    EnemyScript& enemy() { return *EnemyScript::Instance; }
    engine::Object& player() { return *room->find("Player"); }
    engine::Vec3 enemyAt() { return enemy().object().position(); }
    UIManager& ui() { return *UIManager::Instance; }
    float timeScale() { return room->world().time().timeScale(); }
    engine::Object* hud() { return LevelStage::Current->hudRoot(); }
    // Puts the player `distance` from where the enemy decides next frame, then plays that frame.
    void playerAt(float distance) {
        player().setPosition(atDistance(enemyAt(), distance));
        room->frame();
    }

    std::unique_ptr<Scenario> room;
};

TEST_F(ChaseTest, PatrolsTheWayWaypointsInTurn) {
    // Calls playRoom directly, without the half second in play, so that no waypoint change is
    // missed before counting starts.
    room = playRoom("ChaseRoom", 1, [](Scenario& s) {
        rootNamed(s, "WayB")->setActive(true);
        s.find("WayA")->setPosition({-8.0f, 0.0f, -20.0f});
    });
    ASSERT_TRUE(room);
    EXPECT_EQ(enemy().waypoints.size(), 2u);
    EXPECT_EQ(enemy().currentState, EnemyStates::Patrolling);
    EXPECT_FLOAT_EQ(enemy().agent->speed, EnemyScript::kWalkSpeed);
    std::vector<int> visited;
    // The limit of 1200 frames, 20 seconds at 60 a second, ends the loop if the enemy gets stuck;
    // otherwise it stops at the third change.
    for (int i = 0; i < 60 * 20 && visited.size() < 3; ++i) {
        int before = enemy().currentWaypoint;
        room->frame();
        if (enemy().currentWaypoint != before) visited.push_back(enemy().currentWaypoint);
    }
    // The index starts at 0, moves to 1 and wraps back to 0, then goes to 1 again.
    EXPECT_EQ(visited, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(room->log().count("current WayPoint up"), 3);
    EXPECT_EQ(enemy().agent->destination(), enemy().waypoints[1]->position());
    EXPECT_TRUE(enemy().anim->isInState("walk"));
    EXPECT_EQ(playsOf(*room, "SirenHead"), 0);
}

TEST_F(ChaseTest, OneWaypointIsReachedAndAtOnceWalkedToAgain) {
    play();
    room->log().clear();
    room->frame();
    EXPECT_EQ(room->log().count("current WayPoint up"), 1);
    // With a single waypoint the next index wraps to 0 again, so the arrival repeats with each
    // frame instead of ending the patrol.
    EXPECT_EQ(enemy().currentWaypoint, 0);
}

TEST_F(ChaseTest, AWaypointCountsAsReachedAtExactlyPointSix) {
    // The second value is the next float above 0.6, so the pair pins the test as "at most 0.6"
    // without any tolerance.
    for (float away : {0.6f, std::nextafter(0.6f, 1.0f)}) {
        SCOPED_TRACE(away);
        play();
        room->find("WayA")->setPosition(atDistance(enemyAt(), away));
        room->log().clear();
        room->frame();
        EXPECT_EQ(room->log().count("current WayPoint up"), away == 0.6f ? 1 : 0);
    }
}

TEST_F(ChaseTest, DistancesPickTheStateAtTheirExactBoundaries) {
    struct Case {
        float distance;
        EnemyStates state;
    };
    // Each limit is tried at its value and at the next float above it: 20 already chases and 3
    // already catches, while the smallest step beyond stays in the outer state.
    for (Case c :
         {Case{std::nextafter(20.0f, 30.0f), EnemyStates::Patrolling}, Case{20.0f, EnemyStates::Chasing},
          Case{std::nextafter(3.0f, 4.0f), EnemyStates::Chasing}, Case{3.0f, EnemyStates::Catch}}) {
        SCOPED_TRACE(c.distance);
        // Each case needs a new room, so the siren count starts at 0 and no earlier catch has an
        // effect.
        play();
        playerAt(c.distance);
        EXPECT_EQ(enemy().currentState, c.state);
        bool chasing = c.state == EnemyStates::Chasing;
        EXPECT_EQ(playsOf(*room, "SirenHead"), chasing ? 1 : 0);
        if (chasing) {
            EXPECT_FLOAT_EQ(enemy().agent->speed, EnemyScript::kRunSpeed);
        }
    }
}

TEST_F(ChaseTest, AChaseFollowsThePlayerOnlyThroughTheRepeatingDecision) {
    play();
    playerAt(18.0f);
    ASSERT_EQ(enemy().currentState, EnemyStates::Chasing);
    engine::Vec3 seen = player().position();
    room->run(1.1); // at least one decision, every second
    EXPECT_EQ(enemy().agent->destination(), seen);
    player().setPosition(seen + engine::Vec3(0.0f, 0.0f, 2.0f));
    // This short window has to fall between two of the once-a-second decisions, so changing the
    // waits before it can break the check. The run after it is long enough to take in the next
    // decision.
    room->run(0.3);
    EXPECT_EQ(enemy().agent->destination(), seen) << "the frame's decision leaves the destination alone";
    room->run(1.0);
    EXPECT_EQ(enemy().agent->destination(), player().position());
    EXPECT_TRUE(enemy().anim->isInState("run"));
}

TEST_F(ChaseTest, TheSirenSoundsOncePerChase) {
    play();
    playerAt(10.0f);
    // The enemy goes on chasing for these frames, so a count of 1 shows that the siren belongs to
    // the start of a chase and not to each frame.
    room->run(0.5);
    EXPECT_EQ(playsOf(*room, "SirenHead"), 1);
    playerAt(40.0f); // back to patrolling re-arms it
    EXPECT_EQ(enemy().currentState, EnemyStates::Patrolling);
    playerAt(15.0f);
    room->run(0.5);
    EXPECT_EQ(playsOf(*room, "SirenHead"), 2);
}

TEST_F(ChaseTest, TheCatchRunsOnceAndFailsTheLevelAfterFourPointTwoRealSeconds) {
    play();
    // 2.0 is inside the catch limit of 3, so this one frame does the whole catch: it halves the
    // time scale, hides the HUD and switches on the death camera.
    playerAt(2.0f);
    EXPECT_EQ(enemy().currentState, EnemyStates::Catch);
    EXPECT_TRUE(enemy().PlayerCaptured);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_FALSE(hud()->activeOwn());
    EXPECT_TRUE(enemy().DeadCamera->activeOwn());
    EXPECT_EQ(room->log().count("Catched"), 1);
    // Taken in real time because the catch slows the game: 4.2 real seconds are only 2.1 game
    // seconds here.
    double caughtAt = room->world().time().realTime();

    // The next frame chases, and the siren sounds: the catch armed it.
    room->frame();
    EXPECT_EQ(enemy().currentState, EnemyStates::Chasing);
    EXPECT_EQ(playsOf(*room, "SirenHead"), 1);
    EXPECT_TRUE(enemy().anim->isInState("attack")) << "the catch's pose, taken on the frame after";
    // The real time already used is subtracted, so this check falls 4.1 seconds after the catch.
    // The next 0.15 brings it to 4.25, just past the wait of 4.2.
    runReal(*room, 4.1 - (room->world().time().realTime() - caughtAt));
    EXPECT_FALSE(panelShown(ui().LevelFailedPannel));
    runReal(*room, 0.15);
    EXPECT_TRUE(panelShown(ui().LevelFailedPannel));
    // A further second must bring no second catch and no second failure, and the game stays
    // slowed.
    room->run(1.0);
    EXPECT_EQ(room->log().count("Catched"), 1);
    EXPECT_EQ(room->log().count("LEVEL Failked"), 1);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
}

TEST_F(ChaseTest, AfterTheCatchTheEnemyRunsIntoThePlayerAndBothFailuresArrive) {
    play();
    playerAt(2.5f);
    ASSERT_EQ(enemy().currentState, EnemyStates::Catch);
    // After the catch the enemy goes on chasing and touches the player's body; this message marks
    // that contact.
    ASSERT_TRUE(room->runUntil([&] { return room->log().contains("pakra gaya"); }, 3.0));
    EXPECT_FALSE(room->find("Player/Alive"));
    // Long enough for both failures: the contact waits 2 game seconds, which are 4 real ones at
    // half speed, and the catch waits 4.2 real seconds from an earlier start.
    runReal(*room, 5.0);
    EXPECT_EQ(room->log().count("LEVEL Failked"), 2) << "the contact's Dead and the catch's EndCamAnim";
    EXPECT_EQ(room->log().count("Catched"), 1);
}

TEST_F(ChaseTest, DeactivateAllAfterACatchAsksForBothPanelsEachAfterItsWait) {
    play();
    playerAt(2.0f);
    double caughtAt = room->world().time().realTime();
    enemy().DeactivateAll();
    // Just past the 1.5 seconds of DeactivateAll. The catch's longer wait is still running, and
    // neither of the two cancels the other.
    runReal(*room, 1.55);
    EXPECT_TRUE(panelShown(ui().LevelCompletePannel));
    EXPECT_FALSE(panelShown(ui().LevelFailedPannel));
    runReal(*room, 4.25 - (room->world().time().realTime() - caughtAt));
    EXPECT_TRUE(panelShown(ui().LevelFailedPannel));
}

TEST_F(ChaseTest, AWaypointIndexOutsideTheListWarnsAndGivesNoOrder) {
    play();
    engine::Vec3 walkingTo = enemy().agent->destination();
    // The list holds one waypoint, so index 5 is out of range. The enemy logs this and keeps the
    // destination it had.
    enemy().currentWaypoint = 5;
    room->frame();
    EXPECT_TRUE(room->log().contains("Enemy 'Enemy' has no waypoint 5 of 1"));
    EXPECT_EQ(enemy().agent->destination(), walkingTo);
}

TEST_F(ChaseTest, AnEmptyWaypointListLeavesTheEnemyIdleEveryFrame) {
    play([](Scenario& s) { s.find("WayA")->setActive(false); });
    room->log().clear();
    room->run(0.5);
    EXPECT_EQ(enemy().currentState, EnemyStates::Idle);
    // Half a second is 30 frames, and both messages are logged once in each of them.
    EXPECT_EQ(room->log().count("Player Have no WayPoints"), 30);
    EXPECT_EQ(room->log().count("Enemy aLIVE"), 30);
    EXPECT_TRUE(enemy().anim->isInState("idle"));
}

TEST_F(ChaseTest, ABodyContactWithThePlayerFailsTheLevelTwoGameSecondsLater) {
    struct Case {
        const char* tag;
        float timeScale;
    };
    // The two time scales show that the wait is counted in game seconds, and the untagged box
    // shows that only the tag makes a contact count.
    for (Case c : {Case{"Player", 1.0f}, Case{"Player", 0.5f}, Case{"Untagged", 1.0f}}) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.timeScale));
        play();
        room->world().time().setTimeScale(c.timeScale);
        engine::Object* box = rootNamed(*room, "Bumper");
        ASSERT_NE(box, nullptr);
        // The box takes the player's part through its tag alone; the real player object is not
        // moved.
        box->setTag(c.tag);
        box->setPosition(enemyAt() + engine::Vec3(0.7f, 1.0f, 0.0f));
        box->setActive(true);
        bool touched = room->runUntil([&] { return room->log().contains("pakra gaya"); }, 0.5);
        bool byPlayer = std::string(c.tag) == "Player";
        EXPECT_EQ(touched, byPlayer);
        if (!byPlayer) continue;
        EXPECT_FALSE(room->find("Player/Alive"));
        EXPECT_TRUE(room->find("Player/Caught"));
        double at = room->world().time().time();
        room->runUntil([&] { return panelShown(ui().LevelFailedPannel); }, 6.0);
        // At a time scale of 0.5 these 2 game seconds last 4 real ones.
        EXPECT_NEAR(room->world().time().time() - at, 2.0, 0.05);
        EXPECT_EQ(enemy().currentState, EnemyStates::Patrolling) << "the contact decides nothing";
    }
}

TEST_F(ChaseTest, LevelEndingOperationsCompleteAfterTheirWaits) {
    struct Case {
        void (EnemyScript::*op)();
        float timeScale;
        double realSeconds;
        bool stopsEnemy;
    };
    // DeactivateAll takes 1.5 real seconds at either time scale. ClownDie waits 2 game seconds, so
    // at 0.5 it needs 2.0 / 0.5 = 4.0 real ones.
    for (Case c :
         {Case{&EnemyScript::DeactivateAll, 1.0f, 1.5, true},
          Case{&EnemyScript::DeactivateAll, 0.5f, 1.5, true}, Case{&EnemyScript::ClownDie, 1.0f, 2.0, false},
          Case{&EnemyScript::ClownDie, 0.5f, 4.0, false}}) {
        SCOPED_TRACE(c.realSeconds);
        play();
        room->world().time().setTimeScale(c.timeScale);
        (enemy().*c.op)();
        // Only DeactivateAll stops the enemy; ClownDie leaves it alive while the level is ending.
        EXPECT_EQ(enemy().EnemyAlive, !c.stopsEnemy);
        if (c.stopsEnemy) {
            EXPECT_FLOAT_EQ(enemy().agent->speed, 0.0f);
        }
        // The panel is checked 0.05 seconds before and after the expected moment, which pins the
        // wait from both sides.
        runReal(*room, c.realSeconds - 0.05);
        EXPECT_FALSE(panelShown(ui().LevelCompletePannel));
        runReal(*room, 0.1);
        EXPECT_TRUE(panelShown(ui().LevelCompletePannel));
    }
}

TEST_F(ChaseTest, DeadPlayerStopsTheEnemyWithItsPoseAndSound) {
    play();
    room->log().clear();
    enemy().DeadPlayer();
    room->run(0.2);
    EXPECT_FALSE(enemy().EnemyAlive);
    EXPECT_FLOAT_EQ(enemy().agent->speed, 0.0f);
    EXPECT_TRUE(enemy().anim->isInState("dead"));
    EXPECT_EQ(playsOf(*room, "PlayerDead"), 1);
    // This message comes with each frame of a living enemy, so a count of 0 shows that its update
    // stopped at once.
    EXPECT_EQ(room->log().count("Enemy aLIVE"), 0);
}

TEST_F(ChaseTest, APausedGameHoldsTheDecisionsAndTheGameTimeWaits) {
    play();
    playerAt(10.0f);
    room->world().time().setTimeScale(0.0f);
    engine::Vec3 walkingTo = enemy().agent->destination();
    // Moving the player makes a decision visible: if one were taken during the pause, the
    // destination would change.
    player().setPosition(player().position() + engine::Vec3(0.0f, 0.0f, 3.0f));
    // With the time scale at 0 the game-time wait of ClownDie cannot end, so the panel that
    // appears comes from DeactivateAll, whose 1.5 seconds are real time.
    enemy().ClownDie();
    enemy().DeactivateAll();
    room->run(3.0);
    EXPECT_EQ(enemy().agent->destination(), walkingTo) << "no decision while paused";
    EXPECT_TRUE(panelShown(ui().LevelCompletePannel)) << "the real-time wait ran on";
    EXPECT_EQ(room->log().count("LEVEL COMPLETE"), 0) << "its pop-in waits for game time";
}

} // namespace
} // namespace crater::testing
