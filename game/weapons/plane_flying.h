#pragma once

#include "engine/core/component.h"

#include <vector>

namespace crater {

// An enemy plane flying an endless loop through its waypoints, a fixed distance per physics step.
class PlaneFlying : public engine::Component {
  public:
    static constexpr float kArrivalDistance = 0.5f;

    std::vector<engine::Ref<engine::Object>> TargetPos;
    float Speed = 2.0f;
    int CurrentTar = 0;

  protected:
    void onPhysicsStep() override;
};

} // namespace crater
