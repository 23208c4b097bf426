#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace crater {

// Spins its object by a fixed amount every frame, about the object's own axes.
class rotater : public engine::Component {
  public:
    engine::Vec3 Rotate{0.0f};

  protected:
    void onFrame() override { object().rotateSelf(Rotate); }
};

} // namespace crater
