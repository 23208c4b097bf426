/*
 * Describes a convex hull or triangle mesh from the component's points or from a named mesh, which
 * a replaceable source turns into points and indices.
 */
#include "engine/physics/mesh_shape.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/mesh_description.h"

namespace engine {
namespace {

bool proceduralMesh(const std::string& mesh, std::vector<Vec3>& points, std::vector<std::uint32_t>& indices) {
    std::string error;
    auto data = meshFromDescription(mesh, error);
    // On failure neither output is touched, so shape() keeps the points given in data.
    if (!data) return false;
    points = std::move(data->positions);
    indices = std::move(data->indices);
    return true;
}

MeshShape::MeshSource& source() {
    static MeshShape::MeshSource s = proceduralMesh;
    return s;
}

} // namespace

void MeshShape::setMeshSource(MeshSource s) {
    // The source is never left empty, so shape() can call it without a check.
    source() = s ? std::move(s) : proceduralMesh;
}

ShapeDesc MeshShape::shape() const {
    ShapeDesc s;
    s.kind = convex ? ShapeKind::ConvexHull : ShapeKind::TriangleMesh;
    s.center = center;
    s.points = points;
    if (!mesh.empty() && !source()(mesh, s.points, s.indices))
        Log::warning("Mesh collider on '" + object().name() + "': no mesh '" + mesh + "'");
    if (convex) s.indices.clear();
    return s;
}

} // namespace engine
