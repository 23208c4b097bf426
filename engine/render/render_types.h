#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// Handles into a RenderDevice; 0 is "none".
using MeshId = std::uint32_t;
using TextureId = std::uint32_t;
using FontId = std::uint32_t;

struct Material {
    glm::vec4 color{1.0f};
    TextureId texture = 0;
    glm::vec3 emission{0.0f};
    bool unlit = false;
    bool transparent = false;
};

struct Particle {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
    float rotation = 0.0f; // degrees, around the view axis
};

enum class FillMode { None, Horizontal, Vertical, Radial };

// A screen rectangle in pixels from the bottom-left corner. uv is (uMin, vMin, uMax, vMax), v upwards.
struct ScreenQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec4 color{1.0f};
    TextureId texture = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    FillMode fill = FillMode::None;
    float fillAmount =
        1.0f; // Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top
    float rotationDegrees = 0.0f; // counter-clockwise around the centre
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
    int pointLights = 0; // point lights passed to the mesh draws, summed over them
};

} // namespace engine
