#pragma once

#include "engine/core/math.h"
#include "game/shell/click_effect.h"

#include <memory>

namespace engine {
class Object;
class World;
struct SpawnTemplate;
} // namespace engine

namespace crater {

// Tags a press may land on for the weapons to fire, in the order they are tested.
bool isAcceptedTarget(const engine::Object& object);

// The press test both weapon players share: a ray from the main camera through the screen point must
// hit an object with an accepted tag.
bool checkAcceptedTouch(engine::World& world, engine::Vec3 screenPoint);

// Effects through the sound service; silent when the catalogue or the service is missing.
void playWeaponEffect(ClipOfCatalogue clip);
void playWeaponLoop(ClipOfCatalogue clip);
void stopWeaponEffect(ClipOfCatalogue clip);

// Duration of the object's own particle effect, or of its first child's; 0 when it has none.
float effectDuration(const engine::Object& object);

// Spawns an effect template; null when the template is unset or cannot be built.
engine::Object* spawnEffect(engine::World& world, const std::shared_ptr<engine::SpawnTemplate>& effect,
                            engine::Vec3 position, engine::Quat rotation);

} // namespace crater
