/*
 * Moves a camera by a fading wobble and takes the offset off again. While a shake runs, a frame
 * swaps the offset in applied_ for a new one; settle() swaps it for zero at the end, on
 * deactivation and before a restart.
 */
#include "engine/render/camera_shake.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A smooth wobble per axis: sines at unrelated rates, so the path never repeats within a shake.
Vec3 wobble(float phase) {
    return Vec3(std::sin(phase * 1.00f) + 0.5f * std::sin(phase * 2.37f + 1.3f),
                std::sin(phase * 1.31f + 2.1f) + 0.5f * std::sin(phase * 2.91f + 0.4f),
                0.3f * std::sin(phase * 0.87f + 4.2f)) /
           1.5f;
}

} // namespace

void CameraShake::Shake() {
    Camera* camera = Camera::primary(object().world());
    if (!camera) return;
    // Must run before camera_ changes, since applied_ belongs to the old camera, and before
    // shaking_ is set, which it clears.
    settle();
    camera_ = camera->object().ref();
    elapsed_ = 0;
    shaking_ = true;
}

void CameraShake::onFirstFrame() {
    if (playOnStart) Shake();
}

void CameraShake::onFrame() {
    if (!shaking_) return;
    elapsed_ += time().frameTime();
    if (elapsed_ >= duration || !camera_) {
        settle();
        return;
    }
    float fade = 1.0f - elapsed_ / std::max(duration, 1e-3f);
    float phase = elapsed_ * frequency * 6.2831853f;
    applyOffset(wobble(phase) * amplitude * fade * fade);
}

void CameraShake::onDeactivate() {
    settle();
}

void CameraShake::applyOffset(Vec3 offset) {
    Object* camera = camera_.get();
    if (!camera) return;
    // A local x of 5 that holds an offset of 0.2 becomes 4.9 for a new offset of 0.1; movement by
    // others stays.
    camera->setLocalPosition(camera->localPosition() - applied_ + offset);
    applied_ = offset;
}

void CameraShake::settle() {
    applyOffset(Vec3(0.0f));
    applied_ = Vec3(0.0f);
    shaking_ = false;
}

} // namespace engine
