/*
 * Describes a collider's shape from its own points or, when a mesh is named and a source is set,
 * from what that shared source delivers.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {
namespace {
MeshCollider::MeshSource& source() {
    static MeshCollider::MeshSource s;
    return s;
}
} // namespace

void MeshCollider::setMeshSource(MeshSource s) {
    source() = std::move(s);
}

ShapeDesc MeshCollider::shape() const {
    ShapeDesc s;
    s.kind = convex ? ShapeKind::ConvexHull : ShapeKind::TriangleMesh;
    s.center = center;
    s.points = points;
    if (!mesh.empty() && source() && !source()(mesh, s.points, s.indices))
        Log::warning("Mesh collider on '" + object().name() + "': no mesh '" + mesh + "'");
    // A hull is described by its points alone.
    if (convex) s.indices.clear();
    return s;
}

} // namespace engine
