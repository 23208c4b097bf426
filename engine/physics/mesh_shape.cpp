#include "engine/physics/mesh_shape.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {
namespace {
MeshShape::MeshSource& source() {
    static MeshShape::MeshSource s;
    return s;
}
} // namespace

void MeshShape::setMeshSource(MeshSource s) {
    source() = std::move(s);
}

ShapeDesc MeshShape::shape() const {
    ShapeDesc s;
    s.kind = convex ? ShapeKind::ConvexHull : ShapeKind::TriangleMesh;
    s.center = center;
    s.points = points;
    if (!mesh.empty() && source() && !source()(mesh, s.points, s.indices))
        Log::warning("Mesh collider on '" + object().name() + "': no mesh '" + mesh + "'");
    if (convex) s.indices.clear();
    return s;
}

} // namespace engine
