/*
 * Checks what moves the view: wheel and pinch change the camera's field of view, drags turn the
 * planet, and the sky and rotater turn without input. SetUp loads WeaponsRange and keeps pointers
 * into its scene, and the tests then feed input frame by frame. planetTurn measures from `start`,
 * so a test records the rotation after choosing its weapon and just before the movement it wants
 * to measure.
 */
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "game/weapons/pinch_and_zoom.h"
#include "game/weapons/rotater.h"
#include "tests/game/weapons/weapon_range.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        range = playRange("WeaponsRange");
        ASSERT_TRUE(range);
        // These pointers don't own anything; they point into the world held by range and are valid
        // only while that scene is.
        camera = range->find("Weapons/FixedCamera")->getComponent<engine::Camera>();
        zoom = range->find("Weapons/FixedCamera")->getComponent<PinchAndZoom>();
        planet = range->find("Planet");
    }

    // The planet's turn since the start, in degrees.
    float planetTurn() { return glm::degrees(glm::angle(planet->rotation() * glm::inverse(start))); }
    // Plays frames + 2 frames: a press at `from`, one move per frame, then the release where the
    // pointer ended. A step of {3, 1} over 20 frames travels 60 by 20 pixels.
    void dragOver(engine::Vec2 from, engine::Vec2 step, int frames) {
        range->frame([&](engine::InputState& in) {
            in.mouseMove(from);
            in.mouseButton(0, true, from);
        });
        engine::Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            range->frame([&](engine::InputState& in) { in.mouseMove(p); });
        }
        range->frame([&](engine::InputState& in) { in.mouseButton(0, false, p); });
    }

    std::unique_ptr<Scenario> range;
    engine::Camera* camera = nullptr;
    PinchAndZoom* zoom = nullptr;
    engine::Object* planet = nullptr;
    // planetTurn gives only the size of the turn from here, not its direction.
    engine::Quat start{engine::kIdentity};
};

TEST_F(ViewTest, WheelZoomStaysWithinTheBounds) {
    float before = camera->fieldOfView;
    range->frame([](engine::InputState& in) { in.wheel(1.0f); });
    EXPECT_NEAR(camera->fieldOfView, before + 1.5f, 1e-4f); // a positive wheel widens the view
    // At 1.5 degrees per unit, 200 units ask for 300 degrees, far past the upper bound; the -500
    // below does the same for the lower one.
    range->frame([](engine::InputState& in) { in.wheel(200.0f); });
    EXPECT_FLOAT_EQ(camera->fieldOfView, zoom->ZoomMaxBound);
    range->frame([](engine::InputState& in) { in.wheel(-500.0f); });
    EXPECT_FLOAT_EQ(camera->fieldOfView, zoom->ZoomMinBound);
}

TEST_F(ViewTest, PinchZoomNeedsExactlyTwoFingersAndStaysWithinTheBounds) {
    range->input().setHasTouch(true);
    float before = camera->fieldOfView;
    // This frame only puts the fingers down, 80 pixels apart. The next one spreads them to 100,
    // and the 20 pixels gained at 0.1 degrees each narrow the view by 2 degrees.
    range->frame([](engine::InputState& in) {
        in.touchBegin(1, {600.0f, 360.0f});
        in.touchBegin(2, {680.0f, 360.0f});
    });
    range->frame([](engine::InputState& in) {
        in.touchMove(1, {590.0f, 360.0f});
        in.touchMove(2, {690.0f, 360.0f});
    });
    EXPECT_NEAR(camera->fieldOfView, before - 20.0f * 0.1f, 1e-3f); // spreading zooms in
    // Each frame widens the gap by 16 pixels, or 1.6 degrees; 60 frames ask for 96 degrees, enough
    // to run into the lower bound.
    for (int i = 1; i <= 60; ++i)
        range->frame([&](engine::InputState& in) {
            in.touchMove(1, {590.0f - 8.0f * static_cast<float>(i), 360.0f});
            in.touchMove(2, {690.0f + 8.0f * static_cast<float>(i), 360.0f});
        });
    EXPECT_FLOAT_EQ(camera->fieldOfView, zoom->ZoomMinBound);

    float held = camera->fieldOfView;
    range->frame([](engine::InputState& in) {
        in.touchBegin(3, {100.0f, 100.0f});
        in.touchMove(1, {100.0f, 360.0f});
    });
    EXPECT_FLOAT_EQ(camera->fieldOfView, held); // three fingers: no zoom
}

