#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace crater {

// One uniform scale tween of a chain; with no easing of its own it takes the chain's.
struct ScaleStep {
    ScaleStep(engine::Ref<engine::Object> target, float to, float duration,
              std::optional<engine::Ease> ease = std::nullopt)
        : target(std::move(target)), to(to), duration(duration), ease(ease) {}

    engine::Ref<engine::Object> target;
    float to;
    float duration;
    std::optional<engine::Ease> ease;
};

// Runs the scale tweens one after another (each starts when the previous one ends), then `done`.
// A step whose target is gone is skipped. `carryOn`, when given, is asked before each step and
// before `done`: once it answers false the chain stops for good.
void chainScales(engine::World& world, std::vector<ScaleStep> steps, engine::Ease ease, bool unscaled,
                 std::function<void()> done = {}, std::function<bool()> carryOn = {});

} // namespace crater
