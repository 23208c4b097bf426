#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxShape : public Collider {
  public:
    Vec3 size{1.0f};

  protected:
    ShapeDesc shape() const override {
        ShapeDesc s;
        s.kind = ShapeKind::Box;
        s.halfExtents = size * 0.5f;
        s.center = center;
        return s;
    }
};

} // namespace engine
