/*
 * Runs the chasing enemy as a small state machine: a live frame with waypoints and a player
 * measures the distance between enemy and player, and `decide` picks patrol, chase or catch, which
 * set state, animation and speed. Patrol feeds waypoints to the agent from the frame step, while a
 * chase gets its destination from the repeating `SetDestination`. Level ends run as timed
 * sequences that open the failed or complete panel through the UI manager. The flags
 * `UpdateCheck`, `soundCheck` and `ndCheck` keep the catch and the siren from repeating frame
 * after frame.
 */
#include "game/escape/enemy_script.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/escape/escape_calls.h"
#include "game/progression/ui_manager.h"
#include "game/shell/click_effect.h"

#include <array>
#include <string_view>

namespace crater {
namespace {

// The position in this list is the enum value: `readValue` casts the index, so a new state must
// take the same place in both.
constexpr std::array<std::string_view, 4> kStateNames{"Patrolling", "Chasing", "Catch", "Idle"};

void failLevel() {
    if (auto* ui = UIManager::Instance.get()) ui->OnLevelFailedPannelShow();
}

void completeLevel() {
    if (auto* ui = UIManager::Instance.get()) ui->OnLevelCompletePannelShow();
}

std::string stateList() {
    std::string list;
    for (auto name : kStateNames)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

} // namespace

bool readValue(const engine::Json& j, EnemyStates& out, engine::LoadContext& ctx) {
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        // The name "Chasing" and the number 1 both match at index 1; the number 4 matches nothing,
        // so an error is recorded and `out` keeps its value.
        bool byName = j.is_string() && j.get<std::string>() == kStateNames[i];
        bool byNumber = j.is_number_integer() && j.get<long long>() == static_cast<long long>(i);
        if (byName || byNumber) {
            out = static_cast<EnemyStates>(i);
            return true;
        }
    }
    ctx.error("expected one of " + stateList());
    return false;
}

std::string kindName(const EnemyStates*) {
    return "one of " + stateList();
}

void EnemyScript::onCreate() {
    if (!Instance) Instance = object().getComponentRef<EnemyScript>();
}

void EnemyScript::onFirstFrame() {
    // Replaces any list loaded from the scene; the route follows the order in which the world
    // returns the objects tagged "Way".
    waypoints.clear();
    for (engine::Object* way : world().findAllTagged("Way"))
        waypoints.push_back(way->ref());
    anim = object().getComponentRef<engine::Animator>();
    enemy = object().getComponentRef<engine::RigidBody>();
    agent = object().getComponentRef<engine::NavAgent>();
    callRepeating(&EnemyScript::SetDestination, 0.3f, decisionDelay);
    if (currentState != EnemyStates::Patrolling) return;
    if (auto* point = targetWaypoint()) walkTo(*point);
}

void EnemyScript::onFrame() {
    if (!EnemyAlive) return;
    engine::Log::info("Enemy aLIVE");
    // Without waypoints the frame ends here, before the distance is measured, so such an enemy
    // neither chases nor catches by range.
    if (waypoints.empty()) {
        engine::Log::info("Player Have no WayPoints");
        trigger("idle");
        currentState = EnemyStates::Idle;
        return;
    }
    auto* player = objectToChase.get();
    if (!player) return;
    decide(glm::distance(object().position(), player->position()));
    if (currentState == EnemyStates::Patrolling) stepWaypoint();
}

void EnemyScript::decide(float distance) {
    // At 25 units it patrols, at 10 it chases, at 3 or less it catches. Once `PlayerCaptured` is
    // set the first two tests fail at any distance, leaving the chase branch.
    if (distance > kChaseRange && !PlayerCaptured)
        patrol();
    else if (distance <= kCatchRange && !PlayerCaptured)
        catchPlayer();
    else
        chase();
}

void EnemyScript::patrol() {
    setSpeed(kWalkSpeed);
    trigger("walk");
    currentState = EnemyStates::Patrolling;
    rearmSiren();
}

void EnemyScript::rearmSiren() {
    // `chase` spends `soundCheck` and sets `ndCheck`; a patrol or a catch swaps them back, so the
    // siren does not restart on each chasing frame.
    if (!ndCheck) return;
    soundCheck = true;
    ndCheck = false;
}

void EnemyScript::catchPlayer() {
    if (UpdateCheck) return;
    rearmSiren();
    world().time().setTimeScale(0.5f);
    if (auto* hud = levelHud()) hud->setActive(false);
    PlayerCaptured = true;
    UpdateCheck = true;
    trigger("attack");
    engine::Log::info("Catched");
    currentState = EnemyStates::Catch;
    if (auto* camera = DeadCamera.get()) camera->setActive(true);
    startSequence(EndCamAnim());
}

void EnemyScript::chase() {
    // No destination is set here: `SetDestination` supplies it on its own timer, and only in this
    // state.
    currentState = EnemyStates::Chasing;
    trigger("run");
    setSpeed(kRunSpeed);
    if (!soundCheck) return;
    soundCheck = false;
    ndCheck = true;
    playCatalogueEffect(&AudioClipsSource::SirenHead);
}

void EnemyScript::stepWaypoint() {
    auto* point = targetWaypoint();
    if (!point) return;
    if (glm::distance(object().position(), point->position()) <= kWaypointReach) {
        engine::Log::info("current WayPoint up");
        currentWaypoint += 1;
        if (currentWaypoint == static_cast<int>(waypoints.size())) currentWaypoint = 0;
        // Fetched again because the index has moved, so the agent heads for the new waypoint in
        // this same frame.
        point = targetWaypoint();
        if (!point) return;
    }
    walkTo(*point);
}

engine::Object* EnemyScript::targetWaypoint() const {
    if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(waypoints.size())) {
        engine::Log::warning("Enemy '" + object().name() + "' has no waypoint " +
                             std::to_string(currentWaypoint) + " of " + std::to_string(waypoints.size()));
        return nullptr;
    }
    return waypoints[static_cast<std::size_t>(currentWaypoint)].get();
}

