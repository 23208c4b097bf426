/*
 * Drives a bomb from its first frame to its removal. The first frame picks a random deviation and
 * shows the muzzle effect, physics steps move the body, and contact with an earth1 object starts
 * the damage, crater, impact and shrinking. Zero speed and a kinematic body then keep the bomb
 * still while removal runs.
 */
#include "game/weapons/projectile_move_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/mesh_view.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tween_system.h"
#include "game/planet/planet_destroyer.h"
#include "game/weapons/weapon_effects.h"

#include <random>

namespace crater {
namespace {

// Bombs of one run deviate the same way every run.
std::minstd_rand& deviationRandom() {
    // All bombs draw from this one generator, so a bomb's deviation depends on the draws made
    // before it.
    static std::minstd_rand rng{2024u};
    return rng;
}

} // namespace

void ProjectileMoveScript::onFirstFrame() {
    rb = object().getComponentRef<engine::RigidBody>();
    if (accuracy != 100.0f) chooseDeviation();
    showMuzzle();
}

void ProjectileMoveScript::chooseDeviation() {
    // Accuracy is a percentage: 90 gives a spread of 0.1, so the offset reaches up to 0.1 sideways
    // and 0.1 up or down.
    float spread = 1.0f - accuracy / 100.0f;
    std::uniform_real_distribution<float> d(-spread, spread);
    offset = object().right() * d(deviationRandom()) + object().up() * d(deviationRandom());
    if (speedRandomness != 0.0f) {
        std::uniform_real_distribution<float> s(-speedRandomness, speedRandomness);
        speed += s(deviationRandom());
    }
}

void ProjectileMoveScript::showMuzzle() {
    engine::Object* muzzle =
        spawnEffect(world(), muzzleTemplate, object().position(), engine::lookRotation(object().forward()));
    if (muzzle) muzzle->destroy(effectDuration(*muzzle));
}

void ProjectileMoveScript::onPhysicsStep() {
    engine::RigidBody* body = rb.get();
    if (speed == 0.0f || !body) return;
    // offset is scaled by speed along with forward, so the deviation is an angle that stays the
    // same at any speed.
    engine::Vec3 step = (object().forward() + offset) * speed * time().physicsStep();
    body->movePosition(object().position() + step);
}

void ProjectileMoveScript::onContactBegin(const engine::Collision& collision) {
    engine::Object* other = collision.other.get();
    if (!other || other->hasTag("Bullet")) return;
    collided = true;
    if (!other->hasTag("earth1")) return;
    auto* source = object().getComponent<engine::AudioSource>();
    if (shotSFX && hitSFX && source) source->playOnce(hitSFX);
    if (auto* planet = PlanetDestroyer::Instance.get()) planet->PlanetDmager(kCraterDamage);
    releaseTrails();
    revealCrater(*other);
    playWeaponEffect(&AudioClipsSource::HIt);
    speed = 0.0f;
    if (auto* body = rb.get()) body->setKinematic(true);
    showImpact(collision);
    startSequence(removal());
}

void ProjectileMoveScript::releaseTrails() {
    for (auto& ref : trails) {
        engine::Object* trail = ref.get();
        if (!trail) continue;
        // Detached so that removal does not shrink the trail with the bomb's other children; its
        // particles get their duration plus longest lifetime to fade.
        trail->setParent(nullptr, true);
        float linger = 0.0f;
        if (auto* ps = trail->getComponent<engine::ParticleEffect>()) {
            ps->stop();
            linger = ps->duration + ps->maxLifetime();
        }
        trail->destroy(linger);
    }
}

void ProjectileMoveScript::revealCrater(engine::Object& crater) {
    auto* renderer = crater.getComponent<engine::MeshView>();
    // An enabled renderer means the crater is already showing, so a second hit does not grow it
    // again.
    if (!renderer || renderer->enabled()) return;
    renderer->setEnabled(true);
    engine::TweenSystem& tweens = engine::tweensOf(world());
    engine::Ref<engine::Object> target = crater.ref();
    // Shrinks to zero first, then grows to full scale. The callback holds a Ref and checks it,
    // since the crater may be gone by then.
    tweens.scale(crater, 0.0f, 0.01f).onComplete([target] {
        if (auto* c = target.get()) engine::tweensOf(c->world()).scale(*c, kCraterScale, kCraterGrowSeconds);
    });
}

void ProjectileMoveScript::showImpact(const engine::Collision& collision) {
    engine::Vec3 point = object().position();
    engine::Vec3 normal = engine::kUp;
    if (!collision.contacts.empty()) {
        point = collision.contacts.front().point;
        normal = collision.contacts.front().normal;
    }
    engine::Object* impact =
        spawnEffect(world(), hitTemplate, point, engine::fromToRotation(engine::kUp, normal));
    if (impact) impact->destroy(effectDuration(*impact));
}

engine::Sequence ProjectileMoveScript::removal() {
    engine::TweenSystem& tweens = engine::tweensOf(world());
    for (auto& child : object().children())
        if (child->activeOwn()) tweens.scale(*child, 0.0f, kRemovalSeconds);
    // The wait equals the tween time, so the bomb goes just as its children reach zero.
    co_await engine::WaitSeconds{kRemovalSeconds};
    object().destroy();
}

} // namespace crater
