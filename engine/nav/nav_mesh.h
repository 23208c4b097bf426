#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentHeight = 1.8f;
    float agentRadius = 0.35f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 40; // degrees
};

// A walkable surface baked from triangles, and the queries on it.
class NavMesh {
  public:
    // Returns null and sets error when nothing walkable can be built.
    static std::shared_ptr<NavMesh> build(std::span<const glm::vec3> vertices,
                                          std::span<const std::uint32_t> indices,
                                          const NavBuildSettings& settings, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point on the mesh within searchRadius of p.
    std::optional<glm::vec3> closestPoint(glm::vec3 p, float searchRadius) const;
    // Corners of the shortest path from a to b, both ends included. False when either end is off the mesh
    // or b cannot be reached from a.
    bool findPath(glm::vec3 a, glm::vec3 b, std::vector<glm::vec3>& corners) const;
    const NavBuildSettings& settings() const;

    // The library objects, for the crowd and for measuring against the library itself.
    dtNavMesh* detourMesh() const;
    dtNavMeshQuery* detourQuery() const;

  private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
