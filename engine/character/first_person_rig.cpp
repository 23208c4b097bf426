#include "engine/character/first_person_rig.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far below its feet the rig still finds ground to settle on; further down it keeps its height.
constexpr float kMaxDrop = 1.0f;
// Ray casts that start on the rig's own colliders step past them this far.
constexpr float kSkin = 0.01f;
constexpr int kMaxSelfHits = 4;

float signedDegrees(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

bool within(const Object* o, const Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

Camera* FirstPersonRig::camera() const {
    if (!cameraPath.empty()) {
        Object* found = object().findPath(cameraPath);
        return found ? found->getComponent<Camera>() : nullptr;
    }
    for (const auto& child : object().children())
        if (auto* c = child->findComponentBelow<Camera>(true)) return c;
    return nullptr;
}

void FirstPersonRig::onFirstFrame() {
    Camera* cam = camera();
    if (!cam) {
        Log::warning("First-person rig '" + object().name() + "' has no camera to pitch");
        return;
    }
    pitch_ = std::clamp(signedDegrees(cam->object().localEulerAngles().x), -kMaxPitch, kMaxPitch);
}

void FirstPersonRig::onFrame() {
    const InputState& in = inputOf(world());
    // A paused game does not turn its view either.
    if (time().timeScale() > 0.0f) look(in.getAxis("Mouse X"), in.getAxis("Mouse Y"));
    walk(in.getAxis("Move X"), in.getAxis("Move Y"), time().frameTime());
}

void FirstPersonRig::look(float dx, float dy) {
    // The heading is read back each frame so that turning the object from outside sticks.
    Vec3 f = object().forward();
    if (std::abs(f.x) + std::abs(f.z) > 1e-4f) yaw_ = glm::degrees(std::atan2(-f.x, -f.z));
    // Dragging right turns right (clockwise seen from above); dragging up looks up.
    yaw_ = signedDegrees(yaw_ - dx * lookSensitivity);
    pitch_ = std::clamp(pitch_ + dy * lookSensitivity, -kMaxPitch, kMaxPitch);
    object().setRotation(angleAxis(yaw_, kUp));
    if (Camera* cam = camera()) cam->object().setLocalRotation(angleAxis(pitch_, kRight));
}

void FirstPersonRig::walk(float h, float v, float dt) {
    Quat heading = angleAxis(yaw_, kUp);
    Vec3 wish = heading * kRight * h + heading * kForward * v;
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
    Vec3 move = wish * speed * dt;
    Vec3 from = object().position();
    if (glm::length(move) > 0.0f) object().setPosition(from + blocked(from, move));
    if (followGround) restOnGround();
}

Vec3 FirstPersonRig::blocked(Vec3 from, Vec3 move) const {
    float length = glm::length(move);
    Vec3 dir = move / length;
    auto hit = probe(from, dir, length + radius);
    if (!hit) return move;
    Vec3 travel = dir * std::max(0.0f, hit->distance - radius);
    // Slide along the wall with what is left of the step.
    Vec3 normal = flat(hit->normal);
    if (glm::length(normal) < 1e-4f) return travel;
    normal = glm::normalize(normal);
    Vec3 rest = move - travel;
    Vec3 slide = rest - normal * glm::dot(rest, normal);
    float slideLength = glm::length(slide);
    if (slideLength < 1e-5f) return travel;
    Vec3 slideDir = slide / slideLength;
    if (auto second = probe(from + travel, slideDir, slideLength + radius))
        slide = slideDir * std::max(0.0f, second->distance - radius);
    return travel + slide;
}

// Rays at the eyes, the waist and just above a step: the nearest hit stops the rig.
std::optional<RayHit> FirstPersonRig::probe(Vec3 from, Vec3 dir, float distance) const {
    const float drops[] = {0.0f, height * 0.5f, height - stepHeight};
    std::optional<RayHit> nearest;
    for (float drop : drops) {
        auto hit = castPastSelf(from - kUp * drop, dir, distance);
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    return nearest;
}

std::optional<RayHit> FirstPersonRig::castPastSelf(Vec3 from, Vec3 dir, float distance) const {
    PhysicsSystem& physics = physicsOf(world());
    float travelled = 0.0f;
    for (int i = 0; i < kMaxSelfHits && travelled < distance; ++i) {
        auto hit = physics.raycast(from, dir, distance - travelled);
        if (!hit) return std::nullopt;
        if (!within(hit->object.get(), object())) {
            hit->distance += travelled;
            return hit;
        }
        travelled += hit->distance + kSkin;
        from = hit->point + dir * kSkin;
    }
    return std::nullopt;
}

void FirstPersonRig::restOnGround() {
    Vec3 eye = object().position();
    auto ground = castPastSelf(eye, -kUp, height + kMaxDrop);
    // Anything higher than a step under the eyes is a wall, not ground to climb.
    if (!ground || ground->distance < height - stepHeight) return;
    object().setPosition({eye.x, ground->point.y + height, eye.z});
}

} // namespace engine
