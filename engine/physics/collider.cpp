#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"

namespace engine {

// The body is made at the next physics step or ray cast, so fields set right after the component was
// added (in code) still shape it.
void Collider::onActivate() {
    wanted_ = true;
    physicsOf(world()).requestBody(*this);
}

BodyId Collider::ensureBody() {
    if (wanted_ && body_ == 0 && !isDestroyed()) makeBody();
    return body_;
}

void Collider::makeBody() {
    BodyDesc desc;
    desc.shape = shape();
    desc.shape.scale = object().worldScale();
    desc.isTrigger = isTrigger;
    desc.layer = object().layer();
    desc.position = object().position();
    desc.rotation = object().rotation();
    if (auto* rb = object().getComponent<RigidBody>(); rb && rb->enabled()) {
        desc.hasRigidBody = true;
        desc.isKinematic = rb->isKinematic;
        desc.mass = rb->mass;
        desc.gravityOn = rb->gravityOn;
        desc.linearDamping = rb->linearDamping;
        desc.angularDamping = rb->angularDamping;
    }
    syncedPosition_ = desc.position;
    syncedRotation_ = desc.rotation;
    body_ = physicsOf(world()).addBody(*this, desc);
    if (auto* rb = object().getComponent<RigidBody>(); rb && rb->hasPendingVelocity_) {
        physicsOf(world()).world().setLinearVelocity(body_, rb->pendingVelocity_);
        rb->hasPendingVelocity_ = false;
    }
}

void Collider::onDeactivate() {
    wanted_ = false;
    if (body_ == 0) return;
    physicsOf(world()).removeBody(*this);
    body_ = 0;
}

void Collider::rebuild() {
    if (body_ == 0) return;
    onDeactivate();
    onActivate();
}

} // namespace engine
