#pragma once

#include "engine/physics/collider.h"

namespace engine {

// Upright along the object's y axis; height includes both caps.
class CapsuleShape : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;

  protected:
    ShapeDesc shape() const override {
        ShapeDesc s;
        s.kind = ShapeKind::Capsule;
        s.radius = radius;
        s.height = height;
        s.center = center;
        return s;
    }
};

} // namespace engine
