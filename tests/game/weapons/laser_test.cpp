/*
 * Drives the laser with mouse and touch input on a weapons range and checks its damage ticks,
 * beam, sound, embers and hits on the spared moon, then the switching of lasers and cameras. Most
 * tests press at the screen point of a named object, hold or move for some time and release,
 * because the beam and its ticks depend on how long the input lasts. Times are game time, advanced
 * frame by frame through the scenario.
 */
#include "engine/device/device.h"
#include "engine/render/line_drawing.h"
#include "engine/ui/image.h"
#include "game/planet/planet_destroyer.h"
#include "game/progression/ui_manager.h"
#include "game/weapons/laser_script.h"
#include "game/weapons/switch_lasers_script.h"
#include "tests/game/weapons/weapon_range.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class LaserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        range = playRange("WeaponsRange");
        ASSERT_TRUE(range);
        planet = range->find("Planet");
        ASSERT_NE(planet, nullptr);
    }
    // The vibrator is set for the whole process, and one test installs a callback that refers to
    // its own local counter. It must be gone before the next test runs.
    void TearDown() override { engine::Device::setVibrator({}); }

    float damage() { return planet->getComponent<PlanetDestroyer>()->Damage; }
    SwitchLasersScript& lasers() {
        return *range->find("Weapons/LaserPlayer")->getComponent<SwitchLasersScript>();
    }
    // False also when no laser script is set; otherwise the first line renderer stands for the
    // whole beam.
    bool beamShown() {
        auto* beam = lasers().laserScript.get();
        return beam && beam->lineRenderers.front()->enabled();
    }
    float health() { return range->find("Hud/HealthBar")->getComponent<engine::Image>()->fillAmount(); }
    bool failedPanelShown() { return UIManager::Instance->LevelFailedPannel->activeOwn(); }
    engine::Vec2 pointOf(const std::string& name) { return screenPointOf(*range, *range->find(name)); }

    // Leaves the button down. The hold that follows only moves the pointer, so the press lasts
    // until the release.
    void press(engine::Vec2 p) {
        range->frame([&](engine::InputState& in) {
            in.mouseMove(p);
            in.mouseButton(0, true, p);
        });
    }
    void heldAt(engine::Vec2 p, double seconds) {
        int frames = static_cast<int>(seconds / Scenario::kFrame + 0.5);
        for (int i = 0; i < frames; ++i)
            range->frame([&](engine::InputState& in) { in.mouseMove(p); });
    }
    void releaseAt(engine::Vec2 p) {
        range->frame([&](engine::InputState& in) { in.mouseButton(0, false, p); });
    }

    std::unique_ptr<Scenario> range;
    engine::Object* planet = nullptr;
};

TEST_F(LaserTest, HoldingOnThePlanetDealsOneTickASecondWithBeamAndLoopingSound) {
    ASSERT_TRUE(range->hold("Planet", 3.5));
    EXPECT_FLOAT_EQ(damage(), 4 * 3.0f); // ticks at 0, 1, 2 and 3 s
    EXPECT_TRUE(range->log().containsPrefix("Hiting Object "));
    // The sound loops from a single start, so holding on does not play it again.
    EXPECT_EQ(playsOf(*range, "Lazer"), 1);
}

TEST_F(LaserTest, BeamGrowsWhilePressedAndGoesAfterTheRelease) {
    engine::Vec2 p = pointOf("Planet");
    press(p);
    heldAt(p, 1.0);
    EXPECT_TRUE(beamShown());
    EXPECT_TRUE(clipLoops(*range, "Lazer"));
    auto& beam = *lasers().laserScript.get();
    auto& core = *beam.lineRenderers.front().get();
    EXPECT_NEAR(core.width, beam.lrWidth.front(), 1e-4f); // grown past and settled back
    float reach = glm::length(core.positions.back());     // ends on the planet's surface or a crater on it
    EXPECT_GT(reach, 2.99f);
    EXPECT_LT(reach, 3.45f);
    releaseAt(p);
    EXPECT_FALSE(clipLoops(*range, "Lazer"));
    // The sound stops with the release, but the beam stays until its delay has passed.
    range->run(beam.disableDelay + 0.1);
    EXPECT_FALSE(beamShown());
}

