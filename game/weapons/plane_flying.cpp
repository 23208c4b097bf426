/*
 * Moves the object towards the current waypoint each physics step and, once within 0.5 of it,
 * switches to the next.
 */
#include "game/weapons/plane_flying.h"

#include "engine/core/object.h"

namespace crater {

void PlaneFlying::onPhysicsStep() {
    if (TargetPos.empty()) return;
    if (CurrentTar < 0 || CurrentTar >= static_cast<int>(TargetPos.size())) CurrentTar = 0;
    engine::Object* target = TargetPos[static_cast<std::size_t>(CurrentTar)].get();
    if (!target) return;
    engine::Vec3 next = engine::moveTowards(object().position(), target->position(), Speed);
    object().setPosition(next);
    if (glm::distance(next, target->position()) >= kArrivalDistance) return;
    // Wraps to the start: with three waypoints, 2 is followed by 0. The plane then takes the new
    // waypoint's rotation at once.
    CurrentTar = (CurrentTar + 1) % static_cast<int>(TargetPos.size());
    if (engine::Object* turnTo = TargetPos[static_cast<std::size_t>(CurrentTar)].get())
        object().setRotation(turnTo->rotation());
}

} // namespace crater
