#pragma once

#include "engine/core/component.h"

namespace crater {

// Slowly turns the scene's sky with game time, so a paused game stops it.
class SkyRotation : public engine::Component {
  public:
    float rotationSpeed = 0.5f;

  protected:
    void onFrame() override;
};

} // namespace crater
