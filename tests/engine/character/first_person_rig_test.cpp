/*
 * Moves a first-person rig through complete world steps, driven by simulated keys and mouse drags,
 * and compares where the player and its camera end up. Each simulated frame begins the input
 * state, feeds in events and then steps the world; the helpers keep that order and release what
 * they pressed. Boxes serve as floors, walls and ledges. Forward is -Z, up is +Y, and the player's
 * position is at eye height.
 */
#include "engine/character/character_registration.h"
#include "engine/character/first_person_rig.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/input/input_system.h"
#include "engine/input/key_codes.h"
#include "engine/physics/box_shape.h"
#include "engine/physics/capsule_shape.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Members initialise in the order declared, so the world must come first, then the systems, then
// the objects, and the rig after the player it is added to.
struct RigFixture : ::testing::Test {
    World world;
    InputSystem& input = world.addSystem(std::make_shared<InputSystem>());
    PhysicsSystem& physics = physicsOf(world);
    Object& player = world.createObject("Player");
    Object& eye = world.createObject("Eye", &player);
    FirstPersonRig& rig = player.addComponent<FirstPersonRig>();

    RigFixture() {
        player.setPosition({0.0f, 1.6f, 0.0f});
        eye.addComponent<Camera>();
    }

    InputState& state() { return input.state(); }
    // Frames with a key held throughout.
    void hold(int key, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            state().beginFrame();
            state().keyDown(key);
            world.step(kFrame);
        }
        // Releasing takes a frame of its own, so a key held in one call is not still down in the
        // next.
        state().beginFrame();
        state().keyUp(key);
        world.step(kFrame);
    }
    // One frame of the primary button dragged by delta pixels; gives the axes game code saw.
    Vec2 drag(Vec2 delta) {
        const Vec2 start{640.0f, 360.0f};
        state().beginFrame();
        state().mouseButton(0, true, start);
        state().mouseMove(start + delta);
        // The axes are read between the mouse move and the step, while this frame's movement is
        // still in them.
        Vec2 axes{state().getAxis("Mouse X"), state().getAxis("Mouse Y")};
        world.step(kFrame);
        // The button comes up at the same point in a second frame, so the next drag can start over
        // from the middle without adding movement.
        state().beginFrame();
        state().mouseButton(0, false, start + delta);
        world.step(kFrame);
        return axes;
    }
    // The position is the centre and the size the full extent: centre y -0.5 with height 1 puts
    // the top at 0.
    Object& box(Vec3 at, Vec3 size) {
        Object& o = world.createObject("Box");
        o.setPosition(at);
        o.addComponent<BoxShape>().size = size;
        return o;
    }
};

TEST_F(RigFixture, WalksForwardAtItsSpeedInGameTime) {
    struct Case {
        float timeScale;
        float expectedZ;
    };
    // The cases share one player, hence the reset of its position. At 3 units per second, a time
    // scale of 0.5 covers 1.5 units in one unscaled second, and 0 covers none.
    for (Case c : {Case{1.0f, -3.0f}, Case{0.5f, -1.5f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.timeScale);
        player.setPosition({0.0f, 1.6f, 0.0f});
        world.time().setTimeScale(c.timeScale);
        hold(keys::W, 1.0);
        // One frame of walking is 3 / 60 = 0.05 units, so the tolerance allows about one frame
        // more or less.
        EXPECT_NEAR(player.position().z, c.expectedZ, 0.06f);
        EXPECT_NEAR(player.position().x, 0.0f, 1e-4f);
        EXPECT_NEAR(player.position().y, 1.6f, 1e-4f); // no ground: the height it had
    }
}

TEST_F(RigFixture, StrafesAlongItsOwnRightAfterTurning) {
    player.setRotation(angleAxis(90.0f, kUp)); // facing -X, so its right is -Z
    hold(keys::D, 1.0);
    EXPECT_NEAR(player.position().z, -3.0f, 0.06f);
    EXPECT_NEAR(player.position().x, 0.0f, 1e-3f);
}

TEST_F(RigFixture, DragTurnsYawAndPitchesTheCameraWithinLimits) {
    world.step(kFrame);
    Vec2 axes = drag({100.0f, 50.0f});
    ASSERT_GT(axes.x, 0.0f);
    ASSERT_GT(axes.y, 0.0f);
    // Yaw has the opposite sign of the mouse axis, because a positive turn about the up axis goes
    // left: 90 degrees faces -X.
    EXPECT_NEAR(rig.yaw(), -axes.x * rig.lookSensitivity, 1e-3f);
    EXPECT_NEAR(rig.pitch(), axes.y * rig.lookSensitivity, 1e-3f);
    // Dragging right turns right: forward swings towards +X; dragging up looks up.
    EXPECT_GT(player.forward().x, 0.0f);
    EXPECT_GT(eye.forward().y, 0.0f);
    EXPECT_NEAR(player.forward().y, 0.0f, 1e-5f); // the body stays upright

    // Enough upward drags to hit the limit; the way down gets twice as many because it has to
    // cross the range from one limit to the other.
    for (int i = 0; i < 20; ++i)
        drag({0.0f, 400.0f});
    EXPECT_FLOAT_EQ(rig.pitch(), FirstPersonRig::kMaxPitch);
    for (int i = 0; i < 40; ++i)
        drag({0.0f, -400.0f});
    EXPECT_FLOAT_EQ(rig.pitch(), -FirstPersonRig::kMaxPitch);
}

TEST_F(RigFixture, FindsTheCameraByPathBelowOtherChildren) {
    world.createObject("Body", &player);
    Object& head = world.createObject("Head", &player);
    Object& lens = world.createObject("Lens", &head);
    lens.addComponent<Camera>();
    // The path is relative to the player and can reach deeper than direct children.
    rig.cameraPath = "Head/Lens";
    EXPECT_EQ(rig.camera(), lens.getComponent<Camera>());
    // Without a path the rig falls back to a camera it finds below itself, here the one on the
    // eye.
    rig.cameraPath.clear();
    EXPECT_EQ(rig.camera(), eye.getComponent<Camera>());
}

// With and without a body of its own below the eyes, which the probes must look past.
class RigWallTest : public RigFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void addBody() {
        auto& capsule = player.addComponent<CapsuleShape>();
        // With the eyes at 1.6 the capsule's centre is at 0.6, right where probes around the
        // player would meet it.
        capsule.radius = 0.3f;
        capsule.height = 1.2f;
        capsule.center = {0.0f, -1.0f, 0.0f};
    }
};

