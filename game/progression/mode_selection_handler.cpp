/*
 * Stores the chosen mode in the game manager and switches scenes by the names set on the
 * component.
 */
#include "game/progression/mode_selection_handler.h"

#include "game/core/game_manager.h"
#include "game/shell/click_effect.h"
#include "game/shell/scene_change.h"

namespace crater {

void ModeSelectionHandler::OnModeButtonClick(int ModeNo) {
    // Must be stored first, because the level screen reads the mode to decide what to open.
    if (GameManager* manager = GameManager::Instance.get()) manager->SelectedMode = ModeNo;
    changeScene(NextScene);
    playClickEffect();
}

void ModeSelectionHandler::BackButtonClick() {
    changeScene(PreviousScene);
    playClickEffect();
}

} // namespace crater