TEST_F(ViewTest, AFieldOfViewSetOutsideTheBoundsIsPulledBackNextFrame) {
    zoom->ZoomMinBound = 20.0f;
    zoom->ZoomMaxBound = 60.0f;
    // Nothing is scrolled or pinched here, so the clamp has to run on every frame and not only
    // after a zoom.
    camera->fieldOfView = 70.0f;
    range->frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(ViewTest, ThePlanetHoldsStillUnderALaserOnTarget) {
    ASSERT_TRUE(range->tap("LaserButton"));
    // Taken after the tap, whose frames must not count towards the measured turn.
    start = planet->rotation();
    dragOver(screenPointOf(*range, *planet), {3.0f, 1.0f}, 20);
    EXPECT_NEAR(planetTurn(), 0.0f, 1e-3f);
    EXPECT_FALSE(range->log().contains("Rotating"));
}

TEST_F(ViewTest, ThePlanetTurnsWithTheBombThrower) {
    ASSERT_TRUE(range->tap("BombButton"));
    start = planet->rotation();
    // One frame's drag of a tenth of the screen height is an axis value of 1: ten degrees of yaw.
    dragOver(screenPointOf(*range, *planet), {72.0f, 0.0f}, 1);
    EXPECT_NEAR(planetTurn(), 10.0f, 0.01f);
    EXPECT_TRUE(range->log().contains("Rotating"));
}

TEST_F(ViewTest, AnUpwardDragTiltsThePlanetTwentyDegreesBackAboutItsOwnX) {
    ASSERT_TRUE(range->tap("BombButton"));
    start = planet->rotation();
    // The same 72 pixels that yaw the planet by ten degrees tilt it by twenty.
    dragOver(screenPointOf(*range, *planet), {0.0f, 72.0f}, 1);
    EXPECT_NEAR(planetTurn(), 20.0f, 0.01f);
    // With the inverse on the left the turn is expressed in the planet's own axes. Its pitch also
    // gives the sign, which planetTurn loses.
    engine::Quat turn = glm::inverse(start) * planet->rotation();
    EXPECT_NEAR(glm::degrees(glm::pitch(turn)), -20.0f, 0.01f);
}

TEST_F(ViewTest, DragsStillTurnThePlanetWhilePaused) {
    ASSERT_TRUE(range->tap("BombButton"));
    // The turn follows pointer travel and not game time, so a time scale of 0 leaves it at the
    // full ten degrees.
    range->world().time().setTimeScale(0.0f);
    start = planet->rotation();
    dragOver(screenPointOf(*range, *planet), {72.0f, 0.0f}, 1);
    EXPECT_NEAR(planetTurn(), 10.0f, 0.01f);
}

TEST_F(ViewTest, TheSkyTurnsWithGameTimeAndStopsWhenPaused) {
    engine::Sky* sky = engine::Sky::current(range->world());
    ASSERT_NE(sky, nullptr);
    range->run(2.0);
    float turned = sky->material.getFloat("_Rotation");
    // Compared with the world's clock instead of the 2 s just run, because load has already played
    // a frame.
    EXPECT_NEAR(turned, static_cast<float>(range->world().time().time()) * 0.5f, 1e-4f);
    range->world().time().setTimeScale(0.0f);
    range->run(1.0);
    EXPECT_FLOAT_EQ(sky->material.getFloat("_Rotation"), turned);
}

TEST_F(ViewTest, RotaterTurnsEveryFrameEvenWhenPaused) {
    auto& spin = planet->addComponent<rotater>();
    // Degrees per frame, unscaled by time: five frames give the ten degrees expected below.
    spin.Rotate = {0.0f, 2.0f, 0.0f};
    range->world().time().setTimeScale(0.0f);
    range->frame(); // its first frame
    // Recorded after the component's first frame, so that exactly five frames are measured.
    start = planet->rotation();
    for (int i = 0; i < 5; ++i)
        range->frame();
    EXPECT_NEAR(planetTurn(), 10.0f, 0.01f);
}

} // namespace
} // namespace crater::testing
