/*
 * Drives an enemy's navigation agent and animator from its distance to the player. The frame step
 * settles life and death first, then hands the player to `move`, which picks patrol or run, sends
 * the agent to the player and tests for capture. Destination, speed and animation go through small
 * helpers that do nothing when their component is missing.
 */
#include "game/escape/enemey_movement.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace crater {

void EnemeyMovement::onFirstFrame() {
    // The first enemy to get here becomes the shared instance, and later ones leave it alone. The
    // references below replace whatever was loaded into them.
    if (!instance) instance = object().getComponentRef<EnemeyMovement>();
    takerest = false;
    agent = object().getComponentRef<engine::NavAgent>();
    anim = object().getComponentRef<engine::Animator>();
    audio = object().getComponentRef<engine::AudioSource>();
}

void EnemeyMovement::onFrame() {
    if (!isalive) {
        // `isalive` must be false as well as `isDead` true for the death to play; `die` clears
        // `isDead`, so later frames stop at the return.
        if (isDead) die();
        return;
    }
    if (auto* player = target.get()) move(*player);
}

void EnemeyMovement::move(const engine::Object& player) {
    float d = glm::distance(player.position(), object().position());
    if (waypoints.empty()) {
        engine::Log::info("WaYpoint Zero");
        return;
    }
    if (d > LookRadius && !PlayerCapture) {
        if (auto* point = targetWaypoint()) patrolStep(*point);
    }
    if (d <= LookRadius) {
        Run();
        walkTo(player.position());
        captureWithin(d);
    }
    // Every frame ends on the player: the patrol step leaves only its trigger, turn and advance.
    walkTo(player.position());
    trigger("Run");
    setSpeed(kRunSpeed);
    captureWithin(d);
}

void EnemeyMovement::patrolStep(const engine::Object& point) {
    setSpeed(kWalkSpeed);
    trigger("Walk");
    walkTo(point.position());
    FaceWayPoint();
    if (glm::distance(object().position(), point.position()) >= kWaypointReach) return;
    currentWaypoint += 1;
    // With 3 waypoints the index goes 0, 1, 2, and then 3 is turned back to 0 before it is used.
    if (currentWaypoint >= static_cast<int>(waypoints.size())) currentWaypoint = 0;
}

void EnemeyMovement::captureWithin(float distance) {
    if (distance > kCaptureRange || PlayerCapture) return;
    PlayerCapture = true;
    FaceTarget();
}

void EnemeyMovement::die() {
    trigger("Die");
    if (auto* source = audio.get(); source && DeadSound) source->playOnce(DeadSound);
    setSpeed(0.0f);
    isDead = false;
}

void EnemeyMovement::Run() {
    iswalking = false;
    isrunning = true;
    trigger("Run");
    setSpeed(kRunSpeed);
}

void EnemeyMovement::FaceTarget() {
    if (auto* player = target.get()) faceTowards(player->position());
}

void EnemeyMovement::FaceWayPoint() {
    if (waypoints.empty()) return;
    if (auto* point = targetWaypoint()) faceTowards(point->position());
}

void EnemeyMovement::faceTowards(engine::Vec3 point) {
    engine::Vec3 direction = point - object().position();
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    direction.y = 0.0f;
    // A point straight above or below leaves nothing once the height is dropped, and a zero vector
    // has no heading to turn to.
    if (glm::length(direction) < 1e-6f) return;
    engine::Quat look = engine::lookRotation(direction);
    // The turn covers frame time times 5 of what remains: a 0.02 s frame closes a tenth of it, and
    // a frame of 0.2 s or longer finishes it.
    object().setRotation(
        engine::slerp(object().rotation(), look, engine::clamp01(time().frameTime() * kTurnRate)));
}

engine::Object* EnemeyMovement::targetWaypoint() const {
    if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(waypoints.size())) {
        engine::Log::warning("Enemy '" + object().name() + "' has no waypoint " +
                             std::to_string(currentWaypoint) + " of " + std::to_string(waypoints.size()));
        return nullptr;
    }
    return waypoints[static_cast<std::size_t>(currentWaypoint)].get();
}

void EnemeyMovement::walkTo(engine::Vec3 point) {
    if (auto* a = agent.get()) a->setDestination(point);
}

void EnemeyMovement::trigger(const char* name) {
    if (auto* a = anim.get()) a->setTrigger(name);
}

void EnemeyMovement::setSpeed(float speed) {
    if (auto* a = agent.get()) a->setSpeed(speed);
}

} // namespace crater
