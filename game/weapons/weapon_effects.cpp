/*
 * Helpers shared by the weapons: they decide whether a press lands on a target, start and stop
 * sounds, and spawn and time particle effects. The press test runs from screen point to camera ray
 * to the hit object's tags, and fails at the first step that yields nothing. Only the log line's
 * buffer outlives a call.
 */
#include "game/weapons/weapon_effects.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "game/audio/sound_manager.h"

#include <array>
#include <string>
#include <string_view>

namespace crater {
namespace {

constexpr std::array<std::string_view, 4> kAcceptedTags{"earth", "shape", "Untagged", "earth1"};

} // namespace

bool isAcceptedTarget(const engine::Object& object) {
    for (auto tag : kAcceptedTags)
        if (object.hasTag(tag)) return true;
    return false;
}

bool checkAcceptedTouch(engine::World& world, engine::Vec3 screenPoint) {
    engine::Camera* camera = engine::Camera::primary(world);
    if (!camera) return false;
    // The point's z is dropped. Only the one hit the ray returns is tested, so an accepted object
    // behind a refused one does not count.
    auto hit = engine::raycastFromCamera(*camera, engine::Vec2(screenPoint));
    if (!hit) return false;
    engine::Object* object = hit->object.get();
    if (!object || !isAcceptedTarget(*object)) return false;
    // Said on every frame the laser touches: the line is put together in a buffer kept for the next.
    thread_local std::string line;
    line.assign("Hiting Object ").append(object->name());
    engine::Log::info(line);
    return true;
}

void playWeaponEffect(ClipOfCatalogue clip) {
    if (catalogueClip(clip)) playCatalogueEffect(clip);
}

void playWeaponLoop(ClipOfCatalogue clip) {
    auto c = catalogueClip(clip);
    if (!c) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect(c, true);
}

void stopWeaponEffect(ClipOfCatalogue clip) {
    if (auto* sound = SoundManager::Instance()) sound->StopEffect(catalogueClip(clip));
}

// The object's own effect wins even when its duration is 0, and only the first child is tried: an
// effect on a second child or a grandchild gives 0.
float effectDuration(const engine::Object& object) {
    if (auto* ps = object.getComponent<engine::ParticleEffect>()) return ps->duration;
    if (engine::Object* first = object.child(0))
        if (auto* ps = first->getComponent<engine::ParticleEffect>()) return ps->duration;
    return 0.0f;
}

engine::Object* spawnEffect(engine::World& world, const std::shared_ptr<engine::SpawnTemplate>& effect,
                            engine::Vec3 position, engine::Quat rotation) {
    if (!effect) return nullptr;
    return engine::instantiate(world, *effect, position, rotation);
}

} // namespace crater
