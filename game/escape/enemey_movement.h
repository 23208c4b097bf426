#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_area.h" // completes the agent's reference to its surface
#include "engine/physics/rigid_body.h"

#include <memory>
#include <vector>

namespace crater {

// The waypoint enemy: walks its waypoints while the player is out of sight, runs at the player once in
// sight, marks the player caught within 3 units, and plays its death once when the scene marks it dead.
class EnemeyMovement : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    static constexpr float kCaptureRange = 3.0f;
    static constexpr float kWaypointReach = 1.0f;
    static constexpr float kWalkSpeed = 2.0f;
    static constexpr float kRunSpeed = 3.0f;
    static constexpr float kTurnRate = 5.0f;

    float LookRadius = 10.0f;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::RigidBody> rb;
    ObjectRef target;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> audio;
    std::shared_ptr<engine::AudioClip> DeadSound;
    std::vector<ObjectRef> waypoints;
    int currentWaypoint = 0;
    bool takerest = false;
    inline static engine::Ref<EnemeyMovement> instance;
    ObjectRef Door;
    bool isalive = true;
    bool isDead = false;
    bool iswalking = false;
    bool isrunning = false;
    bool PlayerCapture = false;
    ObjectRef Camera;
    ObjectRef FreezeParticle;

    void Run();
    void FaceTarget();
    void FaceWayPoint();
    // Kept for the scenes that bind them; they have nothing to do.
    void PlayerCaputre() {}
    void OpeningDoor() {}

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void move(const engine::Object& player);
    void patrolStep(const engine::Object& point);
    void captureWithin(float distance);
    void die();
    void faceTowards(engine::Vec3 point);
    void walkTo(engine::Vec3 point);
    void trigger(const char* name);
    void setSpeed(float speed);
    // The waypoint walked to; null (with a warning) when the index is outside the list.
    engine::Object* targetWaypoint() const;
};

} // namespace crater