TEST_F(LaserTest, EmbersStopWithTheBeam) {
    engine::Vec2 p = pointOf("Planet");
    press(p);
    heldAt(p, 0.5);
    auto& beam = *lasers().laserScript.get();
    ASSERT_TRUE(beam.emittingTrail);
    auto* embers = beam.psTrailVFX.get();
    ASSERT_NE(embers, nullptr);
    EXPECT_FALSE(embers->particles().empty());
    releaseAt(p);
    // Embers already in the air live on after the beam has gone, so the wait adds their longest
    // lifetime.
    range->run(beam.disableDelay + embers->maxLifetime() + 0.2);
    EXPECT_FALSE(beamShown());
    EXPECT_FALSE(beam.emittingTrail);
    EXPECT_TRUE(embers->particles().empty());
}

TEST_F(LaserTest, PressOnEmptySkyShowsNoBeamAndPlaysNothingButStillTicks) {
    engine::Vec2 sky{40.0f, 360.0f};
    press(sky);
    heldAt(sky, 2.5);
    EXPECT_FALSE(beamShown());
    EXPECT_EQ(playsOf(*range, "Lazer"), 0);
    // The ticks at 0, 1 and 2 s deal three each, though the beam hits nothing.
    EXPECT_FLOAT_EQ(damage(), 3 * 3.0f);
}

TEST_F(LaserTest, StillTouchDealsNoMoreTicksAndAMovingOneDoes) {
    engine::Vec2 p = pointOf("Planet");
    range->frame([&](engine::InputState& in) { in.touchBegin(7, p); });
    range->run(2.5);
    // Only the tick at the start of the touch counts while the finger rests, although the beam
    // stays on.
    EXPECT_FLOAT_EQ(damage(), 3.0f);
    EXPECT_TRUE(beamShown());
    // Moves two pixels to either side in turn, so that the touch counts as moving in every frame.
    for (int i = 0; i < 90; ++i)
        range->frame(
            [&](engine::InputState& in) { in.touchMove(7, p + engine::Vec2(i % 2 ? 2.0f : -2.0f, 0.0f)); });
    EXPECT_FLOAT_EQ(damage(), 3 * 3.0f); // at 2.5 s and 3.5 s of the move
    range->frame([&](engine::InputState& in) { in.touchEnd(7, p); });
    range->run(0.5);
    EXPECT_FALSE(beamShown());
}

TEST_F(LaserTest, SweepOverShapesHidesEachOne) {
    engine::Vec2 from = pointOf("Shape1") - engine::Vec2(60.0f, 0.0f);
    engine::Vec2 to = pointOf("Shape3") + engine::Vec2(60.0f, 0.0f);
    engine::Vec2 start = pointOf("Planet");
    // The press starts on the planet and the beam is then dragged across, from 60 pixels before
    // the first shape to 60 past the third.
    press(start);
    for (int i = 0; i <= 40; ++i) {
        engine::Vec2 p = from + (to - from) * (static_cast<float>(i) / 40.0f);
        range->frame([&](engine::InputState& in) { in.mouseMove(p); });
    }
    for (const char* name : {"Shape1", "Shape2", "Shape3"})
        EXPECT_FALSE(range->world().find(name)) << name;
}

TEST_F(LaserTest, TenSeparateHitsOnASparedPlanetFillTheHealthBarAndFailTheLevel) {
    int vibrations = 0;
    engine::Device::setVibrator([&] { ++vibrations; });
    for (int hit = 1; hit <= 10; ++hit) {
        EXPECT_FALSE(failedPanelShown()) << "before hit " << hit;
        range->tap("SparedMoon");
        EXPECT_NEAR(health(), 0.1f * static_cast<float>(hit), 1e-4f);
        // Longer than the cooldown, so that the next tap counts as a separate hit.
        range->run(1.6);
    }
    EXPECT_EQ(health(), 1.0f);
    EXPECT_TRUE(failedPanelShown());
    EXPECT_TRUE(range->log().contains("LEVEL Failked"));
    EXPECT_EQ(vibrations, 10);
}

