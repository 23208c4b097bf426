/*
 * Turns the countdown's remaining time into stars when the panel comes on, then shows and records
 * them. The timer, the level stage and the game manager must all exist; otherwise nothing is shown
 * or stored.
 */
#include "game/progression/level_rating.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/progression/level_stage.h"
#include "game/progression/star_record.h"
#include "game/progression/timer_script.h"

#include <cmath>
#include <cstdio>

namespace crater {
namespace {

// Rounds down to whole seconds: 125.7 gives "02:05", and negative times give "00:00".
std::string clockText(float seconds) {
    int whole = std::max(0, static_cast<int>(std::floor(seconds)));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", whole / 60, whole % 60);
    return buffer;
}

} // namespace

// With the default limits and a 60-second level, 30 seconds left earns three stars, 15 earns two
// and 14 earns one. A level time of zero or less returns one star before the division.
int LevelRating::Rating(float timeLeft, float levelTime) const {
    if (levelTime <= 0.0f) return 1;
    float share = timeLeft / levelTime;
    if (share >= ThreeStarsFrom) return 3;
    if (share >= TwoStarsFrom) return 2;
    return 1;
}

void LevelRating::onActivate() {
    auto* timer = world().findComponent<TimerScript>(true);
    LevelStage* stage = LevelStage::Current.get();
    GameManager* manager = GameManager::Instance.get();
    if (!timer || !stage || !manager) return;
    float left = std::max(timer->timeLeft, 0.0f);
    // A selection that names no level has no level time; it counts as 0 and so rates one star.
    last_ = Rating(left, stage->levelTime().value_or(0.0f));
    if (auto* text = TimeLeftText.get()) text->setText(TimeLeftLabel + clockText(left));
    showStars(last_);
    StarRecord::keep(engine::prefsOf(world()), manager->SelectedMode, manager->SelectedLevel, last_);
}

void LevelRating::showStars(int rating) {
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (auto* image = Stars[i] ? Stars[i]->getComponent<engine::Image>() : nullptr)
            image->setColor(static_cast<int>(i) < rating ? EarnedColor : MissedColor);
}

} // namespace crater
