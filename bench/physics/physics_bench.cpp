// The wrapper against the same world driven through Bullet directly.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_world.h"

namespace {

constexpr float kStep = 0.02f;
// 100 steps of 0.02 s make two simulated seconds in each iteration.
constexpr int kStepsPerRun = 100;
constexpr int kRays = 1000;

// 196 floor tiles and 4 walls, with 100 spheres and boxes dropped on them.
std::vector<engine::BodyDesc> scene() {
    std::vector<engine::BodyDesc> out;
    for (int x = 0; x < 14; ++x)
        for (int z = 0; z < 14; ++z) {
            // Unit cubes with centres from -6.5 to 6.5, so the floor spans -7 to 7 on both axes
            // with its top at y = 0. hasRigidBody is left alone here and set only for the dropped
            // bodies.
            engine::BodyDesc d;
            d.shape.halfExtents = {0.5f, 0.5f, 0.5f};
            d.position = {x - 6.5f, -0.5f, z - 6.5f};
            out.push_back(d);
        }
    // Each entry is a centre and half extents. A wall centred at 7.5 with half thickness 0.5 has
    // its inner face at 7, flush with the floor's edge, and stands from y = -1 to y = 3.
    const glm::vec3 walls[4][2] = {{{-7.5f, 1, 0}, {0.5f, 2, 7}},
                                   {{7.5f, 1, 0}, {0.5f, 2, 7}},
                                   {{0, 1, -7.5f}, {7, 2, 0.5f}},
                                   {{0, 1, 7.5f}, {7, 2, 0.5f}}};
    for (const auto& w : walls) {
        engine::BodyDesc d;
        d.position = w[0];
        d.shape.halfExtents = w[1];
        out.push_back(d);
    }
    for (int i = 0; i < 100; ++i) {
        engine::BodyDesc d;
        d.hasRigidBody = true;
        // Odd bodies are spheres, even ones boxes.
        d.shape.kind = i % 2 ? engine::ShapeKind::Sphere : engine::ShapeKind::Box;
        d.shape.radius = 0.3f;
        d.shape.halfExtents = glm::vec3(0.25f);
        // Ten rows of ten, with i / 10 as an integer division. Each row is 0.5 higher, 1 further
        // along z and 0.1 further along x. Body 37 starts at x = 7 - 4.5 + 0.3 = 2.8, y = 2.5, z =
        // -1.5.
        d.position = {(i % 10) - 4.5f + 0.1f * (i / 10), 1.0f + 0.5f * (i / 10), (i / 10) - 4.5f};
        out.push_back(d);
    }
    return out;
}

// The same bodies built straight on Bullet. Member order matters: the world keeps pointers to the
// four parts above it, so they are built before it and destroyed after it, and the objects go
// before the shapes they point to.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit BareWorld(const std::vector<engine::BodyDesc>& descs) {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const engine::BodyDesc& d : descs)
            add(d);
    }
    ~BareWorld() {
        // The objects vector is destroyed before the world, so each object must leave the world
        // first, or the world's destructor would reach freed memory. For a rigid body Bullet's
        // dynamics world turns this call into removeRigidBody.
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void add(const engine::BodyDesc& d) {
        const bool sphere = d.shape.kind == engine::ShapeKind::Sphere;
        // Bullet does not own shapes, so they are kept in the vector. Each body gets its own, and
        // shapes.back() below is the one just made.
        if (sphere)
            shapes.push_back(std::make_unique<btSphereShape>(d.shape.radius));
        else
            shapes.push_back(std::make_unique<btBoxShape>(
                btVector3(d.shape.halfExtents.x, d.shape.halfExtents.y, d.shape.halfExtents.z)));
        const btTransform t(btQuaternion(0, 0, 0, 1), btVector3(d.position.x, d.position.y, d.position.z));
        // Floor and walls become plain collision objects with no mass or velocity: others hit
        // them, but the solver never moves them.
        if (!d.hasRigidBody) {
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shapes.back().get());
            obj->setWorldTransform(t);
            world.addCollisionObject(obj.get());
            objects.push_back(std::move(obj));
            return;
        }
        btVector3 inertia;
        // The construction info takes the inertia as given, so it is worked out from the shape and
        // mass first.
        shapes.back()->calculateLocalInertia(d.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(d.mass, nullptr, shapes.back().get(), inertia);
        // With no motion state passed, the body takes its starting place from this field.
        info.m_startWorldTransform = t;
        // Turns an exponential rate into Bullet's fraction lost per second. Bullet scales the spin
        // by (1 - damping)^dt, which here comes to exp(-rate * dt); a rate of 0.05 gives about
        // 0.0488.
        info.m_angularDamping = 1 - std::exp(-d.angularDamping);
        auto rb = std::make_unique<btRigidBody>(info);
        const float half = sphere ? d.shape.radius : d.shape.halfExtents.x;
        // Continuous collision starts once a body moves further than this in one step. A sphere of
        // radius 0.3 gets 0.15, which at 0.02 s a step means faster than 7.5 units a second, and a
        // swept radius of 0.24.
        rb->setCcdMotionThreshold(half * 0.5f);
        rb->setCcdSweptSphereRadius(half * 0.8f);
        world.addRigidBody(rb.get());
        objects.push_back(std::move(rb));
    }
};

