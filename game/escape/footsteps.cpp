#include "game/escape/footsteps.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/audio/sound_manager.h"

#include <utility>

namespace crater {

void Footsteps::onFrame() {
    const float dt = time().frameTime();
    const engine::Vec3 now = object().position();
    const std::optional<engine::Vec3> before = std::exchange(last_, now);
    // A paused game keeps the walk where it was.
    if (!before || dt <= 0.0f) return;
    if (!walking(*before, now, dt)) {
        walked_ = false; // the next walk starts on a step
        return;
    }
    if (walked_) {
        sinceStep_ += dt;
        if (sinceStep_ < stepInterval) return;
        sinceStep_ -= stepInterval;
    } else {
        walked_ = true;
        sinceStep_ = 0.0f;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
}

bool Footsteps::walking(engine::Vec3 from, engine::Vec3 to, float dt) const {
    engine::Vec3 move = to - from;
    move.y = 0.0f; // settling on the ground or a step is not walking
    const float speed = glm::length(move) / dt;
    return speed >= minSpeed && speed <= maxSpeed;
}

} // namespace crater
