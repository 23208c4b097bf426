/*
 * Gathers an object's transform, the lens settings and the screen size into CameraParams for both
 * screen conversions, and selects cameras from a world. The parameters are rebuilt on each call,
 * so changes take effect at once.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"

#include <cmath>

namespace engine {

CameraParams Camera::params() const {
    CameraParams p;
    p.position = object().position();
    p.rotation = object().rotation();
    p.fovYDegrees = fieldOfView;
    p.nearClip = nearPlane;
    p.farClip = farPlane;
    p.screenSize = object().world().screenSize();
    // The test for a positive width also guards the division below.
    if (fitNarrowSide && p.screenSize.x > 0.0f && p.screenSize.x < p.screenSize.y) {
        float halfWidth = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Makes fieldOfView span the width: 60 degrees on a 1000 by 2000 screen gives tan 30 =
        // 0.577, doubled to 1.155, so about 98 degrees vertically.
        p.fovYDegrees = glm::degrees(2.0f * std::atan(halfWidth * p.screenSize.y / p.screenSize.x));
    }
    return p;
}

Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    return engine::screenPointToRay(params(), screenPoint);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return engine::worldToScreenPoint(params(), world);
}

// An enabled camera with the tag wins wherever it stands in the list; otherwise the first enabled
// one is used, or null.
Camera* Camera::primary(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.findComponents<Camera>()) {
        if (!c->enabled()) continue;
        if (c->object().hasTag("PrimaryCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// The strict comparison lets the earlier camera keep a tie in priority; null when none is enabled.
Camera* Camera::active(World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.findComponents<Camera>())
        if (c->enabled() && (!best || c->priority > best->priority)) best = c;
    return best;
}

} // namespace engine
