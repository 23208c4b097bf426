#pragma once

#include "engine/core/component.h"

namespace crater {

// The grab button's second step: raises the `GrabEvents` of the object the crosshair's grab acts on
// (its `GrabObject`). An aimed object without them, or no object, does nothing.
class AimedGrab : public engine::Component {
  public:
    void GrabAimedItem();
};

} // namespace crater
