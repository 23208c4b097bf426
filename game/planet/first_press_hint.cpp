#include "game/planet/first_press_hint.h"

#include "engine/core/object.h"
#include "game/core/game_manager.h"
#include "game/planet/planet_destroyer.h"

#include <algorithm>

namespace crater {

void FirstPressHint::onFirstFrame() {
    if (!firstPlay()) object().setActive(false);
}

// Once hidden the object gets no more frames, so the hint stays away for the rest of the level.
void FirstPressHint::onFrame() {
    PlanetDestroyer* planet = PlanetDestroyer::Instance.get();
    if (planet && planet->Damage > 0.0f) object().setActive(false);
}

bool FirstPressHint::firstPlay() const {
    GameManager* manager = GameManager::Instance.get();
    if (!manager || !manager->GData) return false;
    const int mode = manager->SelectedMode;
    const int completed = mode == 1 ? manager->GData->LevelCompleted : manager->GData->LevelMode2;
    return completed <= 0 && std::find(Levels.begin(), Levels.end(), manager->SelectedLevel) != Levels.end();
}

} // namespace crater
