/*
 * Places a target in the world, steps a frame and checks where its marker lands on a 1280 by 720
 * screen, which way it points and what distance its label shows. A visible target gets an upright
 * marker at its projection; otherwise the marker waits at a margin from the screen edge and turns
 * towards the target. The label is a child of the marker and has to stay upright through those
 * turns. Screen y grows upwards.
 */
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_marker.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Later members use earlier ones, so the declaration order matters: world, systems, objects, then
// the component on the marker.
struct MarkerFixture : ::testing::Test {
    World world;
    InputSystem& input = world.addSystem(std::make_shared<InputSystem>());
    UiSystem& ui = world.addSystem(std::make_shared<UiSystem>(world));
    Object& eye = world.createObject("Eye");
    Object& canvas = world.createObject("Canvas");
    Object& marker = world.createObject("Marker", &canvas);
    Object& label = world.createObject("Label", &marker);
    Object& goal = world.createObject("Goal");
    ScreenMarker& screenMarker = marker.addComponent<ScreenMarker>();

    MarkerFixture() {
        // World and input each keep a screen size, and both get the same one.
        world.setScreenSize({1280.0f, 720.0f});
        input.state().setScreenSize({1280.0f, 720.0f});
        eye.setTag("PrimaryCamera");
        eye.addComponent<Camera>();
        canvas.rect();
        canvas.addComponent<Canvas>();
        marker.rect().extraSize = {32.0f, 32.0f};
        label.rect();
        label.addComponent<Text>();
        // The marker receives a reference obtained from the goal, which a later test destroys
        // while the marker still has it.
        screenMarker.target = goal.ref();
    }
    Vec2 placeAt(Vec3 target) {
        goal.setPosition(target);
        world.step(kFrame);
        // A marker without a screen centre gives (-1, -1), which lies off the screen and so fails
        // the position checks.
        return UiLayout::screenCenter(marker).value_or(Vec2(-1.0f));
    }
};

TEST_F(MarkerFixture, TargetInFrontSitsAtItsProjectionUpright) {
    // Straight ahead of the camera projects to the middle of the screen, 640 by 360, and the
    // distance of 12 units reads as 12 m.
    Vec2 p = placeAt({0.0f, 0.0f, -12.0f});
    EXPECT_NEAR(p.x, 640.0f, 0.5f);
    EXPECT_NEAR(p.y, 360.0f, 0.5f);
    EXPECT_TRUE(screenMarker.onScreen());
    EXPECT_FLOAT_EQ(screenMarker.angle(), 0.0f);
    EXPECT_EQ(label.getComponent<Text>()->text(), "12 m");
}

TEST_F(MarkerFixture, TargetsOffScreenWaitAtTheEdgePointingTowardsThem) {
    struct Case {
        const char* name;
        Vec3 target;
        Vec2 expected; // NaN: anywhere along that edge
        float angle;
    };
    const float any = std::numeric_limits<float>::quiet_NaN();
    const float m = screenMarker.margin;
    // Angles count anticlockwise from pointing up: 90 is left, -90 right and 180 down. A target
    // straight behind has no sideways direction, and its marker goes to the bottom edge.
    const Case cases[] = {
        {"far left in front", {-100.0f, 0.0f, -10.0f}, {m, 360.0f}, 90.0f},
        {"high above in front", {0.0f, 100.0f, -10.0f}, {640.0f, 720.0f - m}, 0.0f},
        {"behind on the right", {5.0f, 0.0f, 10.0f}, {1280.0f - m, any}, -90.0f},
        {"straight behind", {0.0f, 0.0f, 10.0f}, {640.0f, m}, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 p = placeAt(c.target);
        EXPECT_FALSE(screenMarker.onScreen());
        // Comparing with NaN would fail in any case, so an open coordinate has to be skipped
        // explicitly.
        if (!std::isnan(c.expected.x)) {
            EXPECT_NEAR(p.x, c.expected.x, 1.0f);
        }
        if (!std::isnan(c.expected.y)) {
            EXPECT_NEAR(p.y, c.expected.y, 1.0f);
        }
        // Keeps the open coordinate within the margins too, not just the ones with an expected
        // value.
        EXPECT_GE(p.y, m - 1.0f);
        EXPECT_LE(p.y, 720.0f - m + 1.0f);
        // Taking the remainder brings the difference into -180 to 180, so -180 and 180 count as
        // the same direction: -360 becomes 0.
        float turn = std::remainder(screenMarker.angle() - c.angle, 360.0f);
        EXPECT_NEAR(turn, 0.0f, 1.0f) << screenMarker.angle();
        EXPECT_NEAR(std::remainder(marker.localEulerAngles().z - screenMarker.angle(), 360.0f), 0.0f, 1.0f);
        // The distance stays readable: the label turns back.
        EXPECT_NEAR(std::remainder(label.eulerAngles().z, 360.0f), 0.0f, 1.0f);
    }
}

TEST_F(MarkerFixture, ComingBackOnScreenStandsUprightAgain) {
    // Starts behind the camera so that the marker is turned first; otherwise upright would prove
    // nothing.
    placeAt({0.0f, 0.0f, 10.0f});
    Vec2 p = placeAt({3.0f, 0.0f, -10.0f});
    EXPECT_TRUE(screenMarker.onScreen());
    EXPECT_GT(p.x, 640.0f);
    EXPECT_NEAR(marker.localEulerAngles().z, 0.0f, 1e-3f);
    // The distance is the square root of 9 + 100, about 10.4, shown as a whole number.
    EXPECT_EQ(label.getComponent<Text>()->text(), "10 m");
}

TEST_F(MarkerFixture, NoTargetLeavesTheMarkerWhereItWas) {
    Vec2 before = placeAt({0.0f, 0.0f, -5.0f});
    goal.destroy();
    world.step(kFrame);
    Vec2 after = UiLayout::screenCenter(marker).value_or(Vec2(-1.0f));
    // An exact comparison is fine, as nothing may move the marker once its target is gone; the
    // label keeps its last distance as well.
    EXPECT_EQ(before, after);
    EXPECT_EQ(label.getComponent<Text>()->text(), "5 m");
}

TEST(ScreenMarkerTypes, RegistersItsFields) {
    Registry registry;
    registerUiTypes(registry);
    const Registry::Type* type = registry.findType("ScreenMarker");
    ASSERT_NE(type, nullptr);
    // These strings are the names under which the fields are looked up; a missing one is reported
    // by name.
    for (const char* name : {"target", "margin", "textPath"})
        EXPECT_NE(type->findField(name), nullptr) << name;
}

} // namespace
