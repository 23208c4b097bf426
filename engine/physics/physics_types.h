#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// 0 means none; ids are never reused within a world.
using BodyId = std::uint32_t;

enum class ShapeKind { Sphere, Box, Capsule, ConvexHull, TriangleMesh };

// Sizes are in the body's local space before scale; center offsets the shape from the body's origin.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    float radius = 0.5f;
    glm::vec3 halfExtents{0.5f};
    float height = 2; // capsule total height along y, caps included
    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> indices; // triangle mesh only, three per triangle
    glm::vec3 center{0};
    glm::vec3 scale{1};
};

struct BodyDesc {
    ShapeDesc shape;
    bool isTrigger = false;
    bool hasRigidBody = false; // false: a static collider
    bool isKinematic = false;
    float mass = 1;
    bool gravityOn = true;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    int layer = 0; // 0..31
    std::uint64_t userData = 0;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

struct ContactPoint {
    glm::vec3 point;
    glm::vec3 normal; // from the other body towards this one
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    BodyId self = 0;
    BodyId other = 0;
    std::vector<ContactPoint> points; // empty for triggers and exits
};

struct BodyHit {
    BodyId body = 0;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    std::uint64_t userData = 0;
};

} // namespace engine
