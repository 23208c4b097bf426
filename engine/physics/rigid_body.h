#pragma once

#include "engine/core/component.h"

namespace engine {

class Collider;

// Makes the collider on the same object move under physics. Velocities are in units per second.
class RigidBody : public Component {
  public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool gravityOn = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // An instant change of velocity that ignores the mass.
    void addVelocityChange(Vec3 delta);
    void setKinematic(bool kinematic);
    // Moves the body to a position during the next physics step (pushing what it meets when kinematic).
    void movePosition(Vec3 position);

  protected:
    void onActivate() override;

  private:
    Collider* collider() const;
    Vec3 pendingVelocity_{0.0f};
    bool hasPendingVelocity_ = false;
    friend class Collider;
};

} // namespace engine
