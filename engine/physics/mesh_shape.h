#pragma once

#include "engine/physics/collider.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A convex hull or a triangle mesh of a procedural mesh ("sphere:3", "box"..., as meshFromDescription
// reads them), or of points given in data.
class MeshShape : public Collider {
  public:
    using MeshSource = std::function<bool(const std::string& mesh, std::vector<Vec3>& points,
                                          std::vector<std::uint32_t>& indices)>;

    std::string mesh;
    bool convex = true;
    std::vector<Vec3> points;

    // Replaces where named meshes come from (a test's own floor); an empty source restores the
    // procedural meshes.
    static void setMeshSource(MeshSource source);

  protected:
    ShapeDesc shape() const override;
};

} // namespace engine
