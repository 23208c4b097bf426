#include "engine/render/camera.h"

#include "engine/core/world.h"

namespace engine {

CameraParams Camera::params() const {
    CameraParams p;
    p.position = object().position();
    p.rotation = object().rotation();
    p.fovYDegrees = fieldOfView;
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    p.screenSize = object().world().screenSize();
    return p;
}

Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    return engine::screenPointToRay(params(), screenPoint);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return engine::worldToScreenPoint(params(), world);
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->object().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::active(World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

} // namespace engine
