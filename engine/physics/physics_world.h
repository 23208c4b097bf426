#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

// A rigid-body world. Bodies are addressed by id; operations on unknown ids do nothing.
//
// Events follow these rules: solid pairs report contacts only when at least one body is dynamic
// (a non-kinematic rigid body); pairs with a trigger report trigger events only when at least one
// side has a rigid body (dynamic or kinematic). Triggers never push anything.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Returns 0 and logs a warning when the shape cannot be built.
    BodyId add(const BodyDesc& desc);
    // Pairs the body was part of report Exit on the next takeEvents.
    void remove(BodyId id);
    bool exists(BodyId id) const;

    // Teleport: no velocity results from the jump.
    void setTransform(BodyId id, glm::vec3 pos, glm::quat rot);
    void getTransform(BodyId id, glm::vec3& pos, glm::quat& rot) const;
    // Kinematic bodies sweep to pos during the next step and push what they meet.
    void movePosition(BodyId id, glm::vec3 pos);

    void setLinearVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 linearVelocity(BodyId id) const;
    void addVelocityChange(BodyId id, glm::vec3 delta); // ignores mass
    void setKinematic(BodyId id, bool kinematic);
    void setGravity(glm::vec3 gravity);
    void setLayerCollision(int layerA, int layerB, bool collide);

    // One fixed step of dt, then contact and trigger events are collected.
    void step(float dt);
    // Events since the last call, each pair reported from both sides; valid until the next call.
    std::span<ContactEvent> takeEvents();

    // layerMask bit = 1u << layer. dir need not be normalised.
    std::optional<BodyHit> raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                   std::uint32_t layerMask, bool hitTriggers = false) const;
    // Bodies (triggers included) overlapping the sphere, in id order.
    std::vector<BodyId> overlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask) const;
    std::size_t bodyCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
