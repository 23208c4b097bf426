#pragma once

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/data/asset_store.h"
#include "engine/data/content_folders.h"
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

// Where scenes, templates and data are looked up: the game's own folder, then the shell's folder that
// both games share, then the content root itself (where a test keeps its fixtures), under the root
// of the option or else the source tree's content folder.
engine::ContentFolders contentFolders(const Options& options);
// The folder of the saved game: the option, else the game's own per-user folder.
std::string dataFolder(const Options& options);

int runWindowed(const Options& options);

} // namespace crater
