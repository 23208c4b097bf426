/*
 * Tests NavMesh and NavCrowd directly, without a world or components, on triangles built by hand.
 * A mesh is baked once per suite from a floor with a box on it, and the tests share it while
 * making their own crowds. A crowd hands out an id for an added agent, takes a destination for
 * that id and moves the agent on each update, after which position, velocity and path state are
 * read back by id. The remaining tests cover bakes that must fail with a reason and a crowd given
 * no mesh.
 */
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 30;
constexpr float kBoxHalf = 2;

struct Geometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) { // counter-clockwise seen from the front
        // Indices are offset by the vertices already present: the second quad starts at 4 and adds
        // 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

// A 20 x 20 floor with a 4 x 4 box, 1.5 high, in its middle.
Geometry floorWithBox() {
    Geometry g;
    g.quad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    const float h = 1.5f, s = kBoxHalf;
    // The box's top and four sides, wound to face outwards. It has no bottom, and the floor quad
    // runs on beneath it.
    g.quad({-s, h, -s}, {-s, h, s}, {s, h, s}, {s, h, -s});
    g.quad({-s, 0, s}, {s, 0, s}, {s, h, s}, {-s, h, s});
    g.quad({s, 0, -s}, {-s, 0, -s}, {-s, h, -s}, {s, h, -s});
    g.quad({s, 0, s}, {s, 0, -s}, {s, h, -s}, {s, h, s});
    g.quad({-s, 0, -s}, {-s, 0, s}, {-s, h, s}, {-s, h, -s});
    return g;
}

// Mesh heights are quantised to the cell height: compare on the ground plane.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// The height limit sits just under the box's 1.5, so a point on top is not inside. The comparisons
// are strict, so touching a side is not inside either.
bool insideBox(glm::vec3 p, float margin = 0) {
    return std::abs(p.x) < kBoxHalf - margin && std::abs(p.z) < kBoxHalf - margin && p.y < 1.4f;
}

class NavScene : public ::testing::Test {
  protected:
    // Baked once per suite rather than per test; suites derived from NavScene bake their own.
    // Tests must treat the mesh as shared and keep their changes to their crowds.
    static void SetUpTestSuite() {
        const Geometry g = floorWithBox();
        std::string error;
        mesh = NavMesh::build(g.vertices, g.indices, NavBuildSettings{}, error);
        ASSERT_TRUE(mesh) << error;
    }
    static void TearDownTestSuite() { mesh.reset(); }

    // Checks the position after every update, so a shortcut through the box fails at the frame
    // where it happens, even if the agent arrives.
    void walk(NavCrowd& crowd, AgentId id, int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            crowd.update(dt);
            EXPECT_FALSE(insideBox(crowd.position(id))) << "frame " << i;
        }
    }

    static std::shared_ptr<NavMesh> mesh;
};

std::shared_ptr<NavMesh> NavScene::mesh;

TEST_F(NavScene, PathGoesAroundTheObstacle) {
    std::vector<glm::vec3> corners;
    // With z at 0.5 the box's +z side is nearer (1.5 against 2.5), so the two ways around are not
    // equally long.
    ASSERT_TRUE(mesh->findPath({-6, 0, 0.5f}, {6, 0, 0.5f}, corners));
    // A straight path would have two corners, the start and the end; a detour needs at least one
    // more.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(glm::distance(corners.front(), glm::vec3(-6, 0, 0.5f)), 0, 0.2f);
    EXPECT_NEAR(glm::distance(corners.back(), glm::vec3(6, 0, 0.5f)), 0, 0.2f);
    // Points along each segment are sampled too, since two corners outside the box can still be
    // joined by a line through it.
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (float t = 0; t <= 1; t += 0.05f)
            EXPECT_FALSE(insideBox(glm::mix(corners[i - 1], corners[i], t))) << "segment " << i;
}

TEST_F(NavScene, PathToTheBoxTopIsUnreachable) {
    // Filled beforehand, so that a failed search has to clear it.
    std::vector<glm::vec3> corners{{1, 1, 1}};
    EXPECT_FALSE(mesh->findPath({-6, 0, 0}, {0, 1.5f, 0}, corners));
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavScene, ClosestPointSnapsToTheFloorWithinRadius) {
    const auto p = mesh->closestPoint({5, 0.5f, 5}, 1);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 5, 1e-3f);
    EXPECT_NEAR(p->y, 0, 0.15f);
    EXPECT_NEAR(p->z, 5, 1e-3f);
    // This point is 3 above the floor with a radius of 1; the next is 20 past the edge with a
    // radius of 5.
    EXPECT_FALSE(mesh->closestPoint({5, 3, 5}, 1));
    EXPECT_FALSE(mesh->closestPoint({30, 0, 0}, 5));
}

