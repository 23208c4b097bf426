/*
 * Looks up the current game manager or level set-up on each call and keeps no pointer between
 * calls, so a replaced service is picked up.
 */
#include "game/escape/escape_calls.h"

#include "game/core/game_manager.h"
#include "game/progression/level_stage.h"

namespace crater {

int selectedLevel() {
    auto* gm = GameManager::Instance.get();
    return gm ? gm->SelectedLevel : 0;
}

engine::Object* levelHud() {
    auto* stage = LevelStage::Current.get();
    return stage ? stage->hudRoot() : nullptr;
}

void addLevelObjective() {
    if (auto* stage = LevelStage::Current.get()) stage->AddObjective();
}

} // namespace crater
