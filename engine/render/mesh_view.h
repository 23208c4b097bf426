#pragma once

#include "engine/core/component.h"
#include "engine/render/render_material.h"

#include <string>

namespace engine {

// Draws a mesh with a material at its object's transform while enabled. The mesh is a procedural
// description: "sphere:<detail 0..5>", "box", "quad", "disc", "ring", "cylinder", "cone", "ship", "rocket".
class MeshView : public Component {
  public:
    std::string mesh = "box";
    RenderMaterial material;
};

} // namespace engine
