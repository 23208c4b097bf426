/*
 * Reacts to what a rocket strikes: a plane is reported to the level as a kill and destroyed, and
 * anything else only gets the ordinary hit effect. Both paths go through blast, which places the
 * effect, shrinks the rocket and plays the sound.
 */
#include "game/weapons/rocket_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/planet/game_play_handler.h"
#include "game/weapons/weapon_effects.h"

namespace crater {

void RocketSystem::onContactBegin(const engine::Collision& collision) {
    engine::Object* other = collision.other.get();
    if (!other) return;
    if (!other->hasTag("Plane")) {
        blast(HitParticles, collision);
        return;
    }
    if (auto* level = GamePlayHandler::SharedInstance.get()) level->OnSingleEnemyDead();
    engine::Log::info("Plane");
    blast(PlaneParticle, collision);
    other->destroy();
}

void RocketSystem::blast(const std::shared_ptr<engine::SpawnTemplate>& effect,
                         const engine::Collision& collision) {
    if (effect) {
        // Used when the collision brings no contact points: the rocket's own position, with the
        // effect upright.
        engine::Vec3 point = object().position();
        engine::Vec3 normal = engine::kUp;
        if (!collision.contacts.empty()) {
            point = collision.contacts.front().point;
            normal = collision.contacts.front().normal;
        }
        engine::Object* shown =
            spawnEffect(world(), effect, point, engine::fromToRotation(engine::kUp, normal));
        // The rocket shrinks within 0.1 seconds but exists for 4; the effect lasts 5, a second
        // longer.
        engine::tweensOf(world()).scale(object(), 0.0f, kShrinkSeconds);
        if (engine::Object* first = object().child(0)) first->setActive(false);
        if (shown) shown->destroy(kEffectLifetime);
        object().destroy(kRocketLifetime);
    }
    playWeaponEffect(&AudioClipsSource::Blast);
}

} // namespace crater
