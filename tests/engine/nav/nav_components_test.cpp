/*
 * Runs navigation inside a whole world: a test loads a small JSON scene, steps frames and checks
 * where the agent's object ends up. The NavWorld fixture registers the component types and gives
 * the world a SceneLoader, which builds scenes by name from the fixture's map. One step has to
 * pass before a destination is given, since the agent gets onto the surface during that frame.
 * After that each step moves the agent along its path, and the tests read its object, its state
 * and the captured log.
 */
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_area.h"
#include "engine/nav/nav_registration.h"
#include "engine/physics/box_shape.h"
#include "engine/physics/mesh_shape.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/rigid_body.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 30;
// Must match the Walker's position in kScene. The straight line to kGoal runs through the block,
// so a direct walk would be caught.
const Vec3 kStart{0, 0, -6};
const Vec3 kGoal{0, 0, 6};

// A 20 x 20 floor with a 4 x 4 block, 1.5 high, between the walker and its goal. The walker comes first
// so it is enabled before the surface exists; it starts facing its goal.
const char* kScene = R"({ "objects": [
  { "name": "Walker", "position": [0, 0, -6], "rotation": [0, 180, 0],
    "components": [ { "type": "NavAgent", "speed": 3.5, "stoppingDistance": 0.5 } ] },
  { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxShape", "size": [20, 1, 20] } ] },
  { "name": "Block", "position": [0, 0.75, 0], "components": [ { "type": "BoxShape", "size": [4, 1.5, 4] } ] },
  { "name": "Ground", "components": [ { "type": "NavArea" } ] }
] })";

