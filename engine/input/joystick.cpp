/*
 * Turns one pointer's press into a stick vector: a press that begins inside the circle claims the
 * stick, and moves or a release count only when they come from that same pointer.
 */
#include "engine/input/joystick.h"

#include <glm/geometric.hpp>

namespace engine {

void Joystick::setRegion(glm::vec2 centre, float radius) {
    centre_ = centre;
    radius_ = radius > 0.0f ? radius : 0.0f;
    // Dropping the press here keeps follow from dividing by a zero radius on the next move.
    if (radius_ == 0.0f) release();
}

bool Joystick::beginPress(Pointer pointer, glm::vec2 position) {
    if (held() || !contains(position)) return false;
    pointer_ = pointer;
    follow(position);
    return true;
}

void Joystick::movePress(Pointer pointer, glm::vec2 position) {
    if (pointer_ != pointer) return;
    follow(position);
}

void Joystick::endPress(Pointer pointer) {
    if (pointer_ == pointer) release();
}

void Joystick::release() {
    pointer_.reset();
    value_ = glm::vec2(0.0f);
}

bool Joystick::contains(glm::vec2 position) const {
    return radius_ > 0.0f && glm::length(position - centre_) <= radius_;
}

void Joystick::follow(glm::vec2 position) {
    const glm::vec2 offset = (position - centre_) / radius_;
    const float length = glm::length(offset);
    // With a radius of 50, a press 100 pixels to the right has length 2 and is scaled back to (1,
    // 0); one at 25 pixels stays (0.5, 0).
    value_ = length > 1.0f ? offset / length : offset;
}

} // namespace engine