TEST_F(LaserTest, HitsOnASparedPlanetAfterAFullBarOpenTheFailedPanelAgain) {
    for (int hit = 1; hit <= 10; ++hit) {
        range->tap("SparedMoon");
        range->run(1.6);
    }
    ASSERT_TRUE(failedPanelShown());
    // Closes the panel by hand, so that seeing it again proves that the eleventh hit opened it.
    // The bar stays at full.
    UIManager::Instance->LevelFailedPannel->setActive(false);
    range->tap("SparedMoon");
    EXPECT_EQ(health(), 1.0f);
    EXPECT_TRUE(failedPanelShown());
}

TEST_F(LaserTest, HitsOnASparedPlanetWithinTheCooldownCountOnce) {
    engine::Vec2 moon = pointOf("SparedMoon");
    press(moon);
    // The cooldown ends between 1.4 and 1.7 s of holding: the first check still sees one hit and
    // the second sees two.
    heldAt(moon, 1.4);
    EXPECT_NEAR(health(), 0.1f, 1e-4f);
    heldAt(moon, 0.3);
    EXPECT_NEAR(health(), 0.2f, 1e-4f);
    releaseAt(moon);
}

TEST_F(LaserTest, ChangeLaserAndPreviousPickTheShownLaser) {
    SwitchLasersScript& s = lasers();
    ASSERT_EQ(s.Lasers.size(), 3u);
    EXPECT_TRUE(s.Lasers[0]->activeOwn());
    EXPECT_FALSE(s.Lasers[1]->activeOwn());

    // There is no laser at 7. The count takes the number anyway, but the active laser stays the
    // first.
    s.ChangeLaser(7);
    EXPECT_EQ(s.count, 7);
    EXPECT_EQ(s.activeLaser.get(), s.Lasers[0].get());

    // Stepping back from the first of three lasers wraps round to the last, index 2.
    s.count = 0;
    s.Previous();
    range->frame();
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.activeLaser.get(), s.Lasers[2].get());
    EXPECT_TRUE(s.Lasers[2]->activeOwn());
    EXPECT_FALSE(s.Lasers[0]->activeOwn());
    EXPECT_TRUE(beamShown()); // a new laser's beam stays on until the next release
    range->run(0.2);
    EXPECT_TRUE(beamShown());
}

TEST_F(LaserTest, TappingALaserChoiceButtonSwitchesLasers) {
    ASSERT_TRUE(range->tap("BlueLaserButton"));
    EXPECT_EQ(lasers().activeLaser.get(), range->find("Weapons/LaserPlayer/BlueLaser"));
    EXPECT_FLOAT_EQ(damage(), 0.0f); // the interface took the press
}

TEST_F(LaserTest, CameraSwapLocksTheCursorAndRefreshRepointsTheBeams) {
    SwitchLasersScript& s = lasers();
    s.ChangeCamera();
    EXPECT_FALSE(s.fixedCamera->activeOwn());
    EXPECT_TRUE(s.fpsCamera->activeOwn());
    EXPECT_TRUE(engine::Device::cursorLocked());
    EXPECT_FALSE(engine::Device::cursorVisible());
    // The camera swap is followed by a refresh, which gives every laser the gun's fire point and
    // the moving camera as its end point, not just the laser in use.
    s.RefreshLaser();
    for (auto& laser : s.Lasers) {
        auto* beam = laser->getComponent<LaserScript>();
        EXPECT_EQ(beam->firePoint.get(), range->find("Weapons/FpsCamera/Gun/FirePoint"));
        EXPECT_EQ(beam->endPoint.get(), s.fpsCamera.get());
    }
    s.ChangeCamera();
    EXPECT_TRUE(s.fixedCamera->activeOwn());
    EXPECT_FALSE(engine::Device::cursorLocked());
    EXPECT_TRUE(engine::Device::cursorVisible());
    s.RefreshLaser();
    // With the fixed camera back, a laser fires from its own object again.
    EXPECT_EQ(s.Lasers[1]->getComponent<LaserScript>()->firePoint.get(), s.Lasers[1].get());
}

} // namespace
} // namespace crater::testing
