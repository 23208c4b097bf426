/*
 * Runs the level screen from unlocking to the scene change. On the first frame the selected mode's
 * progress opens levels, and a second later OpenPanel starts showing the buttons in turn. A press
 * stores the level and loads the next scene. A rewarded video goes round through the advertising
 * layer: ShowRewardedVideo notes the level, and GivenReward opens it when the static callback
 * comes back.
 */
#include "game/progression/level_selection_handler.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/shell/click_effect.h"
#include "game/shell/scene_change.h"

#include <string>

namespace crater {

namespace {

// Caps both the progress unlock and the levels a reward may open.
constexpr int kLastLevel = 9;
constexpr float kFirstPopInDelay = 1.0f;
constexpr float kPopInSeconds = 0.1f;

// Returns null for an index outside the list, so callers can pass computed indexes unchecked.
engine::Object* at(const std::vector<engine::Ref<engine::Object>>& objects, int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<std::size_t>(index)].get();
}

} // namespace

void LevelSelectionHandler::onCreate() {
    Instance = object().getComponentRef<LevelSelectionHandler>();
    // The advertising layer pays a finished rewarded video to whichever level screen is live.
    MonetizationManager::GiveLevelReward = [] {
        // Goes through the static Instance instead of capturing this screen, because the callback
        // stays set after the screen is gone.
        if (LevelSelectionHandler* screen = Instance.get()) screen->GivenReward();
    };
}

void LevelSelectionHandler::onFirstFrame() {
    openByProgress();
    callLater(&LevelSelectionHandler::OpenPanel, kFirstPopInDelay);
}

void LevelSelectionHandler::setInteractable(int index) {
    engine::Object* level = at(LevelObjs, index);
    if (auto* button = level ? level->getComponent<engine::Button>() : nullptr) button->setInteractable(true);
}

// The lists are offset differently because level 1 has no lock: level 5 uses lock entry 3 and
// button entry 4.
void LevelSelectionHandler::openLevel(int level) {
    if (engine::Object* lock = at(LockObjs, level - 2)) lock->setActive(false);
    setInteractable(level - 1);
}

void LevelSelectionHandler::openByProgress() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager || !GData) return;
    int n = 0;
    if (manager->SelectedMode == 1)
        n = GData->LevelCompleted;
    else if (manager->SelectedMode == 2)
        n = GData->LevelMode2;
    else
        return;
    LvlUnlocked = n >= kLastLevel ? kLastLevel : n;
    // The level after the last completed one is open too: 3 completed opens levels 2 to 4, 0 opens
    // nothing beyond level 1, and 9 stops at level 9.
    const int lastOpen = n >= kLastLevel ? kLastLevel : n + 1;
    for (int level = 2; level <= lastOpen; ++level)
        openLevel(level);
}

// Handles the button at index `a`, then calls itself from the tween's completion for the next one.
// The chain ends at the first index with no object, whether past the end or an empty entry.
void LevelSelectionHandler::OpenPanel() {
    engine::Object* button = at(LevelObjs, a);
    if (!button) return;
    auto self = object().getComponentRef<LevelSelectionHandler>();
    engine::tweensOf(world()).scale(*button, 1.0f, kPopInSeconds).onComplete([self] {
        LevelSelectionHandler* me = self.get();
        if (!me) return;
        if (engine::Object* shown = at(me->LevelObjs, me->a)) shown->setActive(true);
        ++me->a;
        me->OpenPanel();
    });
}

void LevelSelectionHandler::LevelButtonPressed(int val) {
    // Stored before the scene change so that the next scene finds the selection.
    if (GameManager* manager = GameManager::Instance.get()) manager->SelectedLevel = val;
    NextButtonClick();
}

void LevelSelectionHandler::NextButtonClick() {
    playClickEffect();
    changeScene("Loading");
    if (!GData || !GData->LevelAd) return;
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->ShowInterstitialMediation();
}

void LevelSelectionHandler::BackButtonClick() {
    changeScene("MainMenu");
    playClickEffect();
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->HideBannerAd();
}

void LevelSelectionHandler::ShowRewardedVideo(int ButtonNumber) {
    // Kept until the reward arrives, since the callback carries no level number.
    CurrentBuuton = ButtonNumber;
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->ShowRewardedVideoMediation();
}

void LevelSelectionHandler::GivenReward() {
    // Level 1 has no lock, and 0 means that no video was asked for on this screen.
    if (CurrentBuuton < 2 || CurrentBuuton > kLastLevel) {
        engine::Log::warning("No locked level " + std::to_string(CurrentBuuton) + " to open");
        return;
    }
    openLevel(CurrentBuuton);
}

// Enables buttons only and leaves the locks as they are: with LvlUnlocked at 3, indexes 1 and 2,
// which are levels 2 and 3.
void LevelSelectionHandler::UnlockLevels() {
    for (int index = 1; index < LvlUnlocked; ++index)
        setInteractable(index);
}

} // namespace crater
