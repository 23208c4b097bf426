/*
 * Merges meshes into one vertex and index list and tints uncoloured ones.
 */
#include "engine/render/mesh_data.h"

namespace engine {

void MeshData::append(const MeshData& other, const glm::mat4& model) {
    // Taken before any vertex is pushed: with 24 vertices present, other's index 2 becomes 26.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const bool keepColors = !colors.empty() || !other.colors.empty();
    // Uncoloured vertices already here turn white, which keeps colors at one entry per position.
    if (keepColors) colors.resize(positions.size(), glm::vec4(1.0f));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(model * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        uvs.push_back(other.uvs[i]);
        if (keepColors) colors.push_back(other.colors.empty() ? glm::vec4(1.0f) : other.colors[i]);
    }
    for (const std::uint32_t index : other.indices)
        indices.push_back(base + index);
}

void MeshData::paint(glm::vec4 color) {
    if (colors.size() == positions.size()) return;
    colors.assign(positions.size(), color);
}

} // namespace engine
