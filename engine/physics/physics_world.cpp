/*
 * Runs a Bullet world behind plain ids and value types. Each Body owns its shape and collision
 * object, and the object's user pointer leads back to the Body, which is how the pair filter, the
 * queries and the event collection recognise it. add() builds a Body, attaches it and stores it
 * under a new id; remove() undoes this after waking its neighbours and queueing exits. step()
 * advances the world once and feeds the touching manifolds to the ContactTracker, whose events
 * takeEvents() returns. Ids that match no body are ignored or give a neutral result.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/contact_tracker.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;
// Points further apart than this are predicted, not touching.
constexpr btScalar kTouchDistance = 0;

btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
// glm's constructor takes w first, Bullet's takes it last.
glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

btTransform makeTransform(glm::vec3 pos, glm::quat rot) {
    return btTransform(toBt(glm::normalize(rot)), toBt(pos));
}

int layerBit(int layer) {
    // The unsigned shift covers layer 31, whose bit becomes the sign bit of Bullet's int group.
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

// Damping removes this share of the velocity per second, close to dv/dt = -damping * v for small values.
btScalar toBulletDamping(float damping) {
    // Bullet multiplies velocity by (1 - damping)^dt, which with this value equals exp(-damping *
    // dt). A damping of 1 gives about 0.632, so about 37% of the speed is left after a second;
    // negative input counts as 0.
    return 1 - std::exp(-std::max(damping, 0.0f));
}

struct Body {
    BodyId id = 0;
    std::uint64_t userData = 0;
    int layer = 0;
    bool trigger = false;
    bool rigid = false;
    bool kinematic = false;
    bool gravityOn = true;
    bool concave = false;
    float mass = 1;
    // object keeps a raw pointer to this shape, and members are destroyed in reverse order, so
    // shape must stay declared first.
    std::unique_ptr<CollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // a btRigidBody when rigid

    btRigidBody* rigidBody() const { return rigid ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    bool dynamic() const { return rigid && !kinematic; }
};

// The body's settings, with out-of-range values replaced.
std::unique_ptr<Body> bodyFrom(const BodyDesc& desc) {
    auto body = std::make_unique<Body>();
    body->trigger = desc.isTrigger;
    body->rigid = desc.hasRigidBody;
    body->kinematic = desc.hasRigidBody && desc.isKinematic;
    body->gravityOn = desc.gravityOn;
    body->userData = desc.userData;
    // A dynamic mesh collides as a convex hull, so only static and kinematic meshes count as
    // concave. setKinematic() reads this to refuse making them dynamic.
    body->concave = desc.shape.kind == ShapeKind::TriangleMesh && !body->dynamic();
    body->layer = desc.layer;
    if (desc.layer < 0 || desc.layer >= kLayerCount) {
        Log::warning("physics: layer " + std::to_string(desc.layer) + " is out of range, using 0");
        body->layer = 0;
    }
    body->mass = desc.mass;
    // Written as !(mass > 0) so that NaN is replaced as well as zero and negatives.
    if (body->rigid && !(desc.mass > 0)) {
        Log::warning("physics: mass must be positive, using 1");
        body->mass = 1;
    }
    return body;
}

const Body* bodyOf(const btCollisionObject* obj) {
    return static_cast<const Body*>(obj->getUserPointer());
}

// Decides which pairs the broadphase keeps: layers, and only pairs that can raise events or push.
class PairFilter : public btOverlapFilterCallback {
  public:
    PairFilter() { masks_.fill(~0u); }

    void set(int a, int b, bool collide) {
        const std::uint32_t bitA = 1u << static_cast<unsigned>(a);
        const std::uint32_t bitB = 1u << static_cast<unsigned>(b);
        // Both rows change together, which keeps the table symmetric and lets the filter look at
        // one side only.
        masks_[a] = collide ? masks_[a] | bitB : masks_[a] & ~bitB;
        masks_[b] = collide ? masks_[b] | bitA : masks_[b] & ~bitA;
    }

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body* a = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Body* b = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if ((masks_[a->layer] & (1u << static_cast<unsigned>(b->layer))) == 0) return false;
        // A trigger pair needs a rigid body on either side, kinematic included, while a solid pair
        // needs a dynamic one. A kinematic platform therefore raises events with a static trigger
        // but has no pair with a static wall.
        if (a->trigger || b->trigger) return a->rigid || b->rigid;
        return a->dynamic() || b->dynamic();
    }

  private:
    std::array<std::uint32_t, kLayerCount> masks_{};
};

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), hitTriggers_(hitTriggers) {
        m_collisionFilterMask = static_cast<int>(layerMask);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Replaces the base test, which would also check the ray's own group against the body's
        // mask; here the layer mask alone decides, before the trigger test.
        if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers_ || obj->hasContactResponse();
    }

  private:
    bool hitTriggers_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCallback(const btCollisionObject* query, std::uint32_t layerMask) : query_(query) {
        m_collisionFilterMask = static_cast<int>(layerMask);
        // The base class tests this group against each body's mask, so all bits are set to let
        // layerMask decide alone.
        m_collisionFilterGroup = ~0;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are near but still apart; those do not count as overlap.
        if (cp.getDistance() > kTouchDistance) return 0;
        const btCollisionObject* other = w0->getCollisionObject();
        if (other == query_) other = w1->getCollisionObject();
        if (const Body* body = bodyOf(other)) found.push_back(body->id);
        return 0;
    }

    std::vector<BodyId> found;

  private:
    const btCollisionObject* query_;
};

// Exposes the swept-body manifolds: they hold predicted points, not contacts.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Sorted, into a buffer the caller keeps.
    void predictedManifolds(std::vector<const btPersistentManifold*>& out) const {
        out.clear();
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            out.push_back(m_predictiveManifolds[i]);
        std::sort(out.begin(), out.end());
    }
};

} // namespace

// The world holds raw pointers to the members declared before it and must be destroyed before
// them. bodies comes after it and so is destroyed earlier, which is why the destructor detaches
// every body first.
struct PhysicsWorld::Impl {
    PairFilter filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
    BodyId nextId = 1;
    ContactTracker tracker;
    std::vector<const btPersistentManifold*> predicted;
    glm::vec3 gravity{0, -9.81f, 0};

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(toBt(gravity));
    }

    ~Impl() {
        for (auto& [id, body] : bodies)
            detach(*body);
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Body* find(BodyId id) const {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }

    void attach(Body& body) {
        // The group is the body's layer bit and the mask is left open, because PairFilter decides
        // layer pairs and queries filter on the group.
        if (btRigidBody* rb = body.rigidBody())
            world.addRigidBody(rb, layerBit(body.layer), ~0);
        else
            world.addCollisionObject(body.object.get(), layerBit(body.layer), ~0);
    }

    void detach(Body& body) {
        if (btRigidBody* rb = body.rigidBody())
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(body.object.get());
    }

    void applyGravity(Body& body) const {
        btRigidBody* rb = body.rigidBody();
        if (!rb) return;
        const bool pulled = body.gravityOn && !body.kinematic;
        // The flag keeps Bullet's own world-wide gravity calls off bodies that are not pulled; the
        // explicit zero clears what was set earlier.
        rb->setFlags(pulled ? rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(pulled ? toBt(gravity) : btVector3(0, 0, 0));
    }

    void makeKinematic(Body& body) const {
        btRigidBody* rb = body.rigidBody();
        rb->setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 makes Bullet flag the body static, so that flag is swapped for the kinematic one.
        rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
    }

    void makeDynamic(Body& body) const {
        btRigidBody* rb = body.rigidBody();
        btVector3 inertia(0, 0, 0);
        // The inertia was zero while the body was kinematic, so it is computed anew from shape and
        // mass.
        rb->getCollisionShape()->calculateLocalInertia(body.mass, inertia);
        rb->setMassProps(body.mass, inertia);
        rb->setCollisionFlags(rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                          btCollisionObject::CF_KINEMATIC_OBJECT));
        rb->updateInertiaTensor();
        // Plain setActivationState() does not leave DISABLE_DEACTIVATION, which makeKinematic()
        // sets, hence the forced call.
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
    }

    // Fast bodies sweep a sphere inside their shape so they cannot skip over thin colliders.
    static void enableSweep(btRigidBody& rb, float minHalfSize) {
        // For a half size of 0.5 the sweep starts once a step moves the body more than 0.25, using
        // a sphere of radius 0.4. The floor of 0.01 keeps the threshold above zero, which Bullet
        // takes as sweeping off.
        const float size = std::max(minHalfSize, 0.01f);
        rb.setCcdMotionThreshold(size * 0.5f);
        rb.setCcdSweptSphereRadius(size * 0.8f);
    }

    std::unique_ptr<btCollisionObject> makeObject(const BodyDesc& desc, Body& body) const {
        const btTransform start = makeTransform(desc.position, desc.rotation);
        if (!body.rigid) {
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(body.shape->get());
            obj->setWorldTransform(start);
            return obj;
        }
        btVector3 inertia(0, 0, 0);
        // Bullet treats mass 0 as immovable, so kinematic bodies are built with zero mass and
        // inertia; add() then marks them kinematic.
        if (body.dynamic()) body.shape->get()->calculateLocalInertia(body.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(body.dynamic() ? body.mass : 0, nullptr,
                                                      body.shape->get(), inertia);
        info.m_startWorldTransform = start;
        info.m_linearDamping = toBulletDamping(desc.linearDamping);
        info.m_angularDamping = toBulletDamping(desc.angularDamping);
        auto rb = std::make_unique<btRigidBody>(info);
        if (!body.trigger) enableSweep(*rb, body.shape->minHalfSize());
        return rb;
    }

    // Wakes what rested on the body so nothing hangs in the air once it is gone. Swept-body manifolds
    // are skipped: they last until the next step even when a body in them was removed and freed
    // meanwhile, and hold no resting contact anyway.
    void wakeNeighbours(const btCollisionObject* obj) {
        const int n = dispatcher.getNumManifolds();
        world.predictedManifolds(predicted);
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (std::binary_search(predicted.begin(), predicted.end(), m)) continue;
            if (m->getBody0() == obj) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
            if (m->getBody1() == obj) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
        }
    }

    void collectEvents() {
        const int n = dispatcher.getNumManifolds();
        // A manifold holds at most MANIFOLD_CACHE_SIZE points, so one fixed array serves all of
        // them.
        std::array<ContactPoint, MANIFOLD_CACHE_SIZE> points;
        world.predictedManifolds(predicted);
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (std::binary_search(predicted.begin(), predicted.end(), m)) continue;
            const Body* a = bodyOf(m->getBody0());
            const Body* b = bodyOf(m->getBody1());
            if (!a || !b) continue;
            int count = 0;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& cp = m->getContactPoint(j);
                if (cp.getDistance() > kTouchDistance) continue;
                // Each contact gets one position, midway between the points on the two surfaces.
                // The normal on B points from B to A, matching the order a, b passed to touch().
                const btVector3 mid = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5);
                points[static_cast<std::size_t>(count++)] = {toGlm(mid), toGlm(cp.m_normalWorldOnB)};
            }
            // A manifold can outlive the touch while the bounding boxes still overlap, so pairs
            // with no touching point are not reported.
            if (count > 0) tracker.touch(a->id, b->id, a->trigger || b->trigger, points.data(), count);
        }
        // Runs even when nothing touched, since that is what turns the last step's pairs into
        // exits.
        tracker.endStep();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::add(const BodyDesc& desc) {
    std::unique_ptr<Body> body = bodyFrom(desc);
    std::string error;
    body->shape = CollisionShape::build(desc.shape, body->dynamic(), error);
    if (!body->shape) {
        Log::warning("physics: cannot add a body: " + error);
        return 0;
    }
    if (body->dynamic() && desc.shape.kind == ShapeKind::TriangleMesh)
        Log::warning("physics: a moving triangle mesh collides as its convex hull");
    body->object = impl_->makeObject(desc, *body);
    // An id is taken only after the shape was built, so a failed add() uses none; ids are not
    // handed out again after remove().
    body->id = impl_->nextId++;
    // Set before attach(), as Bullet may ask PairFilter about the body as soon as it is in the
    // broadphase, and the filter refuses objects without a Body.
    body->object->setUserPointer(body.get());
    if (body->trigger)
        body->object->setCollisionFlags(body->object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Comes before attach(): addRigidBody() leaves bodies still flagged static out of its list of
    // movable ones.
    if (body->kinematic) impl_->makeKinematic(*body);
    impl_->attach(*body);
    // Comes after attach(), because addRigidBody() sets the world's gravity on the body and would
    // overwrite a switched-off one.
    impl_->applyGravity(*body);
    const BodyId id = body->id;
    impl_->bodies.emplace(id, std::move(body));
    return id;
}

void PhysicsWorld::remove(BodyId id) {
    Body* body = impl_->find(id);
    if (!body) return;
    // Neighbours are found through contact manifolds, which detach() destroys, so waking comes
    // first. The Body is freed last, since the world refers to its object until it is detached.
    impl_->wakeNeighbours(body->object.get());
    impl_->tracker.forget(id);
    impl_->detach(*body);
    impl_->bodies.erase(id);
}

bool PhysicsWorld::exists(BodyId id) const {
    return impl_->find(id) != nullptr;
}

void PhysicsWorld::setTransform(BodyId id, glm::vec3 pos, glm::quat rot) {
    Body* body = impl_->find(id);
    if (!body) return;
    const btTransform t = makeTransform(pos, rot);
    body->object->setWorldTransform(t);
    if (btRigidBody* rb = body->rigidBody()) {
        // With the interpolation pose moved too, a kinematic body takes no velocity from the jump.
        rb->setInterpolationWorldTransform(t);
        rb->activate(true);
    } else {
        impl_->wakeNeighbours(body->object.get());
    }
    // Refreshes the broadphase box now, so ray casts before the next step find the body at its new
    // place.
    impl_->world.updateSingleAabb(body->object.get());
}

void PhysicsWorld::getTransform(BodyId id, glm::vec3& pos, glm::quat& rot) const {
    const Body* body = impl_->find(id);
    if (!body) return;
    const btTransform& t = body->object->getWorldTransform();
    pos = toGlm(t.getOrigin());
    rot = toGlm(t.getRotation());
}

void PhysicsWorld::movePosition(BodyId id, glm::vec3 pos) {
    Body* body = impl_->find(id);
    if (!body) return;
    btRigidBody* rb = body->rigidBody();
    if (!rb) {
        impl_->wakeNeighbours(body->object.get());
        body->object->getWorldTransform().setOrigin(toBt(pos));
        impl_->world.updateSingleAabb(body->object.get());
        return;
    }
    // The interpolation transform keeps the old place: kinematic bodies get a velocity from the move.
    rb->getWorldTransform().setOrigin(toBt(pos));
    rb->activate(true);
    impl_->world.updateSingleAabb(rb);
}

void PhysicsWorld::setLinearVelocity(BodyId id, glm::vec3 velocity) {
    Body* body = impl_->find(id);
    if (!body || !body->dynamic()) return;
    body->rigidBody()->setLinearVelocity(toBt(velocity));
    body->rigidBody()->activate(true);
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
    const Body* body = impl_->find(id);
    if (!body || !body->rigid) return glm::vec3(0);
    return toGlm(body->rigidBody()->getLinearVelocity());
}

void PhysicsWorld::addVelocityChange(BodyId id, glm::vec3 delta) {
    Body* body = impl_->find(id);
    if (!body || !body->dynamic()) return;
    btRigidBody* rb = body->rigidBody();
    rb->setLinearVelocity(rb->getLinearVelocity() + toBt(delta));
    rb->activate(true);
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    Body* body = impl_->find(id);
    if (!body || !body->rigid || body->kinematic == kinematic) return;
    if (!kinematic && body->concave) {
        Log::warning("physics: a triangle mesh body cannot stop being kinematic");
        return;
    }
    body->kinematic = kinematic;
    if (kinematic)
        impl_->makeKinematic(*body);
    else
        impl_->makeDynamic(*body);
    // Follows the mass change, because Bullet scales the gravity force by the current mass.
    impl_->applyGravity(*body);
    // Which pairs are kept depends on the body kind: rebuild this body's pairs.
    impl_->world.refreshBroadphaseProxy(body->object.get());
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(toBt(gravity));
    // The library skips sleeping bodies.
    for (auto& [id, body] : impl_->bodies)
        impl_->applyGravity(*body);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::warning("physics: layer collision between " + std::to_string(layerA) + " and " +
                     std::to_string(layerB) + " is out of range");
        return;
    }
    impl_->filter.set(layerA, layerB, collide);
    // Bullet asks the filter only when a pair forms, so existing pairs are dropped and formed anew
    // under the new masks.
    for (auto& [id, body] : impl_->bodies)
        impl_->world.refreshBroadphaseProxy(body->object.get());
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    // With zero substeps Bullet advances by exactly one step of dt instead of splitting time into
    // fixed steps, so collectEvents() sees each step once.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->collectEvents();
}

std::span<ContactEvent> PhysicsWorld::takeEvents() {
    return impl_->tracker.take();
}

std::optional<BodyHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                             std::uint32_t layerMask, bool hitTriggers) const {
    const float len = glm::length(dir);
    if (!(len > 0) || !(maxDistance > 0)) return std::nullopt;
    const btVector3 from = toBt(origin);
    // Dividing by the length lets callers pass unnormalised directions: (0, 0, 2) with maxDistance
    // 10 ends 10 away.
    const btVector3 to = toBt(origin + dir * (maxDistance / len));
    RayCallback cb(from, to, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    const Body* body = bodyOf(cb.m_collisionObject);
    if (!body) return std::nullopt;
    // The fraction runs from 0 to 1 over maxDistance, so 0.25 of 100 is a distance of 25.
    return BodyHit{body->id, toGlm(cb.m_hitPointWorld), glm::normalize(toGlm(cb.m_hitNormalWorld)),
                   cb.m_closestHitFraction * maxDistance, body->userData};
}

std::vector<BodyId> PhysicsWorld::overlapSphere(glm::vec3 center, float radius,
                                                std::uint32_t layerMask) const {
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(makeTransform(center, glm::quat(1, 0, 0, 0)));
    OverlapCallback cb(&query, layerMask);
    impl_->world.contactTest(&query, cb);
    // A body is found once per touching point, so duplicates are removed; the result is sorted by
    // id.
    std::sort(cb.found.begin(), cb.found.end());
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return std::move(cb.found);
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

} // namespace engine
