/*
 * Turns rectangles, glyphs, ribbons and particles into triangle lists appended to the caller's
 * vertex vector. Nothing here clears that vector, so several calls can build one batch.
 * Four-cornered faces share one helper that splits them in two, while radial fills emit their own
 * fan. For a rectangle, the fill mode picks the shape first and rotation comes last.
 */
#include "engine/render/sprite_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Corners must follow the outline in order, since the split runs from corner 0 to corner 2.
void appendQuad(const ColorVertex corners[4], std::vector<ColorVertex>& out) {
    out.insert(out.end(), {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
}

// Maps a point of the rectangle to its texture coordinates.
glm::vec2 uvAt(const ScreenQuad& rect, glm::vec2 point) {
    // The floor prevents division by zero. With x from 0 to 100 and u from 0 to 0.5, a point at x
    // = 50 gets u = 0.25.
    const glm::vec2 size = glm::max(rect.max - rect.min, glm::vec2(1e-6f));
    const glm::vec2 t = (point - rect.min) / size;
    return glm::mix(glm::vec2(rect.uv.x, rect.uv.y), glm::vec2(rect.uv.z, rect.uv.w), t);
}

ColorVertex cornerOf(const ScreenQuad& rect, glm::vec2 point) {
    return {glm::vec3(point, 0.0f), uvAt(rect, point), rect.color};
}

// low and high bound the drawn part, but texture coordinates are taken against the whole rect, so
// a partial fill crops the picture instead of squeezing it.
void appendBox(const ScreenQuad& rect, glm::vec2 low, glm::vec2 high, std::vector<ColorVertex>& out) {
    const ColorVertex corners[4] = {cornerOf(rect, low), cornerOf(rect, {high.x, low.y}),
                                    cornerOf(rect, high), cornerOf(rect, {low.x, high.y})};
    appendQuad(corners, out);
}

// The point where a ray from the centre, angle clockwise from straight up, leaves the rectangle.
glm::vec2 edgePoint(glm::vec2 centre, glm::vec2 half, float angle) {
    const glm::vec2 d(std::sin(angle), std::cos(angle));
    // Distances along the ray to the side and to the top or bottom; the nearer one wins. With half
    // (2, 1) and a quarter turn, tx is 2 and ty is huge, so the point lies 2 right of the centre.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
}

void appendRadial(const ScreenQuad& rect, float amount, std::vector<ColorVertex>& out) {
    const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
    const glm::vec2 half = (rect.max - rect.min) * 0.5f;
    const float end = amount * glm::two_pi<float>();
    const float corner = std::atan2(half.x, half.y);
    // The start, the corners passed and the end.
    float angles[6] = {0.0f};
    std::size_t count = 1;
    // Visited in rising angle; the strict test skips a corner equal to the end. A quarter of a
    // square gives 0, 45 and 90 degrees, so two triangles; a full fill uses all six slots.
    for (const float a :
         {corner, glm::pi<float>() - corner, glm::pi<float>() + corner, glm::two_pi<float>() - corner})
        if (a < end) angles[count++] = a;
    angles[count++] = end;
    const ColorVertex middle = cornerOf(rect, centre);
    // Angles run clockwise, so the later one goes first to match the counter-clockwise winding of
    // the boxes.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        out.push_back(middle);
        out.push_back(cornerOf(rect, edgePoint(centre, half, angles[i + 1])));
        out.push_back(cornerOf(rect, edgePoint(centre, half, angles[i])));
    }
}

void rotateAround(std::vector<ColorVertex>& out, std::size_t first, glm::vec2 centre, float degrees) {
    if (degrees == 0.0f) return;
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    // Starting at first leaves vertices from earlier calls where they are.
    for (std::size_t i = first; i < out.size(); ++i) {
        const glm::vec2 p = glm::vec2(out[i].position) - centre;
        out[i].position = glm::vec3(centre + glm::vec2(p.x * c - p.y * s, p.x * s + p.y * c), 0.0f);
    }
}

} // namespace

