/*
 * Turns a mouse press or a new first touch into a throw: the point must pass CheckTouch, then
 * throwAt spawns the selected template on the camera ray and pushes it forward. The status field
 * keeps the result of the latest check.
 */
#include "game/weapons/instantiator.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigid_body.h"
#include "game/weapons/weapon_effects.h"

namespace crater {

bool Instantiator::CheckTouch(engine::Vec3 pos) {
    return checkAcceptedTouch(world(), pos);
}

void Instantiator::SelectBomb(int currentSelected) {
    // An index from the scene that names no bomb would make every later throw read past the list.
    if (currentSelected < 0 || currentSelected >= static_cast<int>(bombTemplates.size())) {
        engine::Log::warning("No bomb " + std::to_string(currentSelected) + " to select");
        return;
    }
    currentBomb = currentSelected;
}

void Instantiator::onFrame() {
    engine::InputState& input = engine::inputOf(world());
    if (input.buttonPressed(0)) {
        engine::Vec2 p = input.mousePosition();
        status = CheckTouch(engine::Vec3(p, 0.0f));
        if (status) throwAt(p);
    }
    if (!input.touches().empty()) {
        engine::Touch touch = input.touches()[0];
        // Only the frame in which a touch begins may throw; a finger held or dragged would
        // otherwise throw a bomb every frame.
        if (touch.phase != engine::TouchPhase::Began) return;
        status = CheckTouch(engine::Vec3(touch.position, 0.0f));
        if (status) throwAt(touch.position);
    }
}

void Instantiator::throwAt(engine::Vec2 screenPoint) {
    engine::Camera* camera = cam.get();
    // currentBomb is public and can be set without SelectBomb's range check, so it is checked
    // again here.
    if (!camera || currentBomb < 0 || currentBomb >= static_cast<int>(bombTemplates.size())) return;
    const auto& bomb = bombTemplates[static_cast<std::size_t>(currentBomb)];
    if (!bomb) return;
    engine::Ray ray = camera->screenPointToRay(screenPoint);
    // The spawn rotation faces this way, which makes the clone's forward the throw direction.
    engine::Vec3 direction = ray.pointAt(1.0f) - ray.pointAt(0.0f);
    engine::Object* clone =
        engine::instantiate(world(), *bomb, ray.pointAt(kSpawnDistance), engine::lookRotation(direction));
    if (!clone) return;
    if (auto* rb = clone->getComponent<engine::RigidBody>()) rb->setVelocity(clone->forward() * kThrowSpeed);
    clone->destroy(kBombLifetime);
    playWeaponEffect(&AudioClipsSource::Shoot);
}

} // namespace crater
