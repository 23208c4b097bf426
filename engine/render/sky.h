#pragma once

#include "engine/core/component.h"
#include "engine/render/render_material.h"

namespace engine {

class World;

// The sky: a texture drawn behind everything, turned about the vertical by its material's "_Rotation"
// (degrees).
class Sky : public Component {
  public:
    RenderMaterial material;
    static Sky* current(World& world);
};

} // namespace engine
