/*
 * Exercises physics through the object and component layer: shapes and bodies are attached to
 * objects, the world is stepped, and callbacks, positions and ray casts are checked. A recorder
 * component turns callbacks into an ordered list of strings that tests compare. The fixture owns
 * one world and builds dynamic balls and static walls in it, while the last test builds its own
 * world from a JSON scene to check layers declared there. Shape sizes are full extents, so a wall
 * of depth 1 at z -10 has its near face at -9.5.
 */
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_store.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/physics/box_shape.h"
#include "engine/physics/mesh_shape.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_shape.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records what the physics callbacks hand its object.
struct Recorder : Component {
    std::vector<std::string> events;
    std::vector<Collision> hits;
    void onContactBegin(const Collision& c) override {
        // A contact may come without another object; it is recorded as "?" instead of being
        // dereferenced.
        events.push_back("enter " + (c.other ? c.other->tag() : std::string("?")));
        hits.push_back(c);
    }
    void onOverlapBegin(Object& o) override { events.push_back("trigger-enter " + o.tag()); }
    void onOverlapStay(Object& o) override {
        // Stay arrives again and again while the overlap lasts. Repeats in a row are folded into
        // one entry, so the expected list does not depend on the number of steps.
        if (events.empty() || events.back() != "trigger-stay " + o.tag())
            events.push_back("trigger-stay " + o.tag());
    }
    void onOverlapEnd(Object& o) override { events.push_back("trigger-exit " + o.tag()); }
};

struct PhysicsFixture : ::testing::Test {
    World world;
    // Bound to the world declared just above, which therefore has to come first.
    PhysicsSystem& physics = physicsOf(world);
    void run(double seconds) {
        // Adding a half rounds to the nearest frame count, so a quotient that lands just below a
        // whole number does not lose a frame: 2.5 seconds are 150 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world.step(kFrame);
    }
    Object& ball(Vec3 at, const std::string& tag = "Bullet") {
        Object& o = world.createObject("Ball");
        o.setTag(tag);
        o.setPosition(at);
        o.addComponent<SphereShape>().radius = 0.25f;
        o.addComponent<RigidBody>();
        return o;
    }
    // It gets a shape but no RigidBody, which makes it a static collider.
    Object& wall(Vec3 at, Vec3 size, const std::string& tag) {
        Object& o = world.createObject("Wall");
        o.setTag(tag);
        o.setPosition(at);
        o.addComponent<BoxShape>().size = size;
        return o;
    }
};

TEST_F(PhysicsFixture, ThrownBodyStrikesAColliderWithPointAndNormal) {
    Object& target = wall({0, 0, -10}, {4, 4, 1}, "earth1");
    Object& b = ball({0, 0, 0});
    auto& rec = b.addComponent<Recorder>();
    auto& wallRec = target.addComponent<Recorder>();
    // The ball's surface meets the near face when its centre is at z -9.25, after about 0.46
    // seconds, well within the one second run.
    b.getComponent<RigidBody>()->setVelocity({0, 0, -20});
    run(1.0);
    ASSERT_FALSE(rec.hits.empty());
    EXPECT_EQ(rec.events.front(), "enter earth1");
    // Both sides of a contact are told, each with the other's tag.
    EXPECT_EQ(wallRec.events.front(), "enter Bullet");
    const auto& contact = rec.hits.front().contacts.at(0);
    EXPECT_NEAR(contact.point.z, -9.5f, 0.1f);  // on the near face of the wall
    EXPECT_NEAR(contact.normal.z, 1.0f, 0.05f); // from the wall towards the ball
}

TEST_F(PhysicsFixture, TriggerEnterStayExitWithTags) {
    Object& zone = world.createObject("Zone");
    zone.setTag("Way");
    auto& box = zone.addComponent<BoxShape>();
    box.size = Vec3(2.0f);
    box.isTrigger = true;
    auto& rec = zone.addComponent<Recorder>();
    wall({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, "Untagged"); // static, inside the trigger's box: never reported
    Object& b = ball({-5, 0, 0}, "Player");
    b.getComponent<RigidBody>()->setVelocity({5, 0, 0});
    // At 5 units per second the ball goes from x -5 to 7.5. With its radius of 0.25 it overlaps
    // the zone between -1.25 and 1.25, so it enters, stays and leaves within the run.
    run(2.5);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"trigger-enter Player", "trigger-stay Player",
                                                    "trigger-exit Player"}));
}

