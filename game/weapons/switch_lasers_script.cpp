/*
 * Turns presses and touches into beam, sound and damage for the selected laser, and handles
 * changing lasers and cameras. pressBegan, pressHeld and release drive the beam's enable, update
 * and disable calls. AttackingStatus stops the loop sound from starting twice, while
 * AttackingStatus1 limits damage to one tick per interval. laserScript caches the script of
 * activeLaser, so the two must change together.
 */
#include "game/weapons/switch_lasers_script.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/input_system.h"
#include "game/core/game_manager.h"
#include "game/planet/planet_destroyer.h"
#include "game/weapons/weapon_effects.h"

namespace crater {

void SwitchLasersScript::onCreate() {
    // The first instance wins; later ones leave the shared reference alone.
    if (Instance) return;
    Instance = object().getComponentRef<SwitchLasersScript>();
    // Instance is static and would outlive the world, so the hook clears it when the world resets.
    world().addResetHook([] { Instance.reset(); });
}

void SwitchLasersScript::onFirstFrame() {
    for (auto& laser : Lasers)
        if (auto* o = laser.get()) o->setActive(false);
    if (Lasers.empty()) return;
    activeLaser = Lasers.front();
    if (auto* o = activeLaser.get()) {
        o->setActive(true);
        laserScript = o->getComponentRef<LaserScript>();
    }
}

void SwitchLasersScript::onFrame() {
    engine::InputState& input = engine::inputOf(world());
    if (input.buttonPressed(0)) pressBegan(input.mousePosition());
    if (input.buttonHeld(0)) pressHeld(input.mousePosition());
    if (input.buttonReleased(0)) release();
    if (input.touches().empty()) return;
    engine::Touch touch = input.touches()[0];
    if (touch.phase == engine::TouchPhase::Began) pressBegan(touch.position);
    if (touch.phase == engine::TouchPhase::Moved) pressHeld(touch.position);
    if (touch.phase == engine::TouchPhase::Ended) release();
}

void SwitchLasersScript::pressBegan(engine::Vec2 point) {
    status = CheckTouch(engine::Vec3(point, 0.0f));
    if (!status) return;
    if (auto* beam = laserScript.get()) beam->EnableLaser();
    if (!AttackingStatus) {
        AttackingStatus = true;
        playWeaponLoop(&AudioClipsSource::Lazer);
    }
    // A press during the cooldown deals nothing, so quick tapping cannot beat the tick rate.
    if (!AttackingStatus1) damageTick();
}

void SwitchLasersScript::pressHeld(engine::Vec2 point) {
    status = CheckTouch(engine::Vec3(point, 0.0f));
    if (status)
        if (auto* beam = laserScript.get()) beam->UpdateLaser();
    if (!AttackingStatus1) damageTick();
}

void SwitchLasersScript::release() {
    if (auto* beam = laserScript.get()) beam->DisableLaser(beam->disableDelay);
    status = false;
    AttackingStatus = false;
    stopWeaponEffect(&AudioClipsSource::Lazer);
}

void SwitchLasersScript::damageTick() {
    AttackingStatus1 = true;
    // Levels count from 1 and the table from 0: level 3 reads DanageValue[2]. Without a
    // GameManager, level 1 is used.
    int level = GameManager::Instance ? GameManager::Instance->SelectedLevel : 1;
    // A level past the damage table deals nothing rather than reading beyond it.
    if (level >= 1 && level <= static_cast<int>(DanageValue.size())) {
        if (auto* planet = PlanetDestroyer::Instance.get())
            planet->PlanetDmager(static_cast<float>(DanageValue[static_cast<std::size_t>(level - 1)]));
    } else {
        engine::Log::warning("No laser damage set for level " + std::to_string(level));
    }
    callLater(&SwitchLasersScript::Rfresher, kTickInterval);
}

bool SwitchLasersScript::CheckTouch(engine::Vec3 pos) {
    return checkAcceptedTouch(world(), pos);
}

void SwitchLasersScript::Rfresher() {
    AttackingStatus1 = false;
}

void SwitchLasersScript::ChangeLaser(int LaserNo) {
    count = LaserNo;
    if (count < 0 || count >= static_cast<int>(Lasers.size())) return;
    selectLaser(static_cast<std::size_t>(count));
}

void SwitchLasersScript::Previous() {
    count -= 1;
    // Steps back past the first laser to the last: with three lasers, 0 becomes -1 and then 2. An
    // empty list gives -1, which ChangeLaser rejects.
    if (count < 0) count = static_cast<int>(Lasers.size()) - 1;
    ChangeLaser(count);
}

// Switches the old beam off before its object is hidden and the references move on. The index must
// lie within Lasers; ChangeLaser checks it.
void SwitchLasersScript::selectLaser(std::size_t index) {
    if (auto* beam = laserScript.get()) beam->DisableLaser(kSwitchOffDelay);
    if (auto* o = activeLaser.get()) o->setActive(false);
    activeLaser = Lasers[index];
    engine::Object* next = activeLaser.get();
    laserScript = next ? next->getComponentRef<LaserScript>() : engine::Ref<LaserScript>();
    if (auto* beam = laserScript.get()) beam->EnableLaser();
    if (next) next->setActive(true);
}

void SwitchLasersScript::ChangeCamera() {
    engine::Object* fixed = fixedCamera.get();
    engine::Object* fps = fpsCamera.get();
    // Read before either camera changes, since every line below depends on the old state. Without
    // a fixed camera it is false, and fpsCamera is switched off.
    bool toFps = fixed && fixed->activeOwn();
    if (fixed) fixed->setActive(!toFps);
    if (fps) fps->setActive(toFps);
    engine::Device::setCursorLock(toFps);
    engine::Device::setCursorVisible(!toFps);
}

// Binds the beams to the camera active now, so a call made before ChangeCamera keeps the old
// binding. With the fixed camera, each beam starts at its own laser object; otherwise it starts at
// the FirePoint under fpsCamera, and missing objects clear the references.
void SwitchLasersScript::RefreshLaser() {
    engine::Object* fixed = fixedCamera.get();
    bool useFixed = fixed && fixed->activeOwn();
    engine::Object* fps = fpsCamera.get();
    for (auto& laser : Lasers) {
        engine::Object* o = laser.get();
        auto* beam = o ? o->getComponent<LaserScript>() : nullptr;
        if (!beam) continue;
        if (useFixed) {
            beam->firePoint = o->ref();
            beam->endPoint = fixed->ref();
        } else {
            engine::Object* fire = fps ? fps->findDescendant("FirePoint") : nullptr;
            beam->firePoint = fire ? fire->ref() : engine::Ref<engine::Object>();
            beam->endPoint = fps ? fps->ref() : engine::Ref<engine::Object>();
        }
    }
}

} // namespace crater