float flatDistance(Vec3 a, Vec3 b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

// The block covers -2 to 2 on x and z. The margin forgives a grazed edge: at z = 0, x = 1.95 is
// outside and x = 1.85 inside. Height is ignored, so crossing over the top counts too.
bool insideBlock(Vec3 p) {
    const float margin = 0.1f;
    return std::abs(p.x) < 2 - margin && std::abs(p.z) < 2 - margin;
}

struct NavWorld : ::testing::Test {
    World world;
    Registry registry;
    AssetStore assets;
    std::shared_ptr<SceneLoader> loader;

    NavWorld() {
        registerNavTypes(registry);
        registerPhysicsTypes(registry);
        registry.type<RigidBody>("RigidBody");
        loader = std::make_shared<SceneLoader>(world, registry, assets, ".");
        world.addSystem(loader);
    }

    // Looked up whenever a scene is built, so a test can add a second scene later and load it by
    // name.
    std::map<std::string, Json> scenes;

    void load(const std::string& text) {
        scenes["Test"] = Json::parse(text);
        world.setSceneBuilder([this](World&, const std::string& name, auto& roots) {
            return loader->buildDocument(scenes.at(name), name, roots);
        });
        ASSERT_TRUE(world.loadFirstScene("Test"));
        ASSERT_EQ(loader->errorsOfLastBuild(), 0);
    }

    // Found afresh on each call and dereferenced unchecked: the scene needs an object named Walker
    // with a NavAgent.
    NavAgent& walker() { return *world.find("Walker")->getComponent<NavAgent>(); }

    // Steps frames until the agent has stopped walking; the real seconds it took, or -1 past the limit.
    double walkTime(NavAgent& agent, double limit = 30) {
        // The step comes before the check, so the frame just taken is added to t. An agent at rest
        // with no path returns after one step, which is why callers set a destination first. Each
        // step counts as kFrame whatever the time scale.
        for (double t = 0; t < limit; t += kFrame) {
            world.step(kFrame);
            if (!agent.hasPath() && glm::length(agent.velocity()) < 1e-3f) return t + kFrame;
        }
        return -1;
    }
};

TEST_F(NavWorld, AgentWalksAroundTheBlockFacingItsWayAndStopsAtItsStoppingDistance) {
    load(kScene);
    world.step(kFrame);
    NavAgent& agent = walker();
    Object& body = agent.object();
    ASSERT_TRUE(agent.onMesh());
    ASSERT_TRUE(agent.setDestination(kGoal));
    EXPECT_EQ(agent.destination(), kGoal);
    world.step(kFrame);
    // The straight way is 12 m, so this asks for more than 13. Brushing the block's corners would
    // give 4.47 + 4 + 4.47 = 12.94, so the path must also keep some distance from them.
    EXPECT_GT(agent.distanceLeft(), flatDistance(kStart, kGoal) + 1);

    bool enteredBlock = false, facedItsWay = true;
    for (int i = 0; i < 300 && agent.hasPath(); ++i) {
        world.step(kFrame);
        enteredBlock = enteredBlock || insideBlock(body.position());
        // Speeds of 1 or less are skipped below: their direction says little, and normalizing a
        // zero vector gives NaN.
        const Vec3 v = agent.velocity();
        // Turning at 120 degrees a second lags the velocity a little, never by a right angle.
        if (glm::length(v) > 1 && glm::dot(glm::normalize(v), body.forward()) < 0) facedItsWay = false;
    }
    EXPECT_FALSE(enteredBlock);
    EXPECT_TRUE(facedItsWay);
    EXPECT_FALSE(agent.hasPath());
    // The 0.5 is the stoppingDistance from kScene.
    EXPECT_NEAR(flatDistance(body.position(), kGoal), 0.5f, 0.15f);

    const Vec3 rest = body.position();
    for (int i = 0; i < 30; ++i)
        world.step(kFrame);
    EXPECT_LT(glm::distance(body.position(), rest), 1e-3f);
}

TEST_F(NavWorld, AgentsFollowTheTimeScale) {
    load(kScene);
    world.step(kFrame);
    ASSERT_TRUE(walker().setDestination(kGoal));
    // Set after the destination is accepted, so the agent has a walk to make and the scale alone
    // holds it.
    world.time().setTimeScale(0);
    for (int i = 0; i < 60; ++i)
        world.step(kFrame);
    EXPECT_LT(flatDistance(walker().object().position(), kStart), 1e-3f);

    world.time().setTimeScale(1);
    const double normal = walkTime(walker());
    // At least 12 m around the block at 3.5 m/s.
    ASSERT_GT(normal, 3.4);
    // Both walks must start from the same place for their times to be comparable.
    walker().placeAt(kStart);
    ASSERT_TRUE(walker().setDestination(kGoal));
    world.time().setTimeScale(0.5f);
    const double slow = walkTime(walker());
    // walkTime counts unscaled seconds, so half the time scale doubles it: a 4 s walk passes at
    // 7.6 to 8.4 s.
    EXPECT_NEAR(slow / normal, 2.0, 0.1);
}

TEST_F(NavWorld, AgentWithoutANavigationSurfaceRefusesDestinationsAndStands) {
    load(
        R"({ "objects": [ { "name": "Walker", "position": [1, 0, 2], "components": [ { "type": "NavAgent" } ] } ] })");
    world.step(kFrame);
    LogCapture log;
    EXPECT_FALSE(walker().setDestination(kGoal));
    EXPECT_TRUE(log.contains("Agent 'Walker' has no navigation mesh"))
        << ::testing::PrintToString(log.texts());
    EXPECT_EQ(walker().destination(), Vec3(0));
    world.step(kFrame);
    // Compared exactly: without a surface the agent must leave its object untouched, not even
    // snapping it.
    EXPECT_EQ(walker().object().position(), Vec3(1, 0, 2));
}

// Each of the three boxes is 20 x 20, large enough to walk on, so wrongly including even one would
// produce a mesh.
TEST_F(NavWorld, SurfaceBakesOnlyStaticSolidCollidersOnItsLayers) {
    // The floor is on layer 8, which the surface leaves out; the only other boxes are a trigger and a body.
    load(R"({ "objects": [
      { "name": "Floor", "layer": 8, "position": [0, -0.5, 0],
        "components": [ { "type": "BoxShape", "size": [20, 1, 20] } ] },
      { "name": "Zone", "components": [ { "type": "BoxShape", "isTrigger": true, "size": [20, 1, 20] } ] },
      { "name": "Crate", "components": [ { "type": "BoxShape", "size": [20, 1, 20] }, { "type": "RigidBody" } ] },
      { "name": "Ground", "components": [ { "type": "NavArea", "includeLayers": 1 } ] }
    ] })");
    LogCapture log;
    world.step(kFrame);
    EXPECT_TRUE(log.containsPrefix("Navigation surface 'Ground' has no navigation mesh"))
        << ::testing::PrintToString(log.texts());
    EXPECT_FALSE(NavArea::current(world)->isBuilt());
}

