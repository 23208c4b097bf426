#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"

#include <functional>
#include <vector>

namespace engine {
class World;
}

namespace crater {

// One uniform scale tween of a chain.
struct ScaleStep {
    engine::Ref<engine::Object> target;
    float to = 1.0f;
    float duration = 0.25f;
};

// Runs the scale tweens one after another (each starts when the previous one ends), then `done`.
// A step whose target is gone is skipped.
void chainScales(engine::World& world, std::vector<ScaleStep> steps, engine::Ease ease, bool unscaled,
                 std::function<void()> done = {});

} // namespace crater
