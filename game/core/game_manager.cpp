/*
 * The first manager created takes the Instance slot and keeps its object across scene loads; a
 * later one destroys its own object and registers nothing.
 */
#include "game/core/game_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace crater {

void GameManager::onCreate() {
    if (Instance) {
        object().destroy();
        return;
    }
    Instance = engine::Ref<GameManager>(std::static_pointer_cast<GameManager>(shared_from_this()));
    world().keepAcrossScenes(object());
}

void GameManager::ChangeScene(const std::string& sceneName) {
    world().loadScene(sceneName);
}

} // namespace crater
