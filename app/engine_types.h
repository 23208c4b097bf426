#pragma once

#include "app/options.h"
#include "engine/data/content_folders.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace engine {
class AssetStore;
class Object;
class Registry;
class World;
} // namespace engine

namespace crater {

// Every engine component type that scene data may name.
void registerEngineTypes(engine::Registry& registry);
// The engine systems a run needs besides input, preferences and tweens (interface, physics, audio...).
void installEngineSystems(engine::World& world, engine::AssetStore& assets,
                          const engine::ContentFolders& content, const Options& options);
// Where an object shows on screen: the centre of an interface element or the projection of a 3D
// object's position through the main camera.
std::optional<glm::vec2> locateOnScreen(engine::World& world, engine::Object& object);

} // namespace crater
