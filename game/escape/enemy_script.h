#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/data/load_context.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_area.h" // completes the agent's reference to its surface
#include "engine/physics/rigid_body.h"

#include <cstdint>
#include <string>
#include <vector>

namespace crater {

enum class EnemyStates : std::int32_t { Patrolling = 0, Chasing = 1, Catch = 2, Idle = 3 };

// Scene data names a state by its name or its number.
bool readValue(const engine::Json& j, EnemyStates& out, engine::LoadContext& ctx);
// How the component reference describes a state.
std::string kindName(const EnemyStates*);

// The chasing enemy of the escape levels: walks the "Way" waypoints, chases the player within 20
// units, catches within 3 (slow motion, the catch camera, then the failed panel) and fails the level
// on a body contact. It moves only through its navigation agent and poses only through triggers.
class EnemyScript : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    static constexpr float kChaseRange = 20.0f;
    static constexpr float kCatchRange = 3.0f;
    static constexpr float kWaypointReach = 0.6f;
    static constexpr float kWalkSpeed = 3.1f;
    static constexpr float kRunSpeed = 4.2f;

    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::RigidBody> enemy;
    float decisionDelay = 1.0f;
    ObjectRef objectToChase;
    std::vector<ObjectRef> waypoints;
    bool PlayerCaptured = false;
    bool EnemyAlive = true;
    int currentWaypoint = 0;
    engine::Ref<engine::Animator> anim;
    ObjectRef DeadCamera;
    ObjectRef Blood;
    bool soundCheck = true;
    inline static engine::Ref<EnemyScript> Instance;
    bool ndCheck = true;
    bool UpdateCheck = false;
    EnemyStates currentState = EnemyStates::Patrolling;

    void SetDestination();
    void DeadPlayer();
    void DeactivateAll();
    void ClownDie();
    void Attack();
    // Kept for the animation events that name them; they have nothing to do.
    void FadeIIn() {}
    void FadeOOut() {}

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onContactBegin(const engine::Collision& collision) override;

  private:
    void decide(float distance);
    void patrol();
    void catchPlayer();
    void chase();
    void rearmSiren();
    void stepWaypoint();
    // The waypoint walked to; null (with a warning) when the index is outside the list.
    engine::Object* targetWaypoint() const;
    void walkTo(const engine::Object& point);
    void trigger(const char* name);
    void setSpeed(float speed);
    engine::Sequence EndCamAnim();
    engine::Sequence WaitToEnd();
    engine::Sequence clowndie();
    engine::Sequence Dead();
};

} // namespace crater
