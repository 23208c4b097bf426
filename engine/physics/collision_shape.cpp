#include "engine/physics/collision_shape.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

float maxAbs(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

float minAbs(glm::vec3 v) {
    return std::min({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

float minHalfOf(const std::vector<glm::vec3>& points) {
    glm::vec3 lo = points.front();
    glm::vec3 hi = points.front();
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return minAbs(hi - lo) * 0.5f;
}

std::vector<glm::vec3> scaled(const std::vector<glm::vec3>& points, glm::vec3 scale) {
    std::vector<glm::vec3> out;
    out.reserve(points.size());
    for (const glm::vec3& p : points)
        out.push_back(p * scale);
    return out;
}

bool validIndices(const ShapeDesc& desc) {
    if (desc.indices.empty() || desc.indices.size() % 3 != 0) return false;
    return std::all_of(desc.indices.begin(), desc.indices.end(),
                       [&](std::uint32_t i) { return i < desc.points.size(); });
}

std::unique_ptr<btCollisionShape> makeHull(const std::vector<glm::vec3>& points) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : points)
        hull->addPoint(toBt(p), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

} // namespace

CollisionShape::~CollisionShape() {
    // The root refers to the parts and the mesh: release it first.
    while (!parts_.empty())
        parts_.pop_back();
}

std::unique_ptr<CollisionShape> CollisionShape::build(const ShapeDesc& desc, bool dynamic,
                                                      std::string& error) {
    std::unique_ptr<CollisionShape> out(new CollisionShape());
    const glm::vec3 s = desc.scale;
    std::unique_ptr<btCollisionShape> shape;
    switch (desc.kind) {
    case ShapeKind::Sphere: {
        const float r = std::abs(desc.radius) * maxAbs(s);
        shape = std::make_unique<btSphereShape>(r);
        out->minHalfSize_ = r;
        break;
    }
    case ShapeKind::Box: {
        const glm::vec3 half = glm::abs(desc.halfExtents * s);
        shape = std::make_unique<btBoxShape>(toBt(half));
        out->minHalfSize_ = minAbs(half);
        break;
    }
    case ShapeKind::Capsule: {
        const float r = std::abs(desc.radius) * std::max(std::abs(s.x), std::abs(s.z));
        const float h = std::max(std::abs(desc.height * s.y) - 2 * r, 0.0f);
        shape = std::make_unique<btCapsuleShape>(r, h);
        out->minHalfSize_ = r;
        break;
    }
    case ShapeKind::ConvexHull:
    case ShapeKind::TriangleMesh: {
        if (desc.points.size() < 3) {
            error = "mesh shape needs at least 3 points";
            return nullptr;
        }
        const std::vector<glm::vec3> pts = scaled(desc.points, s);
        out->minHalfSize_ = minHalfOf(pts);
        if (desc.kind == ShapeKind::ConvexHull || dynamic) {
            shape = makeHull(pts);
            break;
        }
        if (!validIndices(desc)) {
            error = "triangle mesh needs three valid indices per triangle";
            return nullptr;
        }
        auto mesh = std::make_unique<btTriangleMesh>(true, false);
        for (std::size_t i = 0; i < desc.indices.size(); i += 3)
            mesh->addTriangle(toBt(pts[desc.indices[i]]), toBt(pts[desc.indices[i + 1]]),
                              toBt(pts[desc.indices[i + 2]]));
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        out->mesh_ = std::move(mesh);
        break;
    }
    }
    out->root_ = shape.get();
    out->parts_.push_back(std::move(shape));
    if (desc.center == glm::vec3(0)) return out;
    // An offset shape is a compound with one child.
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    btTransform local;
    local.setIdentity();
    local.setOrigin(toBt(desc.center * s));
    compound->addChildShape(local, out->root_);
    out->root_ = compound.get();
    out->parts_.push_back(std::move(compound));
    return out;
}

} // namespace engine