TEST_P(RigWallTest, StopsAtAWallAndSlidesAlongIt) {
    if (GetParam()) addBody();
    box({0.0f, 1.0f, -3.0f}, {10.0f, 2.0f, 1.0f}); // near face at z = -2.5
    // Three seconds would cover 9 units, so only the wall can stop the player, one radius short of
    // its face.
    hold(keys::W, 3.0);
    EXPECT_NEAR(player.position().z, -2.5f + rig.radius, 0.02f);

    // Walking diagonally into it keeps the sideways part of the step.
    player.setRotation(angleAxis(-45.0f, kUp));
    world.step(kFrame);
    hold(keys::W, 1.0);
    EXPECT_GT(player.position().x, 1.5f);
    EXPECT_GT(player.position().z, -2.5f);
}

TEST_P(RigWallTest, LowLedgeDoesNotBlockButRaisesTheEyes) {
    if (GetParam()) addBody();
    box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}); // floor, top at 0
    box({0.0f, 0.1f, -7.0f}, {20.0f, 0.2f, 8.0f});  // a 0.2 step from z = -3 to -11
    // 0.8 s covers about 2.4 units, which ends before the ledge at z = -3.
    hold(keys::W, 0.8);
    EXPECT_NEAR(player.position().y, 1.6f, 1e-3f);
    hold(keys::W, 1.5);
    EXPECT_LT(player.position().z, -4.0f);
    // The eyes keep 1.6 above whatever is underfoot: 0.2 + 1.6 = 1.8.
    EXPECT_NEAR(player.position().y, 1.8f, 1e-3f);
}

// Runs each wall test twice, without and with the player's own capsule.
INSTANTIATE_TEST_SUITE_P(OwnCapsule, RigWallTest, ::testing::Bool());

TEST_F(RigFixture, KeepsItsHeightPastTheEdgeOfTheGround) {
    box({0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}); // top at 0, edge at z = -2
    // Starts 0.4 too high, so the first frame has to bring the eyes down to 1.6 above the top.
    player.setPosition({0.0f, 2.0f, 0.0f});
    world.step(kFrame);
    EXPECT_NEAR(player.position().y, 1.6f, 1e-3f); // settles on it
    // About 6 units, well past the edge at z = -2; with no ground below, the last height is kept.
    hold(keys::W, 2.0);
    EXPECT_LT(player.position().z, -5.0f);
    EXPECT_NEAR(player.position().y, 1.6f, 1e-3f);
}

TEST(CharacterTypes, RegistersTheRigWithItsFields) {
    Registry registry;
    registerCharacterTypes(registry);
    const Registry::Type* type = registry.findType("FirstPersonRig");
    ASSERT_NE(type, nullptr);
    // Fields are looked up by these exact strings, so renaming one in the registration fails here
    // by name.
    for (const char* name :
         {"speed", "lookSensitivity", "radius", "height", "stepHeight", "followGround", "cameraPath"})
        EXPECT_NE(type->findField(name), nullptr) << name;
}

} // namespace