TEST_F(PhysicsFixture, ScreenCentreRayHitsWhatTheCameraSeesWithinReach) {
    Object& cam = world.createObject("Cam");
    auto& camera = cam.addComponent<Camera>();
    Object& target = wall({0, 0, -20}, {2, 2, 2}, "earth");
    Vec2 centre = world.screenSize() * 0.5f;
    // No step has run yet, so a cast must already see colliders that were only just added.
    auto hit = raycastFromCamera(camera, centre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &target);
    EXPECT_NEAR(hit->point.z, -19.0f, 0.05f);
    // The near face is 19 units away, beyond a reach of 10.
    EXPECT_FALSE(raycastFromCamera(camera, centre, 10.0f));
    // An inactive camera casts no ray, even though the wall is still there.
    cam.setActive(false);
    EXPECT_FALSE(raycastFromCamera(camera, centre));
}

struct ScaleCase {
    float scale;
    // The distance expected for each second of run time, for a body thrown at 1 unit per second.
    float metresPerRealSecond;
};

class PhysicsTimeScale : public PhysicsFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PhysicsTimeScale, BodiesFollowTheTimeScale) {
    Object& b = ball({0, 0, 0});
    b.getComponent<RigidBody>()->setVelocity({1, 0, 0});
    world.time().setTimeScale(GetParam().scale);
    run(2.0);
    // At scale 0.5 the two seconds count as one, so the ball should be at x 1; at scale 0 it must
    // not move.
    EXPECT_NEAR(b.position().x, 2.0f * GetParam().metresPerRealSecond, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 1.0f}, ScaleCase{0.5f, 0.5f},
                                           ScaleCase{0.0f, 0.0f}));

// A mesh collider takes the procedural mesh its description names; a name of no mesh is a warning.
TEST_F(PhysicsFixture, MeshShapesAreBuiltFromMeshDescriptions) {
    LogCapture log;
    Object& hull = world.createObject("Hull");
    hull.setPosition({0, 0, -10});
    // The name is assigned after addComponent has returned, so the collider cannot be built inside
    // that call.
    hull.addComponent<MeshShape>().mesh = "sphere:2";
    Object& odd = world.createObject("Odd");
    odd.setPosition({5, 0, -10});
    odd.addComponent<MeshShape>().mesh = "cube";
    world.step(kFrame);
    const auto hit = physics.raycast({0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(hit);
    // The hull's centre is 10 away and the hit comes at 9.5, which puts the sphere's radius at
    // 0.5. The odd object stands at x 5, clear of the ray.
    EXPECT_NEAR(hit->distance, 9.5f, 0.05f);
    EXPECT_TRUE(log.containsPrefix("Mesh collider on 'Odd': no mesh 'cube'"))
        << ::testing::PrintToString(log.texts());
}

TEST_F(PhysicsFixture, DestroyedObjectLeavesTheWorld) {
    Object& w = wall({0, 0, -5}, {2, 2, 2}, "earth");
    w.destroy();
    run(0.1);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, -1}));
    // Checked as well as the ray, since a body left behind could be missed by a cast and still be
    // simulated.
    EXPECT_EQ(physics.world().bodyCount(), 0u);
}

} // namespace

// A scene names the layer it needs; a ray cast with that layer's mask passes through what lies in
// front on other layers and hits only the interactable box.
TEST(PhysicsLayers, ARayWithASceneDeclaredLayersMaskHitsOnlyThatLayer) {
    World world;
    Registry registry;
    AssetStore assets;
    // The types must be registered before the scene is built, because the loader looks up
    // "BoxShape" by name.
    registerPhysicsTypes(registry);
    auto loader = std::make_shared<SceneLoader>(world, registry, assets, ".");
    world.addSystem(loader);
    // The crate stands at z -3 in front of the lever at -6, so an unfiltered ray along -z meets
    // the crate first.
    const Json scene = Json::parse(R"({ "layers": ["Interactable"], "objects": [
      { "name": "Crate", "position": [0, 0, -3], "components": [{ "type": "BoxShape", "size": [2, 2, 0.5] }] },
      { "name": "Lever", "layer": "Interactable", "position": [0, 0, -6],
        "components": [{ "type": "BoxShape", "size": [1, 1, 1] }] }
    ] })");
    // The builder captures the document and the loader by reference, so both have to outlive its
    // use by the world.
    world.setSceneBuilder([&](World&, const std::string& name, auto& roots) {
        return loader->buildDocument(scene, name, roots);
    });
    ASSERT_TRUE(world.loadFirstScene("Room"));
    ASSERT_EQ(loader->errorsOfLastBuild(), 0);
    world.step(kFrame);

    PhysicsSystem& physics = physicsOf(world);
    const auto anything = physics.raycast({0, 0, 0}, {0, 0, -1}, 20.0f);
    ASSERT_TRUE(anything);
    EXPECT_EQ(anything->object->name(), "Crate");
    // The mask is made from the layer's name, after the scene that declares that name has been
    // loaded.
    const auto interactable = physics.raycast({0, 0, 0}, {0, 0, -1}, 20.0f, Layers::mask({"Interactable"}));
    ASSERT_TRUE(interactable);
    EXPECT_EQ(interactable->object->name(), "Lever");
}
