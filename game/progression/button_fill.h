#pragma once

#include "engine/core/object.h"

#include <functional>

namespace crater {

// Fills the image of a result button from its current amount to 1 over `duration` seconds of game
// time with the default easing, then runs `then`. With no button or image, `then` runs at once.
void fillButton(engine::Object* button, float duration, std::function<void()> then);

} // namespace crater
