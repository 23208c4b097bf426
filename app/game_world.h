#pragma once

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/data/asset_store.h"
#include "engine/data/registry.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class SceneLoader;
}

namespace crater {

// The game as the runner plays it: the world with its systems, the registry of every component type,
// the assets and the scene loader, set up for one run.
class GameWorld {
  public:
    explicit GameWorld(const Options& options);
    ~GameWorld();

    engine::World& world() { return *world_; }
    engine::AssetStore& assets() { return assets_; }
    const engine::Registry& registry() const { return registry_; }
    engine::SceneLoader& loader() { return *loader_; }

    // Loads the first scene; false when it cannot be loaded.
    bool start();
    // The screen point (bottom-left pixels) of the first active object with that name or path.
    std::optional<glm::vec2> screenPointOf(const std::string& name);

  private:
    engine::Registry registry_;
    engine::AssetStore assets_;
    std::unique_ptr<engine::World> world_;
    std::shared_ptr<engine::SceneLoader> loader_;
    std::string firstScene_;
};

// The folder holding scenes, templates and data: the option, else the build's own content folder.
std::string contentFolder(const Options& options);

int runWindowed(const Options& options);

} // namespace crater
