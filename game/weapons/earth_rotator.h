#pragma once

#include "engine/core/component.h"

namespace crater {

// Turns a planet with the player's drags, but holds it still while a laser press is on target.
class EarthRotator : public engine::Component {
  public:
    float horizontalSpeed = 2.0f;
    float verticalSpeed = 2.0f;

  protected:
    void onFrame() override;

  private:
    static bool laserOnTarget();
};

} // namespace crater
