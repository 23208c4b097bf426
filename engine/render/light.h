#pragma once

#include "engine/core/component.h"

namespace engine {

// The scene's directional light: it shines along its object's forward.
class Light : public Component {
  public:
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.18f, 0.2f, 0.28f, 1.0f};
};

} // namespace engine
