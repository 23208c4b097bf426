#pragma once

#include "engine/core/component.h"

#include <optional>
#include <string>

namespace engine {

class Camera;
struct RayHit;

// Walks its object over the ground from "Move X"/"Move Y" and looks around with the drag axes:
// yaw turns the object, pitch tilts the camera child. Walls (static or not) stop it through short ray
// casts ahead; with followGround it rests `height` above the ground found below, else it keeps its height.
class FirstPersonRig : public Component {
  public:
    float speed = 3.0f;           // units per second of game time
    float lookSensitivity = 2.0f; // degrees per unit of drag axis
    float radius = 0.3f;          // how close it comes to a wall
    float height = 1.6f;          // eye height above the ground
    float stepHeight = 0.3f;      // ledges lower than this do not block
    bool followGround = true;
    std::string cameraPath; // child path of the camera; empty: the first child with a Camera

    static constexpr float kMaxPitch = 80.0f;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    Camera* camera() const;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void look(float dx, float dy);
    void walk(float h, float v, float dt);
    Vec3 blocked(Vec3 from, Vec3 move) const;
    std::optional<RayHit> probe(Vec3 from, Vec3 dir, float distance) const;
    std::optional<RayHit> castPastSelf(Vec3 from, Vec3 dir, float distance) const;
    void restOnGround();

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

} // namespace engine
