/*
 * Exercises the camera component inside a live world: which camera the static lookups pick, and
 * how it maps between world and screen. Each test builds its own World and adds cameras to
 * objects. The lookups are asked again after objects are switched off, and the projection is
 * repeated for a wide and a tall screen.
 */
#include "engine/core/world.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(CameraComponent, MainAndActiveFollowTagsActivationAndDepth) {
    World world;
    Object& a = world.createObject("A");
    auto& camA = a.addComponent<Camera>();
    Object& b = world.createObject("B");
    b.setTag("PrimaryCamera");
    auto& camB = b.addComponent<Camera>();
    // The tag outweighs priority for primary(), so B wins even at -1, while active() ignores the
    // tag and picks A.
    camB.priority = -1;
    EXPECT_EQ(Camera::primary(world), &camB);
    EXPECT_EQ(Camera::active(world), &camA);
    b.setActive(false);
    EXPECT_EQ(Camera::primary(world), &camA);
    a.setActive(false);
    EXPECT_EQ(Camera::primary(world), nullptr);
    EXPECT_EQ(Camera::active(world), nullptr);
}

TEST(CameraComponent, ProjectsWithTheScreensAspect) {
    World world;
    for (Vec2 size : {Vec2(1280, 720), Vec2(720, 1280)}) {
        world.setScreenSize(size);
        Object& o = world.createObject("Cam");
        o.setPosition({0, 0, 10});
        auto& cam = o.addComponent<Camera>();
        Vec3 centre = cam.worldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, size.x / 2, 1e-3);
        EXPECT_NEAR(centre.y, size.y / 2, 1e-3);
        EXPECT_NEAR(centre.z, 10.0f, 1e-4);
        // Seen from z = 10 looking down -z, z = 20 lies 10 units behind the camera, so its depth
        // comes out negative.
        Vec3 behind = cam.worldToScreenPoint({0, 0, 20});
        EXPECT_LT(behind.z, 0.0f);
        Ray r = cam.screenPointToRay({size.x * 0.25f, size.y * 0.75f});
        Vec3 back = cam.worldToScreenPoint(r.pointAt(7.0f));
        EXPECT_NEAR(back.x, size.x * 0.25f, 1e-2);
        EXPECT_NEAR(back.y, size.y * 0.75f, 1e-2);
        o.destroy();
        world.step(1.0 / 60);
    }
}

} // namespace
