#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <optional>

namespace crater {

// What the in-level interface reads from the level set-up: the HUD root and the selected level's
// time. The set-up component derives from it, so the interface needs no link to the planet game.
class LevelStage : public engine::Component {
  public:
    inline static engine::Ref<LevelStage> Current;

    virtual engine::Object* hudRoot() const = 0;
    // The selected level's start time in seconds; empty when the selection names no level.
    virtual std::optional<float> levelTime() const = 0;
};

} // namespace crater
