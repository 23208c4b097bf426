#pragma once

#include "engine/core/object.h"

#include <functional>

namespace crater {

// Tweens the fill of the object's image from its current amount to `to` over `duration` seconds of
// game time with the default easing, then runs `done`. With no object or image, `done` runs at once.
void fillImage(engine::Object* holder, float to, float duration, std::function<void()> done = {});

} // namespace crater
