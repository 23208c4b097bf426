/*
 * Assembles one run of the game from its options. The constructor registers the types, adds the
 * systems to the world, builds the scene loader over the filled registry and the asset store, and
 * leaves installGame for last, when all of those exist. start then loads the first scene.
 */
#include "app/game_world.h"

#include "app/engine_types.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preference_system.h"
#include "engine/tween/tween_system.h"
#include "game/setup/game_setup.h"

namespace crater {

engine::ContentFolders contentFolders(const Options& options) {
    std::string root = options.contentDir.empty() ? CRATER_CONTENT_DIR : options.contentDir;
    // With root /c and the game escape this gives /c/escape, /c/shell and /c, in that order.
    return engine::ContentFolders({root + "/" + options.game, root + "/shell", root});
}

std::string dataFolder(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    return engine::defaultDataFolder(options.game == "planets" ? "Crater" : "Crater Escape");
}

GameWorld::GameWorld(const Options& options)
    : world_(std::make_unique<engine::World>()), firstScene_(options.firstScene) {
    engine::ContentFolders content = contentFolders(options);
    registerEngineTypes(registry_);
    registerGameTypes(registry_);
    engine::World& w = *world_;
    w.setSceneActivatedHook([&w](const std::string& name) {
        std::printf("%.3f scene %s\n", w.time().realTime(), name.c_str());
        std::fflush(stdout);
    });
    w.addSystem(std::make_shared<engine::InputSystem>());
    installEngineSystems(w, assets_, content, options);
    w.addSystem(std::make_shared<engine::PreferenceSystem>(dataFolder(options)));
    engine::tweensOf(w);
    loader_ = std::make_shared<engine::SceneLoader>(w, registry_, assets_, content);
    w.addSystem(loader_);
    GameSettings settings;
    settings.configUrl = options.configUrl;
    settings.contentDir = content;
    installGame(w, assets_, settings);
}

GameWorld::~GameWorld() {
    // The world goes first, while the registry, the assets and this object's share of the loader
    // still exist, because its systems were set up with them.
    world_.reset();
}

bool GameWorld::start() {
    return world_->loadFirstScene(firstScene_);
}

std::optional<glm::vec2> GameWorld::screenPointOf(const std::string& name) {
    engine::Object* o = world_->find(name);
    if (!o) return std::nullopt;
    return locateOnScreen(*world_, *o);
}

} // namespace crater
