/*
 * Reads the player's progress once, on the first frame, and paints it onto the level screen. The
 * selected mode decides both which star records are read and which completed-level count places
 * the next mark. Without a game manager or its data, the screen stays as the scene set it.
 */
#include "game/progression/level_progress_view.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/progression/star_record.h"

#include <algorithm>

namespace crater {
namespace {

void colour(engine::Object* o, engine::Color c) {
    if (auto* image = o ? o->getComponent<engine::Image>() : nullptr) image->setColor(c);
}

} // namespace

void LevelProgressView::onFirstFrame() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager || !manager->GData) return;
    int mode = manager->SelectedMode;
    showStars(mode);
    // Modes other than 1 and 2 leave the marks untouched.
    if (mode == 1) markNext(manager->GData->LevelCompleted);
    if (mode == 2) markNext(manager->GData->LevelMode2);
}

void LevelProgressView::showStars(int mode) {
    const engine::PreferenceStore& prefs = engine::prefsOf(world());
    for (std::size_t i = 0; i < StarRows.size(); ++i) {
        engine::Object* row = StarRows[i].get();
        if (!row) continue;
        int stars = StarRecord::stars(prefs, mode, static_cast<int>(i) + 1);
        row->setActive(stars > 0);
        // Counts the row's children in order: with 2 stars, children 0 and 1 get the earned colour
        // and child 2 the missed one.
        int k = 0;
        for (const auto& star : row->children())
            colour(star.get(), k++ < stars ? EarnedColor : MissedColor);
    }
}

// The level after the highest completed one; none once all are done.
void LevelProgressView::markNext(int completed) {
    // With 3 levels completed, level 4 is next and entry 3 is marked. A negative count is taken as
    // 0, which marks level 1.
    int next = std::max(completed, 0) + 1;
    for (std::size_t i = 0; i < NextMarks.size(); ++i)
        if (engine::Object* mark = NextMarks[i].get()) mark->setActive(static_cast<int>(i) + 1 == next);
}

} // namespace crater