void appendRect(const ScreenQuad& rect, std::vector<ColorVertex>& out) {
    const float amount = std::clamp(rect.fillAmount, 0.0f, 1.0f);
    if (rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) return;
    if (rect.fill != FillMode::None && amount <= 0.0f) return;
    const std::size_t first = out.size();
    const glm::vec2 size = rect.max - rect.min;
    switch (rect.fill) {
    case FillMode::None:
        appendBox(rect, rect.min, rect.max, out);
        break;
    case FillMode::Horizontal:
        appendBox(rect, rect.min, {rect.min.x + size.x * amount, rect.max.y}, out);
        break;
    case FillMode::Vertical:
        appendBox(rect, rect.min, {rect.max.x, rect.min.y + size.y * amount}, out);
        break;
    case FillMode::Radial:
        appendRadial(rect, amount, out);
        break;
    }
    // The pivot is the centre of the whole rectangle, so it does not move as the fill changes.
    rotateAround(out, first, (rect.min + rect.max) * 0.5f, rect.rotationDegrees);
}

void appendGlyphs(std::span<const GlyphQuad> glyphs, glm::vec4 color, std::vector<ColorVertex>& out) {
    for (const GlyphQuad& g : glyphs) {
        const ColorVertex corners[4] = {{glm::vec3(g.min, 0.0f), g.uvMin, color},
                                        {glm::vec3(g.max.x, g.min.y, 0.0f), {g.uvMax.x, g.uvMin.y}, color},
                                        {glm::vec3(g.max, 0.0f), g.uvMax, color},
                                        {glm::vec3(g.min.x, g.max.y, 0.0f), {g.uvMin.x, g.uvMax.y}, color}};
        appendQuad(corners, out);
    }
}

void appendRibbon(std::span<const glm::vec3> points, float width, glm::vec4 colorStart, glm::vec4 colorEnd,
                  glm::vec3 eye, std::vector<ColorVertex>& out) {
    if (points.size() < 2) return;
    float length = 0.0f;
    // The total is needed first because t measures distance, not point count: gaps of 1 and 3 give
    // t = 0, 0.25 and 1.
    for (std::size_t i = 1; i < points.size(); ++i)
        length += glm::distance(points[i - 1], points[i]);
    const float total = std::max(length, 1e-6f);
    // The two edge vertices at each point, made as the ribbon goes: the last point's pair and this one's
    // make a quad.
    ColorVertex last[2]{};
    float along = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += glm::distance(points[i - 1], points[i]);
        const glm::vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        glm::vec3 side = glm::cross(tangent, eye - points[i]);
        const float sideLength = glm::length(side);
        // Where the tangent points at the eye or has no length, the strip pinches to zero width
        // instead of producing NaN.
        side = sideLength > 1e-6f ? side / sideLength * (width * 0.5f) : glm::vec3(0.0f);
        const float t = along / total;
        const glm::vec4 color = glm::mix(colorStart, colorEnd, t);
        const ColorVertex edge[2] = {{points[i] - side, {t, 0.0f}, color},
                                     {points[i] + side, {t, 1.0f}, color}};
        if (i > 0) {
            const ColorVertex corners[4] = {last[0], edge[0], edge[1], last[1]};
            appendQuad(corners, out);
        }
        last[0] = edge[0];
        last[1] = edge[1];
    }
}

void appendParticles(std::span<const Particle> particles, glm::vec3 right, glm::vec3 up,
                     std::vector<ColorVertex>& out) {
    for (const Particle& p : particles) {
        // Half the size is folded into c and s, so an unrotated particle of size 2 reaches 1 along
        // each axis. This relies on right and up being perpendicular unit vectors.
        const float c = std::cos(glm::radians(p.rotation)) * p.size * 0.5f;
        const float s = std::sin(glm::radians(p.rotation)) * p.size * 0.5f;
        const glm::vec3 r = right * c + up * s;
        const glm::vec3 u = up * c - right * s;
        const ColorVertex corners[4] = {{p.position - r - u, {0, 0}, p.color},
                                        {p.position + r - u, {1, 0}, p.color},
                                        {p.position + r + u, {1, 1}, p.color},
                                        {p.position - r + u, {0, 1}, p.color}};
        appendQuad(corners, out);
    }
}

} // namespace engine
