#pragma once

namespace engine {

class Registry;

// Registers RigidBody and the collision shapes content may place, over the Collider base whose fields
// every shape shares.
void registerPhysicsTypes(Registry& registry);

} // namespace engine
