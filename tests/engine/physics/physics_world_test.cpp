/*
 * Checks the physics world directly, by body ids and plain descriptions, without objects or
 * components. Tests add bodies, advance fixed steps, and compare positions, ray and overlap
 * queries, and the contact events drained after each step. A contact is reported once for each
 * body involved, with that body as self, so most checks first filter the events by id. Many scenes
 * turn gravity off so that the expected positions follow from speed and step count alone.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// 50 steps make one second; a body at 5 units per second moves 0.1 in each step.
constexpr float kStep = 0.02f;

// Takes half extents, so {5, 0.5, 5} is one unit thick. Without a rigid body it stays a static
// collider.
BodyDesc box(glm::vec3 pos, glm::vec3 half) {
    BodyDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.halfExtents = half;
    d.position = pos;
    return d;
}

// Dynamic unless told otherwise; with rigid false it is a static collider like box().
BodyDesc sphere(glm::vec3 pos, float radius, bool rigid = true) {
    BodyDesc d;
    d.shape.kind = ShapeKind::Sphere;
    d.shape.radius = radius;
    d.position = pos;
    d.hasRigidBody = rigid;
    return d;
}

glm::vec3 positionOf(const PhysicsWorld& w, BodyId id) {
    glm::vec3 p{0};
    glm::quat q{1, 0, 0, 0};
    w.getTransform(id, p, q);
    return p;
}

// Keeps the original order, so front() and back() of the result are the first and last things that
// happened to the body.
std::vector<ContactEvent> eventsOf(std::span<const ContactEvent> all, BodyId self) {
    std::vector<ContactEvent> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const ContactEvent& e) { return e.self == self; });
    return out;
}

std::vector<ContactEvent> run(PhysicsWorld& w, int steps) {
    std::vector<ContactEvent> all;
    for (int i = 0; i < steps; ++i) {
        w.step(kStep);
        // Events are drained after each step, so nothing from this run is left for a later
        // takeEvents().
        for (ContactEvent& e : w.takeEvents())
            all.push_back(std::move(e));
    }
    return all;
}

// The rocket moves 80 * 0.02 = 1.6 units per step at a wall only 0.04 thick, so checking positions
// just at the ends of steps would miss it. The slow case needs about 42 of the 50 steps to cover
// the 5 units before it touches.
struct ThrowCase {
    const char* name;
    float speed;
    float radius;
    float wallHalfThickness;
};

class ThrownSphere : public ::testing::TestWithParam<ThrowCase> {};

// Bombs and rockets must stop at thin walls and report where they struck.
TEST_P(ThrownSphere, StrikesTheBoxFaceAndReportsEnter) {
    const ThrowCase c = GetParam();
    PhysicsWorld w;
    w.setGravity(glm::vec3(0));
    const BodyId wall = w.add(box({0, 0, 0}, {c.wallHalfThickness, 2, 2}));
    const BodyId ball = w.add(sphere({-6, 0.3f, 0}, c.radius));
    w.setLinearVelocity(ball, {c.speed, 0, 0});

    std::vector<ContactEvent> all;
    // Starts below the ball's own start at x -6, so the first step replaces it.
    float furthest = -10;
    for (int i = 0; i < 50; ++i) {
        w.step(kStep);
        // The maximum over all steps is kept, since a ball that went through and came back would
        // look fine at the end.
        furthest = std::max(furthest, positionOf(w, ball).x);
        for (ContactEvent& e : w.takeEvents())
            all.push_back(std::move(e));
    }
    EXPECT_LT(furthest, 0.0f) << "passed through the wall";

    const auto mine = eventsOf(all, ball);
    ASSERT_FALSE(mine.empty());
    const ContactEvent& enter = mine.front();
    EXPECT_EQ(enter.phase, ContactPhase::Enter);
    EXPECT_FALSE(enter.trigger);
    EXPECT_EQ(enter.other, wall);
    ASSERT_FALSE(enter.points.empty());
    for (const ContactPoint& p : enter.points) {
        // The wall is centred on x 0, so the face towards the ball lies at minus its half
        // thickness; the ball flies at height 0.3.
        EXPECT_NEAR(p.point.x, -c.wallHalfThickness, 0.05f);
        EXPECT_NEAR(p.point.y, 0.3f, 0.05f);
        EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f); // from the wall towards the ball
    }
    const auto theirs = eventsOf(all, wall);
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(theirs.front().phase, ContactPhase::Enter);
    EXPECT_EQ(theirs.front().other, ball);
    ASSERT_FALSE(theirs.front().points.empty());
    // The wall's event describes the same contact from the other side, so its normal is reversed.
    EXPECT_NEAR(theirs.front().points.front().normal.x, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThrownSphere,
                         ::testing::Values(ThrowCase{"Bomb", 20, 0.25f, 0.05f},
                                           ThrowCase{"Rocket", 80, 0.1f, 0.02f},
                                           ThrowCase{"SlowThick", 6, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, RestingBodyEntersOnceAndStays) {
    PhysicsWorld w;
    const BodyId floor = w.add(box({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId ball = w.add(sphere({0, 1, 0}, 0.5f));
    // Five seconds, so the ball has landed and had time to settle well before the end.
    const auto mine = eventsOf(run(w, 250), ball);
    ASSERT_FALSE(mine.empty());
    // Exactly one Enter and no Exit means that the contact does not flicker while the ball settles
    // and rests.
    EXPECT_EQ(std::count_if(mine.begin(), mine.end(), [](auto& e) { return e.phase == ContactPhase::Enter; }),
              1);
    EXPECT_EQ(std::count_if(mine.begin(), mine.end(), [](auto& e) { return e.phase == ContactPhase::Exit; }),
              0);
    EXPECT_EQ(mine.back().phase, ContactPhase::Stay);
    EXPECT_EQ(mine.back().other, floor);
    // The floor's top is at y 0, so a ball of radius 0.5 rests with its centre at 0.5.
    EXPECT_NEAR(positionOf(w, ball).y, 0.5f, 0.02f);
}

TEST(PhysicsWorld, StaticCollidersNeverReportEachOther) {
    PhysicsWorld w;
    w.add(box({0, 0, 0}, {1, 1, 1}));
    // Half a unit apart with half extents of 1, so the two boxes clearly overlap; they stay quiet
    // because neither has a rigid body.
    w.add(box({0.5f, 0, 0}, {1, 1, 1}));
    EXPECT_TRUE(run(w, 5).empty());
}

TEST(PhysicsWorld, TriggerReportsEnterStayExitForABodyPassingThrough) {
    PhysicsWorld w;
    w.setGravity(glm::vec3(0));
    BodyDesc zone = box({0, 0, 0}, {1, 1, 1});
    zone.isTrigger = true;
    const BodyId trigger = w.add(zone);
    const BodyId ball = w.add(sphere({-3, 0, 0}, 0.25f));
    w.setLinearVelocity(ball, {5, 0, 0});

    // 60 steps carry the ball 6 units, from x -3 to 3. It touches the zone from -1.25 to 1.25, so
    // it is clear again well before the end.
    const auto all = run(w, 60);
    const auto mine = eventsOf(all, trigger);
    ASSERT_GE(mine.size(), 3u);
    EXPECT_EQ(mine.front().phase, ContactPhase::Enter);
    EXPECT_EQ(mine.back().phase, ContactPhase::Exit);
    // Everything between the first and the last event must be Stay, so the ball neither leaves
    // early nor enters twice.
    for (std::size_t i = 1; i + 1 < mine.size(); ++i)
        EXPECT_EQ(mine[i].phase, ContactPhase::Stay);
    for (const ContactEvent& e : all) {
        EXPECT_TRUE(e.trigger);
        // Trigger events carry no contact points, so a handler must not read the first one
        // unchecked.
        EXPECT_TRUE(e.points.empty());
    }
    // Steps inside: the ball covers 2.5 units at 0.1 per step.
    EXPECT_NEAR(static_cast<double>(mine.size()), 25.0, 3.0);
    // Both sides get the same number of events, whichever of them is the trigger.
    EXPECT_EQ(eventsOf(all, ball).size(), mine.size());
    EXPECT_NEAR(w.linearVelocity(ball).x, 5.0f, 1e-4f) << "a trigger must not push";
}

// A trigger and another body that must produce no event at all, whether they only come close or
// both stand still as static colliders.
struct QuietCase {
    const char* name;
    BodyDesc trigger;
    BodyDesc other;
};

class QuietTrigger : public ::testing::TestWithParam<QuietCase> {};

// Triggers overlap by bounding box in the broadphase; only real overlaps with moving things count.
TEST_P(QuietTrigger, ReportsNothing) {
    PhysicsWorld w;
    w.setGravity(glm::vec3(0));
    w.add(GetParam().trigger);
    w.add(GetParam().other);
    EXPECT_TRUE(run(w, 10).empty());
}

// The trigger is a sphere of radius 2 at the origin, so its bounding box reaches 2 along each axis
// while the sphere itself leaves the corners empty.
QuietCase quiet(const char* name, bool triggerRigid, BodyDesc other) {
    BodyDesc t = sphere({0, 0, 0}, 2, triggerRigid);
    t.isTrigger = true;
    return {name, t, other};
}

// Has a rigid body but is moved by the caller, not by forces or contacts.
BodyDesc kinematicBox(glm::vec3 pos) {
    BodyDesc d = box(pos, glm::vec3(0.1f));
    d.hasRigidBody = true;
    d.isKinematic = true;
    return d;
}

// The corner boxes start at 1.7 on each axis. That is inside the bounding box, but their nearest
// corner is about 2.94 from the centre, outside the radius of 2. The wall really does cut through
// its trigger, yet both are static.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuietTrigger,
    ::testing::Values(quiet("StaticInCornerOfStaticTrigger", false, box({1.8f, 1.8f, 1.8f}, glm::vec3(0.1f))),
                      quiet("StaticInCornerOfMovingTrigger", true, box({1.8f, 1.8f, 1.8f}, glm::vec3(0.1f))),
                      quiet("KinematicInCorner", false, kinematicBox({1.8f, 1.8f, 1.8f})),
                      quiet("WallThroughStaticTrigger", false, box({0, 0, 0}, {5, 0.1f, 5}))),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, MovingTriggerMeetsAStaticCollider) {
    PhysicsWorld w;
    w.setGravity(glm::vec3(0));
    BodyDesc t = sphere({0, 0, 0}, 1);
    t.isTrigger = true;
    // A kinematic body counts as moving even when nobody moves it, so this pair is reported where
    // two static ones would not be.
    t.isKinematic = true;
    const BodyId trigger = w.add(t);
    // The wall spans x 0.3 to 0.7, inside the sphere of radius 1.
    const BodyId wall = w.add(box({0.5f, 0, 0}, {0.2f, 2, 2}));
    const auto mine = eventsOf(run(w, 2), trigger);
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine.front().phase, ContactPhase::Enter);
    EXPECT_EQ(mine.front().other, wall);
}

// Three boxes in a row down the -z axis: a trigger with its front at -1.5, a solid box at -4.5 and
// another on layer 3 at -9.5. Each query starts from the same scene and differs only in its
// arguments.
class RayScene : public ::testing::Test {
  protected:
    void SetUp() override {
        w.setGravity(glm::vec3(0));
        BodyDesc near = box({0, 0, -5}, glm::vec3(0.5f));
        near.userData = 77;
        nearBox = w.add(near);
        BodyDesc far = box({0, 0, -10}, glm::vec3(0.5f));
        far.layer = 3;
        farBox = w.add(far);
        BodyDesc zone = box({0, 0, -2}, glm::vec3(0.5f));
        zone.isTrigger = true;
        trigger = w.add(zone);
    }
    PhysicsWorld w;
    // 0 is the id that add() returns for a refused body, so it stands for no body here.
    BodyId nearBox = 0, farBox = 0, trigger = 0;
};

TEST_F(RayScene, HitsTheFirstBodyWithPointNormalAndDistance) {
    // The direction has length 2 on purpose: the distance must still come out as 4.5 units and not
    // as a multiple of the direction. The trigger in front is skipped by default.
    const auto hit = w.raycast({0, 0, 0}, {0, 0, -2}, 100, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, nearBox);
    EXPECT_EQ(hit->userData, 77u);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, -4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-3f);
}

TEST_F(RayScene, MissesPastMaxDistance) {
    // The nearest solid face is at 4.5, just out of reach.
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, -1}, 4.4f, ~0u));
}

TEST_F(RayScene, SkipsMaskedLayers) {
    // The mask has one bit per layer, so 1u << 3 passes through the near box and finds the one on
    // layer 3. No body is on layer 5, so the second ray finds nothing.
    const auto hit = w.raycast({0, 0, 0}, {0, 0, -1}, 100, 1u << 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, farBox);
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, -1}, 100, 1u << 5));
}

TEST_F(RayScene, HitsTriggersOnlyWhenAsked) {
    // The last argument lets triggers count, and the zone is then the closest thing on the ray.
    const auto hit = w.raycast({0, 0, 0}, {0, 0, -1}, 100, ~0u, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, trigger);
}

TEST_F(RayScene, ZeroDirectionHitsNothing) {
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, 0}, 100, ~0u));
}

TEST_F(RayScene, OverlapSphereFindsRealOverlapsOnTheMask) {
    // The sphere spans z -4.6 to -2.4 and so dips 0.1 into both the near box and the trigger.
    // Triggers are included here without asking, and the ids are expected in the order in which
    // the bodies were added.
    EXPECT_EQ(w.overlapSphere({0, 0, -3.5f}, 1.1f, ~0u), (std::vector<BodyId>{nearBox, trigger}));
    // Both overlapping bodies are on layer 0, so a mask for layer 3 leaves an empty result.
    EXPECT_EQ(w.overlapSphere({0, 0, -3.5f}, 1.1f, 1u << 3), std::vector<BodyId>{});
    // Inside the box's bounding box corner region, outside the sphere-box overlap.
    EXPECT_TRUE(w.overlapSphere({0.95f, 0.95f, -4.05f}, 0.6f, ~0u).empty());
}

TEST(PhysicsWorld, RemovedBodyReportsExitAndIsNoLongerHit) {
    PhysicsWorld w;
    const BodyId floor = w.add(box({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId ball = w.add(sphere({0, 0.5f, 0}, 0.5f));
    run(w, 150); // long enough for the ball to fall asleep
    // The ray comes down at z 2, past the ball of radius 0.5, so it can meet only the floor.
    ASSERT_EQ(w.raycast({0, 5, 2}, {0, -1, 0}, 10, ~0u)->body, floor);

    w.remove(floor);
    // There is no step in between: remove() itself has to queue the Exit events, for both bodies.
    const auto events = w.takeEvents();
    auto exitOf = [&](BodyId self, BodyId other) {
        return std::any_of(events.begin(), events.end(), [&](const ContactEvent& e) {
            return e.phase == ContactPhase::Exit && e.self == self && e.other == other;
        });
    };
    EXPECT_TRUE(exitOf(ball, floor));
    EXPECT_TRUE(exitOf(floor, ball));
    EXPECT_FALSE(w.exists(floor));
    EXPECT_EQ(w.bodyCount(), 1u);
    EXPECT_FALSE(w.raycast({0, 5, 2}, {0, -1, 0}, 10, ~0u));

    // The ball falls once its support is gone, and no stale pair comes back.
    const auto later = run(w, 20);
    // 20 steps are 0.4 seconds, enough to fall roughly 0.8 from a height of 0.5. A sleeping ball
    // that was not woken by the removal would still hang at 0.5.
    EXPECT_LT(positionOf(w, ball).y, 0.0f);
    EXPECT_TRUE(later.empty());
    // Ids grow with each add, so one kept for a removed body can never come to mean a new one.
    EXPECT_GT(w.add(sphere({0, 0, 0}, 1)), ball) << "ids are never reused";
}

TEST(PhysicsWorld, RemovedTriggerReportsExitToWhatIsInside) {
    PhysicsWorld w;
    w.setGravity(glm::vec3(0));
    BodyDesc zone = box({0, 0, 0}, glm::vec3(2));
    zone.isTrigger = true;
    const BodyId trigger = w.add(zone);
    const BodyId ball = w.add(sphere({0, 0, 0}, 0.5f));
    // run() drains the Enter and Stay events of these steps, so only what the removal causes is
    // left to count.
    run(w, 3);
    w.remove(trigger);
    const auto events = w.takeEvents();
    // One Exit for the trigger and one for the ball, with nothing repeated.
    ASSERT_EQ(events.size(), 2u);
    for (const ContactEvent& e : events) {
        EXPECT_EQ(e.phase, ContactPhase::Exit);
        EXPECT_TRUE(e.trigger);
    }
    EXPECT_EQ(eventsOf(events, ball).front().other, trigger);
}

TEST(PhysicsWorld, TurningLayerCollisionOffEndsTheContact) {
    PhysicsWorld w;
    BodyDesc floor = box({0, -0.5f, 0}, {5, 0.5f, 5});
    // The ball keeps the default layer 0, so the pair 0 and 4 is the one switched off below.
    floor.layer = 4;
    const BodyId f = w.add(floor);
    const BodyId ball = w.add(sphere({0, 0.5f, 0}, 0.5f));
    run(w, 5);
    w.setLayerCollision(0, 4, false);
    // The bodies still touch, so the single Exit comes from the changed layer rule and not from
    // movement.
    const auto mine = eventsOf(run(w, 1), ball);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine.front().phase, ContactPhase::Exit);
    EXPECT_EQ(mine.front().other, f);
}

TEST(PhysicsWorld, KinematicBodyPushesDynamicOnesAndIgnoresStaticOnes) {
    PhysicsWorld w;
    w.setGravity(glm::vec3(0));
    const BodyId pusher = w.add(kinematicBox({-2, 0, 0}));
    const BodyId ball = w.add(sphere({0, 0, 0}, 0.3f));
    // The ghost makes the same trip as the pusher five units to the side, where a static wall
    // stands in its way instead of a ball.
    const BodyId ghost = w.add(kinematicBox({-2, 0, 5}));
    const BodyId wall = w.add(box({0, 0, 5}, {0.2f, 2, 2}));
    std::vector<ContactEvent> all;
    for (int i = 0; i < 40; ++i) {
        // Moved by 0.1 per step rather than in one jump, so it ends at -2 + 0.1 * 40 = 2 and
        // pushes at a steady speed.
        w.movePosition(pusher, {-2 + 0.1f * (i + 1), 0, 0});
        w.movePosition(ghost, {-2 + 0.1f * (i + 1), 0, 5});
        w.step(kStep);
        for (ContactEvent& e : w.takeEvents())
            all.push_back(std::move(e));
    }
    EXPECT_GT(positionOf(w, ball).x, 2.0f) << "pushed ahead of the box";
    const auto mine = eventsOf(all, pusher);
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine.front().other, ball);
    // The exact end position shows that the static wall did not slow it at all.
    EXPECT_NEAR(positionOf(w, ghost).x, 2.0f, 1e-5f) << "went through the wall";
    EXPECT_TRUE(eventsOf(all, wall).empty());
    EXPECT_TRUE(eventsOf(all, ghost).empty());
}

TEST(PhysicsWorld, VelocityChangeIgnoresMass) {
    PhysicsWorld w;
    w.setGravity(glm::vec3(0));
    BodyDesc light = sphere({-5, 0, 0}, 0.5f);
    light.mass = 1;
    BodyDesc heavy = sphere({5, 0, 0}, 0.5f);
    heavy.mass = 50;
    const BodyId a = w.add(light);
    const BodyId b = w.add(heavy);
    w.addVelocityChange(a, {0, 3, 0});
    w.addVelocityChange(b, {0, 3, 0});
    // A second change adds to the first, so the heavy body ends with (1, 3, 0).
    w.addVelocityChange(b, {1, 0, 0});
    // Read before any step has run: the change takes effect at once and is not divided by the
    // mass.
    EXPECT_EQ(w.linearVelocity(a), glm::vec3(0, 3, 0));
    EXPECT_EQ(w.linearVelocity(b), glm::vec3(1, 3, 0));
    run(w, 10);
    EXPECT_NEAR(positionOf(w, a).y, positionOf(w, b).y, 1e-5f);
}

TEST(PhysicsWorld, KinematicBodiesIgnoreGravityAndFollowMoves) {
    PhysicsWorld w;
    const BodyId k = w.add(kinematicBox({0, 3, 0}));
    run(w, 50);
    // Compared exactly, since one second of gravity must not cause even a tiny drift.
    EXPECT_EQ(positionOf(w, k), glm::vec3(0, 3, 0));

    w.movePosition(k, {0.1f, 3, 0});
    w.step(kStep);
    EXPECT_NEAR(positionOf(w, k).x, 0.1f, 1e-6f);
    // The velocity is derived from the move: 0.1 units in a step of 0.02 seconds is 5 units per
    // second.
    EXPECT_NEAR(w.linearVelocity(k).x, 5.0f, 1e-3f);

    w.setKinematic(k, false);
    run(w, 10);
    EXPECT_LT(positionOf(w, k).y, 3.0f);
    // The body is falling at this point, so it must also drop the speed it has gathered or it
    // would drift on.
    w.setKinematic(k, true);
    const glm::vec3 held = positionOf(w, k);
    run(w, 10);
    EXPECT_EQ(positionOf(w, k), held);
}

TEST(PhysicsWorld, TeleportGivesNoVelocity) {
    PhysicsWorld w;
    const BodyId k = w.add(kinematicBox({0, 0, 0}));
    // Unlike movePosition(), this only places the body. The same 10 units as a move within one
    // step would mean 500 units per second, which would fling away whatever it touched.
    w.setTransform(k, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    w.step(kStep);
    EXPECT_EQ(w.linearVelocity(k), glm::vec3(0));
    EXPECT_EQ(positionOf(w, k), glm::vec3(10, 0, 0));
}

TEST(PhysicsWorld, BodyWithoutGravityFloats) {
    PhysicsWorld w;
    BodyDesc d = sphere({0, 2, 0}, 0.5f);
    d.gravityOn = false;
    const BodyId floating = w.add(d);
    const BodyId falling = w.add(sphere({3, 2, 0}, 0.5f));
    // Set after the bodies were added, so it has to reach those that already exist. The unchanged
    // y of the falling ball shows that the old downward pull is gone.
    w.setGravity({0, 0, -9.81f});
    run(w, 10);
    EXPECT_EQ(positionOf(w, floating), glm::vec3(0, 2, 0));
    EXPECT_LT(positionOf(w, falling).z, -0.1f);
    EXPECT_NEAR(positionOf(w, falling).y, 2.0f, 1e-5f);
}

TEST(PhysicsWorld, LayersThatDoNotCollidePassThrough) {
    PhysicsWorld w;
    BodyDesc floor = box({0, -0.5f, 0}, {5, 0.5f, 5});
    floor.layer = 2;
    w.add(floor);
    // The second ball, on the default layer, is the control: the same floor holds it up while this
    // one falls through.
    BodyDesc ghost = sphere({0, 1, 0}, 0.5f);
    ghost.layer = 1;
    const BodyId a = w.add(ghost);
    const BodyId b = w.add(sphere({3, 1, 0}, 0.5f));
    w.setLayerCollision(1, 2, false);
    const auto all = run(w, 60);
    EXPECT_LT(positionOf(w, a).y, -1.0f);
    EXPECT_NEAR(positionOf(w, b).y, 0.5f, 0.02f);
    EXPECT_TRUE(eventsOf(all, a).empty());
}

TEST(PhysicsWorld, SameInputsGiveSamePositions) {
    // Builds a new world on each call, so nothing can carry over from the first run to the second.
    auto simulate = [] {
        PhysicsWorld w;
        w.add(box({0, -0.5f, 0}, {10, 0.5f, 10}));
        std::vector<BodyId> ids;
        for (int i = 0; i < 20; ++i) {
            // Spheres and boxes alternate and start one unit apart with a slight sideways drift,
            // so that they tumble over each other and make many contacts.
            BodyDesc d = i % 2 ? sphere({0.3f * i, 1.0f + i, 0.1f * i}, 0.4f)
                               : box({0.2f * i, 1.0f + i, 0}, {0.3f, 0.3f, 0.3f});
            d.hasRigidBody = true;
            ids.push_back(w.add(d));
        }
        run(w, 150);
        std::vector<glm::vec3> out;
        for (BodyId id : ids)
            out.push_back(positionOf(w, id));
        return out;
    };
    // Exact equality, not a tolerance: a change in the order in which bodies or contacts are
    // handled can show up here.
    EXPECT_EQ(simulate(), simulate());
}

struct BadShapeCase {
    const char* name;
    ShapeDesc shape;
};

class BadShape : public ::testing::TestWithParam<BadShapeCase> {};

TEST_P(BadShape, IsRefusedWithAWarning) {
    LogCapture log;
    PhysicsWorld w;
    BodyDesc d;
    d.shape = GetParam().shape;
    // A refused body gets id 0 and leaves the world as it was, so callers can test the id.
    EXPECT_EQ(w.add(d), 0u);
    EXPECT_TRUE(log.containsPrefix("physics: cannot add a body"));
    EXPECT_EQ(w.bodyCount(), 0u);
}

ShapeDesc meshShape(ShapeKind kind, std::vector<glm::vec3> points, std::vector<std::uint32_t> indices) {
    ShapeDesc s;
    s.kind = kind;
    s.points = std::move(points);
    s.indices = std::move(indices);
    return s;
}

// The hull has no points, one mesh names point 5 when it has only three, and the other has two
// indices where each triangle needs three.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadShape,
    ::testing::Values(BadShapeCase{"EmptyHull", meshShape(ShapeKind::ConvexHull, {}, {})},
                      BadShapeCase{
                          "IndexOutOfRange",
                          meshShape(ShapeKind::TriangleMesh, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5})},
                      BadShapeCase{"PartialTriangle", meshShape(ShapeKind::TriangleMesh,
                                                                {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, OutOfRangeSettingsAreReplacedWithAWarning) {
    LogCapture log;
    PhysicsWorld w;
    BodyDesc d = sphere({0, 0, -3}, 0.5f);
    d.layer = 40;
    d.mass = 0;
    const BodyId id = w.add(d);
    // Unlike a bad shape, a bad setting does not refuse the body; a default takes its place.
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(log.contains("physics: layer 40 is out of range, using 0"));
    EXPECT_TRUE(log.contains("physics: mass must be positive, using 1"));
    // The mask 1u selects layer 0 only, so the hit proves that the body really moved to the layer
    // the warning names.
    const auto hit = w.raycast({0, 0, 0}, {0, 0, -1}, 10, 1u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, id);
}

TEST(PhysicsWorld, TriangleMeshFloorAndOffsetCapsule) {
    PhysicsWorld w;
    // Two triangles make a 10 by 10 square at y 0, both wound so that their normals point up,
    // towards the capsule.
    w.add({.shape = meshShape(ShapeKind::TriangleMesh, {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                              {0, 2, 1, 0, 3, 2})});
    BodyDesc capsule;
    capsule.shape.kind = ShapeKind::Capsule;
    capsule.shape.radius = 0.5f;
    // The height covers the whole capsule including its round ends. With the centre one unit up it
    // reaches from the origin to y 2, which is where the ray from above must strike.
    capsule.shape.height = 2;
    capsule.shape.center = {0, 1, 0}; // origin at the feet
    capsule.hasRigidBody = true;
    capsule.position = {0, 0.5f, 0};
    const BodyId c = w.add(capsule);
    run(w, 100);
    // It was dropped from 0.5 and its origin is at its feet, so standing on the floor means y 0.
    EXPECT_NEAR(positionOf(w, c).y, 0.0f, 0.05f);
    const auto hit = w.raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, c);
    EXPECT_NEAR(hit->point.y, 2.0f, 0.05f);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A fast body leaves a swept-body manifold with the wall it heads for; removing both in one frame
// must not touch the first one's memory through it.
TEST(PhysicsWorld, RemovingAFastBodyThenWhatItFlewAtInOneFrame) {
    PhysicsWorld w;
    const BodyId wall = w.add(box({0, 0, 0}, {0.5f, 2, 2}));
    const BodyId ball = w.add(sphere({-6, 0, 0}, 0.1f));
    // 300 units per second is 6 units in one step, so the sweep from x -6 runs into the wall
    // within the single step below.
    w.setLinearVelocity(ball, {300, 0, 0});
    w.step(kStep);
    // The order matters for this case: the body that was swept goes first, then the wall that it
    // was heading for.
    w.remove(ball);
    w.remove(wall);
    EXPECT_FALSE(w.exists(ball));
    EXPECT_FALSE(w.exists(wall));
}

} // namespace
} // namespace engine