// One floor to try. Its object text is pasted into the scene's list, so it must be a complete JSON
// object.
struct Floor {
    const char* what;
    const char* object; // the floor's object data
};

// The mesh source is set through a static function and would outlast the test, so TearDown
// replaces it with an empty one.
class FloorKinds : public NavWorld, public ::testing::WithParamInterface<Floor> {
  protected:
    void SetUp() override {
        // A 20 x 20 ground of two triangles, for floors that name the mesh "ground".
        MeshShape::setMeshSource(
            [](const std::string& mesh, std::vector<Vec3>& points, std::vector<std::uint32_t>& indices) {
                if (mesh != "ground") return false;
                // Both triangles are wound so that their normals point up.
                points = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
                indices = {0, 1, 2, 0, 2, 3};
                return true;
            });
    }
    void TearDown() override { MeshShape::setMeshSource({}); }
};

TEST_P(FloorKinds, AgentWalksAcrossTheFloorInWorldSpace) {
    load(
        std::string(
            R"({ "objects": [ { "name": "Walker", "position": [-7, 0, -7], "components": [ { "type": "NavAgent" } ] },
                                        { "name": "Ground", "components": [ { "type": "NavArea" } ] }, )") +
        GetParam().object + "] }");
    world.step(kFrame);
    ASSERT_TRUE(walker().setDestination({7, 0, 7}));
    ASSERT_GT(walkTime(walker()), 0);
    EXPECT_LT(flatDistance(walker().object().position(), {7, 0, 7}), 0.1f);
    EXPECT_NEAR(walker().object().position().y, 0, 0.15f);
}

// The scaled box is 24 x 2 x 24 with its top at -1 + 1 = 0; unscaled, its 8 x 8 would not reach
// the start at (-7, -7). The off-centre box is centred on x = 5 - 5 = 0; without its centre it
// would begin at x = -5, past the start. The convex points make a wedge whose top rises from y =
// -1 at z = -10 to 0 at z = 10, with (0, -1, 0) below the slope.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorKinds,
    ::testing::Values(
        Floor{"ScaledTurnedBox",
              R"({ "name": "Floor", "position": [0, -1, 0], "rotation": [0, 45, 0], "scale": [3, 2, 3],
                                      "components": [ { "type": "BoxShape", "size": [8, 1, 8] } ] })"},
        Floor{"BoxOffCentre", R"({ "name": "Floor", "position": [5, 0, 0],
                                   "components": [ { "type": "BoxShape", "center": [-5, -0.5, 0], "size": [20, 1, 20] } ] })"},
        Floor{"ConvexPoints", R"({ "name": "Floor", "components": [ { "type": "MeshShape",
                                   "points": [[-10, -1, -10], [10, -1, -10], [10, 0, 10], [-10, 0, 10], [0, -1, 0]] } ] })"},
        Floor{
            "TriangleMesh",
            R"({ "name": "Floor", "components": [ { "type": "MeshShape", "mesh": "ground", "convex": false } ] })"}),
    [](const auto& info) { return std::string(info.param.what); });

struct Unreachable {
    const char* what;
    Vec3 target;
};

class UnreachableTarget : public NavWorld, public ::testing::WithParamInterface<Unreachable> {};

