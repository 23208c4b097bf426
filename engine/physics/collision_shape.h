#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_types.h"

class btCollisionShape;
class btStridingMeshInterface;

namespace engine {

// The library shape built from a ShapeDesc, with everything it points into.
class CollisionShape {
  public:
    // Returns null and sets error when the description cannot make a shape.
    // Dynamic bodies cannot use concave meshes: their mesh becomes its convex hull.
    static std::unique_ptr<CollisionShape> build(const ShapeDesc& desc, bool dynamic, std::string& error);
    ~CollisionShape();
    CollisionShape(const CollisionShape&) = delete;
    CollisionShape& operator=(const CollisionShape&) = delete;

    btCollisionShape* get() const { return root_; }
    // Smallest half size, for sweeping fast bodies.
    float minHalfSize() const { return minHalfSize_; }

  private:
    CollisionShape() = default;
    std::unique_ptr<btStridingMeshInterface> mesh_;
    std::vector<std::unique_ptr<btCollisionShape>> parts_; // the last one is the root
    btCollisionShape* root_ = nullptr;
    float minHalfSize_ = 0;
};

} // namespace engine
