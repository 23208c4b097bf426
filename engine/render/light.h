#pragma once

#include "engine/core/component.h"

#include <string>

namespace engine {

// A light of the scene. "Directional" (the default) shines along its object's forward and gives the
// scene its ambient; "Point" shines from its object's position in all directions and fades out at
// `range` units. The renderer takes the first directional light and the point lights nearest the
// camera.
class Light : public Component {
  public:
    std::string kind = "Directional";
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.18f, 0.2f, 0.28f, 1.0f};
    float range = 5.0f;

    bool isPoint() const { return kind == "Point"; }
};

} // namespace engine
