/*
 * Keeps game objects and physics bodies in step and passes contact events on to components.
 * colliders_ maps each body id to its collider, and the synced pose stored on a collider tells
 * pushTransforms() whether the object has moved since physics last saw it. fixedStep() makes
 * requested bodies, pushes object poses, steps the world, pulls poses back and then dispatches
 * events, while raycast() runs the first two stages itself before casting.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Only an enabled, non-kinematic RigidBody lets physics drive the object; without one the object
// drives its body.
bool moves(const Collider& c) {
    auto* rb = c.object().getComponent<RigidBody>();
    return rb && rb->enabled() && !rb->isKinematic;
}

// The dot product is taken as an absolute value because q and -q are the same rotation.
// Differences under the limits are not lost: the synced pose changes only when a pose is pushed or
// pulled, so slow drift adds up until it passes them.
bool changed(Vec3 a, Vec3 b, Quat qa, Quat qb) {
    return glm::length(a - b) > 1e-6f || std::abs(glm::dot(qa, qb)) < 1.0f - 1e-7f;
}

} // namespace

BodyId PhysicsSystem::addBody(Collider& collider, const BodyDesc& desc) {
    BodyId id = physics_.add(desc);
    // Id 0 means the body could not be made, so nothing is stored for it.
    if (id) colliders_[id] = Ref<Collider>(std::static_pointer_cast<Collider>(collider.shared_from_this()));
    return id;
}

void PhysicsSystem::removeBody(Collider& collider) {
    physics_.remove(collider.body());
    // The map entry stays until the removal's exit events have been dispatched.
}

void PhysicsSystem::requestBody(Collider& collider) {
    requested_.push_back(Ref<Collider>(std::static_pointer_cast<Collider>(collider.shared_from_this())));
}

void PhysicsSystem::ensureBodies() {
    // The list is taken out first, so a request made while the loop runs lands in requested_ for a
    // later call and cannot upset the iteration.
    auto pending = std::move(requested_);
    requested_.clear();
    for (auto& ref : pending)
        if (Collider* c = ref.get()) c->ensureBody();
}

void PhysicsSystem::pushTransforms() {
    for (auto& [id, ref] : colliders_) {
        Collider* c = ref.get();
        // Skips entries whose collider is gone or now reports another body.
        if (!c || c->body() != id) continue;
        Vec3 p = c->object().position();
        Quat q = c->object().rotation();
        if (!changed(p, c->syncedPosition_, q, c->syncedRotation_)) continue;
        auto* rb = c->object().getComponent<RigidBody>();
        if (rb && rb->enabled() && rb->isKinematic)
            physics_.movePosition(id, p);
        else
            physics_.setTransform(id, p, q);
        c->syncedPosition_ = p;
        c->syncedRotation_ = q;
    }
}

void PhysicsSystem::pullTransforms() {
    for (auto& [id, ref] : colliders_) {
        Collider* c = ref.get();
        if (!c || c->body() != id || !moves(*c)) continue;
        Vec3 p;
        Quat q;
        physics_.getTransform(id, p, q);
        c->object().setPosition(p);
        c->object().setRotation(q);
        // Reads the pose back from the object so that the next pushTransforms() compares like with
        // like; any rounding in the setters would otherwise pass for a move by game code.
        c->syncedPosition_ = c->object().position();
        c->syncedRotation_ = c->object().rotation();
    }
}

void PhysicsSystem::fixedStep(World& world, float dt) {
    ensureBodies();
    pushTransforms();
    physics_.step(dt);
    pullTransforms();
    // Events raised by callbacks, such as by removing a body, go to a separate buffer, so this
    // range holds while it is walked.
    for (const ContactEvent& e : physics_.takeEvents())
        dispatch(world, e);
    std::erase_if(colliders_, [this](const auto& entry) { return !physics_.exists(entry.first); });
}

PhysicsSystem::PhysicsSystem() {
    // Room for an object's usual components, so that its first contact takes no memory mid-level.
    constexpr std::size_t kKeptComponents = 16;
    dispatchComponents_.reserve(kKeptComponents);
}

void PhysicsSystem::dispatch(World&, const ContactEvent& e) {
    auto self = colliders_.find(e.self);
    auto other = colliders_.find(e.other);
    if (self == colliders_.end() || other == colliders_.end()) return;
    Collider* a = self->second.rawUnchecked();
    Collider* b = other->second.rawUnchecked();
    // A removed body's exit still reaches a living partner; a destroyed object hears nothing.
    if (!self->second.weak().lock() || !other->second.weak().lock() || a->object().isDestroyed()) return;
    Object& otherObject = b->object();
    // A copy, since a callback may add or remove components; kept for the next event's room.
    auto& components = dispatchComponents_;
    components.assign(a->object().components().begin(), a->object().components().end());
    notify(e, otherObject);
    components.clear();
}

void PhysicsSystem::notify(const ContactEvent& e, Object& otherObject) {
    const auto& components = dispatchComponents_;
    if (e.trigger) {
        for (auto& comp : components) {
            // Checked for each component at its turn, since an earlier callback may have destroyed
            // or disabled it.
            if (comp->isDestroyed() || !comp->enabled()) continue;
            if (e.phase == ContactPhase::Enter)
                comp->onOverlapBegin(otherObject);
            else if (e.phase == ContactPhase::Stay)
                comp->onOverlapStay(otherObject);
            else
                comp->onOverlapEnd(otherObject);
        }
        return;
    }
    Collision& collision = collision_;
    collision.other = otherObject.ref();
    // Clearing keeps the buffer's room. Exit events carry no points, so contacts stays empty for
    // them.
    collision.contacts.clear();
    for (const auto& p : e.points)
        collision.contacts.push_back({p.point, p.normal});
    for (auto& comp : components) {
        if (comp->isDestroyed() || !comp->enabled()) continue;
        if (e.phase == ContactPhase::Enter)
            comp->onContactBegin(collision);
        else if (e.phase == ContactPhase::Stay)
            comp->onContactStay(collision);
        else
            comp->onContactEnd(collision);
    }
}

std::optional<RayHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                             std::uint32_t layerMask) {
    // Bodies are made and moved before the cast, so the ray also meets colliders enabled since the
    // last step.
    ensureBodies();
    pushTransforms();
    auto hit = physics_.raycast(origin, direction, maxDistance, layerMask, false);
    if (!hit) return std::nullopt;
    auto it = colliders_.find(hit->body);
    if (it == colliders_.end() || !it->second) return std::nullopt;
    RayHit out;
    out.collider = it->second.get();
    out.object = out.collider->object().ref();
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    return out;
}

PhysicsSystem& physicsOf(World& world) {
    if (auto* s = world.system<PhysicsSystem>()) return *s;
    return world.addSystem(std::make_shared<PhysicsSystem>());
}

std::optional<RayHit> raycastFromCamera(const Camera& camera, Vec2 screenPoint, float maxDistance,
                                        std::uint32_t layerMask) {
    if (!camera.isLive()) {
        Log::warning("Ray cast from the inactive camera '" + camera.object().name() + "' ignored");
        return std::nullopt;
    }
    Ray ray = camera.screenPointToRay(screenPoint);
    return physicsOf(camera.world()).raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

} // namespace engine
