/*
 * Describes the physics components to a registry, one chained call per type, pairing each field's
 * name with a pointer to the member that holds it. Shapes add only their own fields and take
 * isTrigger and center from the Collider base through inherits.
 */
#include "engine/physics/physics_registration.h"

#include "engine/data/registry.h"
#include "engine/physics/box_shape.h"
#include "engine/physics/capsule_shape.h"
#include "engine/physics/mesh_shape.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_shape.h"
#include "engine/physics/trigger_events.h"

namespace engine {

void registerPhysicsTypes(Registry& r) {
    // Names are plain strings beside the member pointers, so renaming a member in C++ leaves the
    // registered name as it was.
    r.type<TriggerEvents>("TriggerEvents")
        .field("tag", &TriggerEvents::tag)
        .field("once", &TriggerEvents::once)
        .field("onEnter", &TriggerEvents::onEnter);
    r.type<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("gravityOn", &RigidBody::gravityOn)
        .field("linearDamping", &RigidBody::linearDamping)
        .field("angularDamping", &RigidBody::angularDamping);
    // Registered ahead of the shapes that refer to it with inherits<Collider>().
    r.base<Collider>("Collider").field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    r.type<SphereShape>("SphereShape").inherits<Collider>().field("radius", &SphereShape::radius);
    r.type<BoxShape>("BoxShape").inherits<Collider>().field("size", &BoxShape::size);
    r.type<CapsuleShape>("CapsuleShape")
        .inherits<Collider>()
        .field("radius", &CapsuleShape::radius)
        .field("height", &CapsuleShape::height);
    r.type<MeshShape>("MeshShape")
        .inherits<Collider>()
        .field("mesh", &MeshShape::mesh)
        .field("convex", &MeshShape::convex)
        .field("points", &MeshShape::points);
}

} // namespace engine
