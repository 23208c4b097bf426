/*
 * Hands each weapon-button press to the component that acts on it: the laser player, bomb thrower,
 * rocket launcher or level set-up. The receiver is looked up at the moment of the press and no
 * pointer is kept, so a press whose receiver is absent does nothing.
 */
#include "game/weapons/weapon_controls.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/planet/game_play_handler.h"
#include "game/weapons/instantiator.h"
#include "game/weapons/rocket_launcher.h"
#include "game/weapons/switch_lasers_script.h"

namespace crater {

void WeaponControls::ChangeLaser(int LaserNo) {
    if (auto* lasers = SwitchLasersScript::Instance.get()) lasers->ChangeLaser(LaserNo);
}

void WeaponControls::Previous() {
    if (auto* lasers = SwitchLasersScript::Instance.get()) lasers->Previous();
}

void WeaponControls::SelectBomb(int currentSelected) {
    // The thrower is disabled while the lasers are chosen; a bomb picked then is used on switching.
    if (auto* thrower = world().findComponent<Instantiator>(true)) thrower->SelectBomb(currentSelected);
}

void WeaponControls::ChangePlayer(int Player) {
    if (auto* level = GamePlayHandler::SharedInstance.get()) level->ChangePlayer(Player);
}

void WeaponControls::SelectedButton(std::string Button) {
    // The search starts at this component's own object, so the button must sit below it; an
    // unknown name is logged and the level is not told.
    engine::Object* button = object().findDescendant(Button);
    if (!button) {
        engine::Log::warning("No weapon button named " + Button);
        return;
    }
    if (auto* level = GamePlayHandler::SharedInstance.get()) level->SelectedButton(button);
}

void WeaponControls::Attack() {
    if (auto* launcher = world().findComponent<RocketLauncher>()) launcher->Attack();
}

} // namespace crater