void EnemyScript::walkTo(const engine::Object& point) {
    if (auto* a = agent.get()) a->setDestination(point.position());
}

void EnemyScript::trigger(const char* name) {
    if (auto* a = anim.get()) a->setTrigger(name);
}

void EnemyScript::setSpeed(float speed) {
    if (auto* a = agent.get()) a->setSpeed(speed);
}

void EnemyScript::SetDestination() {
    if (currentState != EnemyStates::Chasing) return;
    auto* player = objectToChase.get();
    if (auto* a = agent.get(); a && player) a->setDestination(player->position());
}

void EnemyScript::DeadPlayer() {
    trigger("dead");
    // Stops the frame step, which would otherwise set a walking or running speed again. The
    // repeating `SetDestination` can still hand out a destination, and the zero speed keeps the
    // enemy from following it.
    EnemyAlive = false;
    setSpeed(0.0f);
    playCatalogueEffect(&AudioClipsSource::PlayerDead);
}

void EnemyScript::DeactivateAll() {
    EnemyAlive = false;
    setSpeed(0.0f);
    startSequence(WaitToEnd());
}

void EnemyScript::ClownDie() {
    startSequence(clowndie());
}

void EnemyScript::Attack() {
    trigger("attack");
}

void EnemyScript::onContactBegin(const engine::Collision& collision) {
    auto* other = collision.other.get();
    if (!other || !other->hasTag("Player")) return;
    engine::Log::info("pakra gaya");
    // The children switched belong to the chased object, which is looked up separately from the
    // object that made the contact.
    if (auto* player = objectToChase.get()) {
        if (auto* first = player->child(0)) first->setActive(false);
        if (auto* second = player->child(1)) second->setActive(true);
    }
    startSequence(Dead());
}

engine::Sequence EnemyScript::EndCamAnim() {
    // Waits in real seconds, so the half time scale set by `catchPlayer` does not stretch it.
    co_await engine::WaitRealSeconds{4.2f};
    failLevel();
}

engine::Sequence EnemyScript::WaitToEnd() {
    co_await engine::WaitRealSeconds{1.5f};
    completeLevel();
}

engine::Sequence EnemyScript::clowndie() {
    co_await engine::WaitSeconds{2.0f};
    completeLevel();
}

engine::Sequence EnemyScript::Dead() {
    co_await engine::WaitSeconds{2.0f};
    failLevel();
}

} // namespace crater
