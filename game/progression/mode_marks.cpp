/*
 * Colours the mode tabs and sets the title from the game manager's selected mode.
 */
#include "game/progression/mode_marks.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace crater {

void ModeMarks::onFirstFrame() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    const int mode = manager->SelectedMode;
    for (std::size_t i = 0; i < Tabs.size(); ++i)
        if (auto* image = Tabs[i] ? Tabs[i]->getComponent<engine::Image>() : nullptr)
            image->setColor(static_cast<int>(i) + 1 == mode ? SelectedColor : OtherColor);
    // Mode 2 gives index 1. Mode 0 wraps round to a huge value, so the index may be used only
    // after the tests below.
    const auto index = static_cast<std::size_t>(mode - 1);
    auto* title = object().getComponent<engine::Text>();
    if (title && mode >= 1 && index < Titles.size()) title->setText(Titles[index]);
}

} // namespace crater