// The good destination comes first, because a refusal must leave the old destination and path as
// they were.
TEST_P(UnreachableTarget, IsRefusedWithAWarningAndTheWalkGoesOn) {
    load(kScene);
    world.step(kFrame);
    const Vec3 first{6, 0, 0};
    ASSERT_TRUE(walker().setDestination(first));
    world.step(kFrame);
    LogCapture log;
    EXPECT_FALSE(walker().setDestination(GetParam().target));
    EXPECT_TRUE(log.containsPrefix("Agent 'Walker' cannot reach")) << ::testing::PrintToString(log.texts());
    EXPECT_EQ(walker().destination(), first);
    EXPECT_TRUE(walker().hasPath());
    ASSERT_GT(walkTime(walker()), 0);
    // The stopping distance of 0.5 plus 0.15 of tolerance.
    EXPECT_LT(flatDistance(walker().object().position(), first), 0.65f);
}

// The block's top is 1.5 m up with no way to it from the floor; (40, 40) is far beyond the floor's
// edge at 10.
INSTANTIATE_TEST_SUITE_P(Cases, UnreachableTarget,
                         ::testing::Values(Unreachable{"BlockTop", {0, 1.5f, 0}},
                                           Unreachable{"OffTheFloor", {40, 0, 40}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(NavWorld, StoppedAgentHaltsAndResumesItsWalk) {
    load(kScene);
    world.step(kFrame);
    ASSERT_TRUE(walker().setDestination(kGoal));
    for (int i = 0; i < 15; ++i)
        world.step(kFrame);
    walker().setStopped(true);
    // One step lets the stop take effect before the resting place is noted.
    world.step(kFrame);
    const Vec3 halted = walker().object().position();
    for (int i = 0; i < 15; ++i)
        world.step(kFrame);
    EXPECT_TRUE(walker().isStopped());
    EXPECT_LT(glm::distance(walker().object().position(), halted), 1e-3f);

    // No new destination is given: the path has to survive the stop.
    walker().setStopped(false);
    ASSERT_GT(walkTime(walker()), 0);
    EXPECT_NEAR(flatDistance(walker().object().position(), kGoal), 0.5f, 0.15f);
}

TEST_F(NavWorld, DisabledAgentLeavesTheCrowdAndRejoinsWhereItsObjectIs) {
    load(kScene);
    world.step(kFrame);
    NavCrowd* crowd = NavArea::current(world)->crowd();
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->agentCount(), 1);
    walker().setEnabled(false);
    EXPECT_EQ(crowd->agentCount(), 0);
    // Moved while out of the crowd, so on rejoining the agent must start from here and not from
    // its old place.
    walker().object().setPosition({6, 0, 6});
    walker().setEnabled(true);
    EXPECT_EQ(crowd->agentCount(), 1);
    EXPECT_LT(flatDistance(walker().object().position(), {6, 0, 6}), 0.05f);
}

TEST_F(NavWorld, AgentKeptAcrossAChangeOfSceneWalksTheNextScenesSurface) {
    load(kScene);
    world.step(kFrame);
    world.keepAcrossScenes(walker().object());
    // This scene has no Walker of its own, so walker() finds the kept one. The floor's top is at
    // 2.5 + 0.5 = 3, not 0.
    scenes["Hall"] = Json::parse(R"({ "objects": [
      { "name": "Floor", "position": [0, 2.5, 0], "components": [ { "type": "BoxShape", "size": [10, 1, 10] } ] },
      { "name": "Ground", "components": [ { "type": "NavArea" } ] } ] })");
    world.loadScene("Hall");
    world.step(kFrame);
    world.step(kFrame);
    ASSERT_NE(world.find("Floor"), nullptr);
    walker().placeAt({2, 3, 2});
    EXPECT_TRUE(walker().onMesh());
    ASSERT_TRUE(walker().setDestination({-3, 3, -3}));
    ASSERT_GT(walkTime(walker()), 0);
    // Height counts here: an agent still on the first scene's surface would be about 3 m off.
    EXPECT_LT(glm::distance(walker().object().position(), Vec3(-3, 3, -3)), 0.65f);
}

} // namespace
} // namespace engine
