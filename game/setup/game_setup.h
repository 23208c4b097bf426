#pragma once

#include "engine/data/content_folders.h"

#include <optional>
#include <string>

namespace engine {
class AssetStore;
class Registry;
class World;
} // namespace engine

namespace crater {

// What a run tells the game about itself.
struct GameSettings {
    std::optional<std::string> configUrl; // replaces the designer-set remote-configuration address
    engine::ContentFolders contentDir;
};

// Every game component type and record that scene data may name.
void registerGameTypes(engine::Registry& registry);
// The game's asset loaders and services for one run.
void installGame(engine::World& world, engine::AssetStore& assets, const GameSettings& settings);

} // namespace crater
