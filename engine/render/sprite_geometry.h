#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font.h"
#include "engine/render/render_types.h"

namespace engine {

// Vertex of the flat-coloured passes (interface, text, beams, particles); triangles, three per face.
struct ColorVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};

    bool operator==(const ColorVertex&) const = default;
};

// Triangles covering the filled part of a rectangle, rotated around its centre.
void appendRect(const ScreenQuad& rect, std::vector<ColorVertex>& out);
void appendGlyphs(std::span<const GlyphQuad> glyphs, glm::vec4 color, std::vector<ColorVertex>& out);
// A strip through points that turns its face to the eye; v runs 0..1 across, colour blends along the length.
void appendRibbon(std::span<const glm::vec3> points, float width, glm::vec4 colorStart, glm::vec4 colorEnd,
                  glm::vec3 eye, std::vector<ColorVertex>& out);
// Camera-facing squares; right and up are the camera's world axes.
void appendParticles(std::span<const Particle> particles, glm::vec3 right, glm::vec3 up,
                     std::vector<ColorVertex>& out);

} // namespace engine
