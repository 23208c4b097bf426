#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangle lists. normals and uvs have one entry per position; colors is empty or one per position.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Appends other, transformed by model (normals by its inverse transpose).
    void append(const MeshData& other, const glm::mat4& model = glm::mat4(1.0f));
    // Fills colors with color where empty, so parts of one mesh keep their own tint.
    void paint(glm::vec4 color);
};

} // namespace engine
