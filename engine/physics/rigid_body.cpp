#include "engine/physics/rigid_body.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace engine {

Collider* RigidBody::collider() const {
    auto* c = object().getComponent<Collider>();
    return c && c->ensureBody() ? c : nullptr;
}

void RigidBody::onActivate() {
    // A collider enabled before this body was made static: make it move now.
    if (auto* c = object().getComponent<Collider>()) c->rebuild();
}

Vec3 RigidBody::velocity() const {
    auto* c = collider();
    return c ? physicsOf(world()).world().linearVelocity(c->body()) : pendingVelocity_;
}

void RigidBody::setVelocity(Vec3 v) {
    if (auto* c = collider()) {
        physicsOf(world()).world().setLinearVelocity(c->body(), v);
        return;
    }
    // The collider has not made its body yet (a clone on its first frame): apply it then.
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
}

void RigidBody::addVelocityChange(Vec3 delta) {
    if (auto* c = collider()) {
        physicsOf(world()).world().addVelocityChange(c->body(), delta);
        return;
    }
    pendingVelocity_ += delta;
    hasPendingVelocity_ = true;
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (auto* c = collider()) physicsOf(world()).world().setKinematic(c->body(), kinematic);
}

void RigidBody::movePosition(Vec3 position) {
    auto* c = collider();
    if (!c) {
        object().setPosition(position);
        return;
    }
    physicsOf(world()).world().movePosition(c->body(), position);
}

} // namespace engine
