#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <optional>

namespace crater {

// What the shell and the games' components need of the level set-up: the HUD root, the selected
// level's time and the objective step. The set-up component derives from it and registers itself as
// `Current`, so the in-level interface and the escape game need no link to the planet game.
class LevelStage : public engine::Component {
  public:
    inline static engine::Ref<LevelStage> Current;

    virtual engine::Object* hudRoot() const = 0;
    // The selected level's start time in seconds; empty when the selection names no level.
    virtual std::optional<float> levelTime() const = 0;
    // The level's objective step; the crosshair interaction calls it when a lever is pulled.
    virtual void AddObjective() = 0;
};

} // namespace crater
