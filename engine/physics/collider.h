#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsSystem;
class RigidBody;

// A collision shape on an object. With a RigidBody on the same object it moves under physics;
// without one it is static (a wall, a planet's surface). A trigger reports overlaps and pushes nothing.
// The body exists while the component is enabled and its object active.
class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center{0.0f};

    BodyId body() const { return body_; }
    // Rebuilds the body (after a change of shape, trigger flag or rigid body).
    void rebuild();
    // Makes the body now if it is still waiting for the next physics step.
    BodyId ensureBody();

  protected:
    void onActivate() override;
    void onDeactivate() override;
    virtual ShapeDesc shape() const = 0;

  private:
    friend class PhysicsSystem;
    friend class RigidBody;
    void makeBody();
    BodyId body_ = 0;
    bool wanted_ = false;
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_{kIdentity};
};

} // namespace engine