void fillWrapper(engine::PhysicsWorld& w) {
    for (const engine::BodyDesc& d : scene())
        w.add(d);
}

void BM_WrapperStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<engine::PhysicsWorld>();
        fillWrapper(*w);
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i) {
            w->step(kStep);
            // Collecting the events after each step is part of the timed cost; the bare world has
            // no counterpart to it.
            benchmark::DoNotOptimize(w->takeEvents());
        }
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}
BENCHMARK(BM_WrapperStep)->Unit(benchmark::kMillisecond);

void BM_BareStep(benchmark::State& state) {
    // The descriptions are built once, but each iteration makes a new world from them, so all
    // iterations time the same fall and not a pile at rest.
    const auto descs = scene();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BareWorld>(descs);
        state.ResumeTiming();
        // Zero substeps turns off Bullet's time accumulator, so each call makes exactly one step
        // of kStep.
        for (int i = 0; i < kStepsPerRun; ++i)
            w->world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}
BENCHMARK(BM_BareStep)->Unit(benchmark::kMillisecond);

// Rays fanned down over the arena from above, some through the resting bodies.
btVector3 rayStart(int i) {
    // A grid of 40 by 25, which is the 1000 rays of kRays. x runs from -7 to 6.65 in steps of 0.35
    // and z from -7 to 6.44 in steps of 0.56; an index of 1000 or more would start beyond that
    // grid.
    return btVector3(-7.0f + 14.0f * static_cast<float>(i % 40) / 40, 5,
                     -7.0f + 14.0f * static_cast<float>(i / 40) / 25);
}

void BM_WrapperRaycast(benchmark::State& state) {
    engine::PhysicsWorld w;
    fillWrapper(w);
    // Two simulated seconds of falling come first, untimed. The world is not stepped again, so
    // every iteration casts against the same scene.
    for (int i = 0; i < 100; ++i)
        w.step(kStep);
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i) {
            const btVector3 s = rayStart(i);
            // The same direction and length of 20 as the bare test, with every mask bit set.
            benchmark::DoNotOptimize(w.raycast({s.x(), s.y(), s.z()}, {0.1f, -1, 0.05f}, 20, ~0u));
        }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_WrapperRaycast)->Unit(benchmark::kMicrosecond);

void BM_BareRayTest(benchmark::State& state) {
    BareWorld w(scene());
    for (int i = 0; i < 100; ++i)
        w.world.stepSimulation(kStep, 0, kStep);
    // rayTest takes two end points, not a direction and a length, so the direction is normalised
    // and scaled to 20 once, outside the timed loop.
    const btVector3 dir = btVector3(0.1f, -1, 0.05f).normalized() * 20;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i) {
            const btVector3 s = rayStart(i);
            btCollisionWorld::ClosestRayResultCallback cb(s, s + dir);
            w.world.rayTest(s, s + dir, cb);
            benchmark::DoNotOptimize(cb.m_hitPointWorld);
        }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_BareRayTest)->Unit(benchmark::kMicrosecond);

} // namespace
