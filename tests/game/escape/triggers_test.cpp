/*
 * Plays the WatchRoom scene and checks what sets off its two trigger volumes, the surveillance
 * camera's around z = -8 and the marker's around z = 8. Tests hold W to walk the player in, or set
 * a position directly, then let frames pass before reading component flags, log counts and played
 * sounds. The panning camera head and the baby's drink animation are checked in the same room.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/input/key_codes.h"
#include "engine/tween/tween_system.h"
#include "game/escape/baby_controller.h"
#include "game/escape/cctv_camera_handling.h"
#include "game/escape/marker_controller_script.h"
#include "game/progression/level_stage.h"
#include "tests/game/escape/escape_room.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

// The accessors search the room on each call instead of keeping references, so they still work
// after a test calls SetUp again and replaces the room.
class TriggersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        room.reset(); // the next run's instances are the first ones
        room = playRoom("WatchRoom");
        ASSERT_TRUE(room);
    }
    CCTVCameraHandling& watcher() { return *rootNamed(*room, "Watcher")->getComponent<CCTVCameraHandling>(); }
    engine::AudioSource& alarm() { return *rootNamed(*room, "Watcher")->getComponent<engine::AudioSource>(); }
    engine::Object& player() { return *room->find("Player"); }
    // Walks the player forward (W held) until the condition holds; false after `seconds`.
    bool walkUntil(const std::function<bool()>& condition, double seconds) {
        // Rounds to the nearest whole frame, because a plain cast would lose one when the division
        // lands just below an integer: with 1/60 s frames, 4.0 s gives 240.
        int frames = static_cast<int>(seconds / Scenario::kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            room->frame([](engine::InputState& in) { in.keyDown(engine::keys::W); });
        }
        return condition();
    }

    std::unique_ptr<Scenario> room;
};

TEST_F(TriggersTest, TheCameraCatchesThePlayerOnceAndTheFailedPanelOpensOneAndAHalfSecondsLater) {
    int raised = 0;
    UIManager::Instance->OnCameraCaught.addListener([&] { ++raised; });
    ASSERT_TRUE(walkUntil([&] { return watcher().check; }, 4.0));
    // Releases the key that walkUntil left down.
    room->frame([](engine::InputState& in) { in.keyUp(engine::keys::W); });
    EXPECT_EQ(room->log().count("CaughtByCamera"), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(alarm().enabled());
    EXPECT_TRUE(alarm().isPlaying());
    EXPECT_EQ(playsOf(*room, "SirenHead"), 1);
    EXPECT_FALSE(LevelStage::Current->hudRoot()->activeOwn());
    double caughtAt = room->world().time().time();

    // The result needs no check of its own: if the panel never showed, 3 s would pass and miss the
    // 1.5 s expected below. The start time was read a frame after the catch, which the margin
    // covers.
    room->runUntil([&] { return panelShown(UIManager::Instance->LevelFailedPannel); }, 3.0);
    EXPECT_NEAR(room->world().time().time() - caughtAt, 1.5, 0.04);

    // Out and in again: nothing more.
    player().setPosition({0.0f, 1.6f, 0.0f});
    room->run(0.2);
    // The camera's flag may still be set from the first catch, so the second entry is recognised
    // by position.
    ASSERT_TRUE(walkUntil([&] { return player().position().z < -7.0f; }, 4.0));
    room->run(0.5);
    EXPECT_EQ(room->log().count("CaughtByCamera"), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(playsOf(*room, "SirenHead"), 1);
}

TEST_F(TriggersTest, TheAlarmStopsAfterTwoSecondsOfGameTime) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        SetUp();
        room->world().time().setTimeScale(scale);
        player().setPosition({0.0f, 1.6f, -8.0f});
        ASSERT_TRUE(room->runUntil([&] { return watcher().check; }, 1.0));
        double at = room->world().time().realTime();
        ASSERT_TRUE(room->runUntil([&] { return !alarm().enabled(); }, 6.0));
        // The alarm counts scaled time and this clock does not: 2 s at scale 1, 4 s at scale 0.5,
        // hence the 6 s limit above.
        EXPECT_NEAR(room->world().time().realTime() - at, 2.0 / scale, 0.05);
        EXPECT_FALSE(alarm().isPlaying());
    }
}

TEST_F(TriggersTest, OnlyThePlayerTagTriggersTheCameraAndTheMarker) {
    engine::Object& crate = *room->find("Crate");
    for (engine::Vec3 at : {engine::Vec3(0.0f, 1.5f, -8.0f), engine::Vec3(0.0f, 1.5f, 8.0f)}) {
        crate.setPosition(at);
        room->run(0.2);
    }
    EXPECT_FALSE(watcher().check);
    EXPECT_FALSE(room->find("Marker")->getComponent<MarkerControllerScript>()->check);
    EXPECT_EQ(room->log().count("CaughtByCamera"), 0);
    EXPECT_EQ(room->log().count("Game Complete Stats Run"), 0);
}

TEST_F(TriggersTest, TheMarkerVolumeLogsOnce) {
    for (int i = 0; i < 2; ++i) {
        player().setPosition({0.0f, 1.6f, 8.0f});
        room->run(0.2);
        player().setPosition({0.0f, 1.6f, 0.0f});
        room->run(0.2);
    }
    EXPECT_EQ(room->log().count("Game Complete Stats Run"), 1);
    EXPECT_TRUE(room->find("Marker")->getComponent<MarkerControllerScript>()->check);
}

TEST_F(TriggersTest, TheCameraHeadPansBackAndForthForEver) {
    engine::Object& head = *room->find("Watcher/Head");
    const engine::Quat start = head.rotation();
    const engine::Quat end = engine::eulerDegrees({-4.8f, 50.0f, -31.43f});
    room->run(6.0);
    // A quaternion and its negative are the same rotation, so the sign is dropped; above 0.999 the
    // two differ by less than about 5.2 degrees.
    EXPECT_GT(std::abs(glm::dot(head.rotation(), end)), 0.999f);
    room->run(6.0);
    EXPECT_GT(std::abs(glm::dot(head.rotation(), start)), 0.999f);
    EXPECT_TRUE(engine::tweensOf(room->world()).isTweening(head));
}

TEST_F(TriggersTest, TheBabyDrinksOnRequest) {
    auto* baby = room->find("Baby");
    baby->getComponent<BabyController>()->OnDrink();
    room->frame();
    EXPECT_TRUE(baby->getComponent<engine::Animator>()->isInState("drink"));
}

} // namespace
} // namespace crater::testing
