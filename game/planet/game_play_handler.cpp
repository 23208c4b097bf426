/*
 * Prepares the selected level and then reacts to play: weapon switching, button highlighting,
 * enemy kills and failure. The selection comes from GameManager, and currentLevel turns it into an
 * entry of GameModes that the set-up and the level time both use. Kill counting matters in mode 2,
 * where the set-up fills the counter that OnSingleEnemyDead lowers until UIManager is told the
 * level is complete.
 */
#include "game/planet/game_play_handler.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/core/game_manager.h"
#include "game/progression/ui_manager.h"
#include "game/shell/click_effect.h"

#include <array>
#include <string_view>

namespace crater {
namespace {

// The weapon component each player slot carries, by its scene-data name (the weapons live in a
// library that builds on this one).
constexpr std::array<std::string_view, 2> kWeaponTypes = {"SwitchLasersScript", "Instantiator"};

// Matches by type name because the weapon classes cannot be included here. Components already
// marked destroyed are passed over.
engine::Component* weaponOn(const engine::Ref<engine::Object>& holder, std::string_view typeName) {
    auto* o = holder.get();
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (!c->isDestroyed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

// Gives null both for an index past the end and for a reference whose object is gone, so callers
// need one check.
template <class T> T* at(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

} // namespace

// The newest handler takes over both references, replacing one left by an earlier scene.
void GamePlayHandler::onCreate() {
    SharedInstance = object().getComponentRef<GamePlayHandler>();
    Current = SharedInstance;
}

// Mode and level count from 1, the tables from 0: mode 2, level 3 reads GameModes[1].GameLevel[2].
// A selection of 0 would wrap to a huge unsigned index, hence the extra tests for values below 1.
// The result points into GameModes, so it must not be kept across changes to that table.
const LevelSetting* GamePlayHandler::currentLevel() const {
    auto* gm = GameManager::Instance.get();
    if (!gm) return nullptr;
    std::size_t mode = static_cast<std::size_t>(gm->SelectedMode - 1);
    std::size_t level = static_cast<std::size_t>(gm->SelectedLevel - 1);
    if (gm->SelectedMode < 1 || mode >= GameModes.size()) return nullptr;
    const auto& levels = GameModes[mode].GameLevel;
    return gm->SelectedLevel >= 1 && level < levels.size() ? &levels[level] : nullptr;
}

std::optional<float> GamePlayHandler::levelTime() const {
    const LevelSetting* level = currentLevel();
    if (!level) return std::nullopt;
    return level->Time;
}

void GamePlayHandler::onFirstFrame() {
    // Play begins at normal speed, whatever scale was set before.
    world().time().setTimeScale(1.0f);
    const LevelSetting* level = currentLevel();
    if (!level) {
        engine::Log::error("No level is set up for the selected mode and level");
        return;
    }
    engine::Object* planet = level->Planet.get();
    for (auto& rig : Players) {
        if (rig && planet) rig->setPosition(planet->position());
        if (auto* first = at(Players, 0)) first->setActive(true);
        CurrentPlayer = 1;
    }
    if (planet) planet->setActive(true);
    if (auto* hud = vUi.get()) hud->setActive(true);
    if (auto* timer = TimeHandler.get()) timer->setActive(true);
    // Needs no null check: currentLevel has already returned a level, which it does only when the
    // manager exists.
    auto* gm = GameManager::Instance.get();
    if (gm->SelectedMode != 2) return;
    if (auto* text = TargetEnemies.get()) text->setText(std::to_string(level->EnemiesToKill));
    TotalLevelEnemies = level->EnemiesToKill - 1;
}

// Other values are ignored. The limit to 0 and 1 makes 1 - Player the other slot and keeps both
// indices within kWeaponTypes, which switchWeapons does not check itself.
void GamePlayHandler::ChangePlayer(int Player) {
    if (Player != 0 && Player != 1) return;
    switchWeapons(Player, 1 - Player);
    CurrentPlayer = Player;
}

void GamePlayHandler::switchWeapons(int on, int off) {
    std::size_t onIndex = static_cast<std::size_t>(on);
    std::size_t offIndex = static_cast<std::size_t>(off);
    if (onIndex < PlayerScripts.size())
        if (auto* weapon = weaponOn(PlayerScripts[onIndex], kWeaponTypes[onIndex])) weapon->setEnabled(true);
    if (offIndex < PlayerScripts.size())
        if (auto* weapon = weaponOn(PlayerScripts[offIndex], kWeaponTypes[offIndex]))
            weapon->setEnabled(false);
    auto& tweens = engine::tweensOf(world());
    if (auto* shown = at(PlayerUI, onIndex)) {
        shown->setActive(true);
        tweens.scale(*shown, 1.0f, 0.25f);
    }
    if (auto* hidden = at(PlayerUI, offIndex)) {
        hidden->setActive(false);
        tweens.scale(*hidden, 1.0f, 0.25f);
    }
}

void GamePlayHandler::SelectedButton(engine::Object* Button) {
    // The old highlight goes off before the new one comes on, so pressing the same button twice
    // leaves it lit. A null button only clears the highlight.
    if (auto* old = OldButton.get(); old && old->childCount() > 0) old->child(0)->setActive(false);
    if (Button && Button->childCount() > 0) Button->child(0)->setActive(true);
    OldButton = Button ? Button->ref() : ObjectRef();
    playClickEffect();
}

void GamePlayHandler::OnSingleEnemyDead() {
    DeadEnemies += 1;
    TotalLevelEnemies -= 1;
    engine::Log::info(std::to_string(TotalLevelEnemies) + " That The remaning");
    if (auto* text = TargetEnemies.get()) text->setText(std::to_string(TotalLevelEnemies));
    engine::Log::info("Dead Enemies" + std::to_string(DeadEnemies));
    // Testing for exactly zero reports completion once; further kills take the counter below zero
    // and return here.
    if (TotalLevelEnemies != 0) return;
    engine::Log::info("Level Complete");
    if (auto* ui = UIManager::Instance.get()) ui->OnLevelCompletePannelShow();
}

void GamePlayHandler::OnlevelFailedCalled() {
    // Failure may be reported repeatedly during the delay; the flag lets only the first report
    // start the sequence.
    if (check) return;
    check = true;
    startSequence(LevelFailedCa());
}

engine::Sequence GamePlayHandler::LevelFailedCa() {
    // Real seconds keep the delay at 1.3 even if the game is slowed or paused. The UI is looked up
    // afterwards because it may disappear during the wait.
    co_await engine::WaitRealSeconds{1.3f};
    if (auto* ui = UIManager::Instance.get()) ui->OnLevelFailedPannelShow();
}

void GamePlayHandler::Deactivator() {
    auto* ui = UIManager::Instance.get();
    if (auto* image = ui ? ui->AnimatorImage.get() : nullptr) image->setActive(false);
}

} // namespace crater