TEST_F(NavScene, AgentWalksAroundTheObstacleAndStopsAtItsStoppingDistance) {
    NavCrowd crowd(mesh);
    AgentParams params;
    params.stoppingDistance = 1;
    const AgentId id = crowd.add({-6, 0, 0.5f}, params);
    ASSERT_NE(id, -1);
    ASSERT_TRUE(crowd.setDestination(id, {6, 0, 0.5f}));
    EXPECT_TRUE(crowd.hasPath(id));
    crowd.update(kFrame);
    // The straight line is 12 m. Past the box's bare corners it is 4.27 + 4 + 4.27 = 12.54, before
    // keeping clear of them.
    EXPECT_GT(crowd.distanceLeft(id), 12.5f) << "the way around is longer than the straight line";

    walk(crowd, id, 40);
    const glm::vec3 v = crowd.velocity(id);
    ASSERT_GT(glm::length(v), 1.0f);
    // Heading 0 looks along -z and grows counter-clockwise seen from above: walking towards +x
    // gives atan2(-1, 0) = -90 degrees.
    const float facing = glm::degrees(std::atan2(-v.x, -v.z));
    // The remainder wraps the difference, so 350 against -5 counts as 5 degrees apart, not 355.
    EXPECT_LT(std::abs(std::remainder(crowd.heading(id) - facing, 360.0f)), 20.0f) << "faces where it walks";
    const glm::vec3 forward = crowd.rotation(id) * glm::vec3(0, 0, -1);
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(v.x, 0, v.z)), forward), 0.9f);

    walk(crowd, id, 300);
    const float left = flatDistance(crowd.position(id), glm::vec3(6, 0, 0.5f));
    EXPECT_LE(left, 1.1f);
    EXPECT_GT(left, 0.7f) << "stopped at the stopping distance, not at the target";
    EXPECT_FALSE(crowd.hasPath(id));
    EXPECT_EQ(crowd.velocity(id), glm::vec3(0));
    const glm::vec3 rest = crowd.position(id);
    walk(crowd, id, 30);
    EXPECT_EQ(crowd.position(id), rest);
}

TEST_F(NavScene, AgentWithoutStoppingDistanceReachesTheTarget) {
    NavCrowd crowd(mesh);
    const AgentId id = crowd.add({-6, 0, -6}, AgentParams{});
    ASSERT_TRUE(crowd.setDestination(id, {6, 0, 6}));
    walk(crowd, id, 400);
    EXPECT_LT(flatDistance(crowd.position(id), glm::vec3(6, 0, 6)), 0.1f);
    EXPECT_FALSE(crowd.hasPath(id));
}

// One way of standing still: either the speed or the frame time is zero, and the other stays
// normal.
struct StillCase {
    const char* name;
    float speed;
    float dt;
};

