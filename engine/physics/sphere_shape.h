/*
 * Supplies the sphere form of a collider by copying its radius and inherited centre into a
 * ShapeDesc on request.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereShape : public Collider {
  public:
    float radius = 0.5f;

  protected:
    ShapeDesc shape() const override {
        ShapeDesc s;
        s.kind = ShapeKind::Sphere;
        s.radius = radius;
        s.center = center;
        return s;
    }
};

} // namespace engine
