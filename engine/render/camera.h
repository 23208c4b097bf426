#pragma once

#include "engine/core/component.h"
#include "engine/render/camera_math.h"

namespace engine {

class World;

// A perspective camera on a scene object. The primary camera is the first active one tagged
// "PrimaryCamera", else the first active camera.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    Vec4 clearColor{0.02f, 0.02f, 0.06f, 1.0f};
    int priority = 0; // the active camera with the highest priority draws
    // The field of view spans the narrower side of the screen: on a portrait screen it is horizontal,
    // so what fits a landscape screen's height fits a portrait screen's width.
    bool fitNarrowSide = false;

    CameraParams params() const;
    Ray screenPointToRay(Vec2 screenPoint) const;
    // x, y in pixels from the bottom-left; z the depth along the view (negative behind the camera).
    Vec3 worldToScreenPoint(Vec3 world) const;

    static Camera* primary(World& world);
    // The camera that draws: the active, enabled camera with the highest priority.
    static Camera* active(World& world);
};

} // namespace engine