class StandsStill : public NavScene, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StandsStill, DoesNotMove) {
    NavCrowd crowd(mesh);
    AgentParams params;
    params.speed = GetParam().speed;
    const AgentId id = crowd.add({-6, 0, 0}, params);
    // Read back from the crowd, since adding may shift the agent slightly onto the mesh.
    const glm::vec3 start = crowd.position(id);
    ASSERT_TRUE(crowd.setDestination(id, {-6, 0, 6}));
    for (int i = 0; i < 60; ++i)
        crowd.update(GetParam().dt);
    EXPECT_LT(flatDistance(crowd.position(id), start), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandsStill,
                         ::testing::Values(StillCase{"SpeedZero", 0, kFrame},
                                           StillCase{"TimeStopped", 3.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavScene, SpeedZeroSetLaterHalts) {
    NavCrowd crowd(mesh);
    const AgentId id = crowd.add({-6, 0, 0}, AgentParams{});
    ASSERT_TRUE(crowd.setDestination(id, {-6, 0, 8}));
    walk(crowd, id, 20);
    crowd.setSpeed(id, 0);
    // Two seconds to slow down before the resting place is noted.
    walk(crowd, id, 60);
    const glm::vec3 held = crowd.position(id);
    walk(crowd, id, 30);
    EXPECT_LT(flatDistance(crowd.position(id), held), 1e-4f);
    EXPECT_EQ(crowd.params(id)->speed, 0);
}

struct BadTargetCase {
    const char* name;
    glm::vec3 target;
};

class BadTarget : public NavScene, public ::testing::WithParamInterface<BadTargetCase> {};

// The second destination fails while the first is under way; the agent must still arrive at the
// first.
TEST_P(BadTarget, IsRefusedAndKeepsTheCurrentWalk) {
    NavCrowd crowd(mesh);
    const AgentId id = crowd.add({-6, 0, -6}, AgentParams{});
    ASSERT_TRUE(crowd.setDestination(id, {-6, 0, 6}));
    EXPECT_FALSE(crowd.setDestination(id, GetParam().target));
    EXPECT_TRUE(crowd.hasPath(id));
    walk(crowd, id, 200);
    EXPECT_LT(flatDistance(crowd.position(id), glm::vec3(-6, 0, 6)), 0.1f);
}

// Three ways to fail: beyond the floor's edge, over the floor but 8 m up, and on the box's top,
// which no path reaches.
INSTANTIATE_TEST_SUITE_P(Cases, BadTarget,
                         ::testing::Values(BadTargetCase{"OffTheMesh", {40, 0, 40}},
                                           BadTargetCase{"HighAboveTheFloor", {0, 8, 8}},
                                           BadTargetCase{"OnTheBoxTop", {0, 1.5f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavScene, TargetOffTheMeshWithNoWalkSetsNothing) {
    NavCrowd crowd(mesh);
    const AgentId id = crowd.add({-6, 0, -6}, AgentParams{});
    EXPECT_FALSE(crowd.setDestination(id, {40, 0, 40}));
    EXPECT_FALSE(crowd.hasPath(id));
    EXPECT_EQ(crowd.distanceLeft(id), 0);
}

TEST_F(NavScene, PlaceAtMovesAndTheWalkGoesOn) {
    NavCrowd crowd(mesh);
    const AgentId id = crowd.add({-6, 0, -6}, AgentParams{});
    ASSERT_TRUE(crowd.setDestination(id, {6, 0, 6}));
    // Placing keeps the destination. From (5, 5) about 1.41 m remain, which the 60 frames below, 2
    // s, are enough to cover.
    crowd.placeAt(id, {5, 0, 5});
    EXPECT_LT(flatDistance(crowd.position(id), glm::vec3(5, 0, 5)), 0.15f);
    EXPECT_TRUE(crowd.hasPath(id));
    walk(crowd, id, 60);
    EXPECT_LT(flatDistance(crowd.position(id), glm::vec3(6, 0, 6)), 0.1f);

    LogCapture log;
    crowd.placeAt(id, {50, 0, 50});
    EXPECT_TRUE(log.containsPrefix("nav: cannot place"));
    EXPECT_LT(flatDistance(crowd.position(id), glm::vec3(6, 0, 6)), 0.1f);
}

TEST_F(NavScene, AgentsAreRefusedOffTheMeshAndWhenFull) {
    LogCapture log;
    // Room for two agents. The refused add below must not use up a place, or one of the next two
    // would fail.
    NavCrowd crowd(mesh, 2);
    EXPECT_EQ(crowd.add({40, 0, 40}, AgentParams{}), -1);
    EXPECT_TRUE(log.containsPrefix("nav: cannot place"));
    const AgentId a = crowd.add({-6, 0, -6}, AgentParams{});
    const AgentId b = crowd.add({6, 0, 6}, AgentParams{});
    EXPECT_EQ(crowd.add({6, 0, -6}, AgentParams{}), -1);
    EXPECT_TRUE(log.containsPrefix("nav: the crowd is full"));
    crowd.remove(a);
    const AgentId c = crowd.add({6, 0, -6}, AgentParams{});
    EXPECT_NE(c, -1);
    EXPECT_NE(c, a) << "ids are not reused";
    EXPECT_EQ(crowd.agentCount(), 2);
    EXPECT_LT(flatDistance(crowd.position(b), glm::vec3(6, 0, 6)), 0.15f);
}

// A bake that must fail. The reason need only appear somewhere in the error, so the wording around
// it may change.
struct BadBuildCase {
    const char* name;
    Geometry geometry;
    NavBuildSettings settings;
    const char* reason;
};

class BadBuild : public ::testing::TestWithParam<BadBuildCase> {};

TEST_P(BadBuild, ReturnsNullWithAReason) {
    std::string error;
    const Geometry& g = GetParam().geometry;
    EXPECT_FALSE(NavMesh::build(g.vertices, g.indices, GetParam().settings, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

Geometry wallOnly() {
    Geometry g;
    // Upright in the plane z = 0, so seen from above it covers no area.
    g.quad({-5, 0, 0}, {5, 0, 0}, {5, 5, 0}, {-5, 5, 0});
    return g;
}

Geometry steepSlope() {
    Geometry g;
    // Rises 5 over a depth of 1, about 79 degrees. Unlike the wall it covers some ground, so it
    // fails for its slope.
    g.quad({-5, 0, 0}, {-5, 5, 1}, {5, 5, 1}, {5, 0, 0});
    return g;
}

Geometry badIndex() {
    Geometry g = floorWithBox();
    // Six quads give 24 vertices, so valid indices end at 23.
    g.indices.back() = 999;
    return g;
}

NavBuildSettings zeroCells() {
    NavBuildSettings s;
    // Paired with good geometry below, so the setting alone causes the failure.
    s.cellSize = 0;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBuild,
    ::testing::Values(BadBuildCase{"Empty", {}, {}, "no triangles"},
                      BadBuildCase{"SteepSlope", steepSlope(), {}, "nothing is walkable"},
                      BadBuildCase{"UprightWall", wallOnly(), {}, "no ground area"},
                      BadBuildCase{"IndexOutOfRange", badIndex(), {}, "out of range"},
                      BadBuildCase{"ZeroCellSize", floorWithBox(), zeroCells(), "cell size"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavCrowd, WithoutAMeshDoesNothing) {
    LogCapture log;
    // The complaint comes from the constructor; the calls after it must return quietly, even for
    // id 0, which was never handed out.
    NavCrowd crowd(nullptr);
    EXPECT_TRUE(log.containsPrefix("nav: a crowd needs"));
    EXPECT_EQ(crowd.add({0, 0, 0}, AgentParams{}), -1);
    crowd.update(kFrame);
    EXPECT_FALSE(crowd.setDestination(0, {1, 0, 1}));
}

} // namespace
} // namespace engine
