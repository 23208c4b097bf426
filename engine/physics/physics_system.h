#pragma once

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/physics/physics_world.h"

#include <optional>
#include <unordered_map>

namespace engine {

class Collider;
class Camera;

struct RayHit {
    Ref<Object> object;
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// Bullet behind the scene's colliders. Each physics step: objects moved by game code carry their
// bodies along, the world steps (0.02 s of game time, so it follows the time scale), moving bodies
// carry their objects along, then contact and trigger callbacks run on both objects' components.
class PhysicsSystem : public System {
  public:
    PhysicsSystem();

    PhysicsWorld& world() { return physics_; }

    void fixedStep(World& world, float dt) override;

    // The first hit along a ray, up to maxDistance, on the layers of the mask; triggers are not hit.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                  std::uint32_t layerMask = Layers::kDefaultRaycastMask);

    BodyId addBody(Collider& collider, const BodyDesc& desc);
    void removeBody(Collider& collider);
    void requestBody(Collider& collider);
    // Makes the bodies of colliders enabled since the last step.
    void ensureBodies();

  private:
    void pushTransforms();
    void pullTransforms();
    void dispatch(World& world, const ContactEvent& e);
    // Calls the contact or trigger callbacks of dispatchComponents_.
    void notify(const ContactEvent& e, Object& otherObject);

    PhysicsWorld physics_;
    std::unordered_map<BodyId, Ref<Collider>> colliders_;
    std::vector<Ref<Collider>> requested_;
    // Reused from event to event, so a steady step allocates nothing.
    std::vector<std::shared_ptr<Component>> dispatchComponents_;
    Collision collision_;
};

// The world's physics; added on first use.
PhysicsSystem& physicsOf(World& world);

// The first hit of a ray from the camera through a screen point. A camera that is not active and
// enabled casts nothing and logs a warning.
std::optional<RayHit> raycastFromCamera(const Camera& camera, Vec2 screenPoint, float maxDistance = 1e6f,
                                        std::uint32_t layerMask = Layers::kDefaultRaycastMask);

} // namespace engine
