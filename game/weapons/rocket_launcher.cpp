/*
 * Slows the game to half speed at the start and launches a rocket on Attack, which then ignores
 * further calls until RocketDisabled runs.
 */
#include "game/weapons/rocket_launcher.h"

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/weapons/weapon_effects.h"

namespace crater {

void RocketLauncher::onFirstFrame() {
    time().setTimeScale(kPlayTimeScale);
}

void RocketLauncher::Attack() {
    if (RocketEnabled) return;
    RocketEnabled = true;
    engine::Object* from = RocketPos.get();
    engine::Object* rocket = nullptr;
    if (RocketTemplate && from)
        rocket = engine::instantiate(world(), *RocketTemplate, from->position(), from->rotation());
    // The push follows this object's forward, while the spawn pose comes from RocketPos, so the
    // two may differ.
    if (auto* rb = rocket ? rocket->getComponent<engine::RigidBody>() : nullptr)
        rb->addVelocityChange(object().forward() * Speed);
    callLater(&RocketLauncher::RocketDisabled, kReloadSeconds);
    playWeaponEffect(&AudioClipsSource::RoccketLauncher);
}

void RocketLauncher::RocketDisabled() {
    RocketEnabled = false;
}

} // namespace crater
