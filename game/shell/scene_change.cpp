/*
 * Forwards a scene name to the game manager found at the moment of the call.
 */
#include "game/shell/scene_change.h"

#include "game/core/game_manager.h"

namespace crater {

void changeScene(const std::string& sceneName) {
    if (GameManager* manager = GameManager::Instance.get()) manager->ChangeScene(sceneName);
}

} // namespace crater
