/*
 * Provides repeatable randomness in two forms: noise that depends only on a position and a seed,
 * and a generator that yields a sequence. Sampling a Noise reads its tables without changing them,
 * so one instance can serve several threads at once. Each draw from a Random advances its state,
 * so the order of draws decides what every later one returns.
 */
#include "engine/render/noise.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Scrambles the bits so that close inputs give unrelated outputs. Every step can be undone, so
// different inputs never collide; 0 stays 0.
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// The curve has zero slope and zero curvature at 0 and 1, so neighbouring cells join without a
// visible crease.
glm::vec3 fade(glm::vec3 t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

} // namespace

Noise::Noise(std::uint32_t seed) : seed_(mix(seed + 0x51ED27u)) {
    for (int i = 0; i < 256; ++i)
        permutation_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    Random random(seed);
    // A Fisher-Yates shuffle from the top down: entry i swaps with one from 0 to i, so each value
    // still occurs once.
    for (std::size_t i = 255; i > 0; --i)
        std::swap(permutation_[i], permutation_[random.next() % (i + 1)]);
    // With the second copy, corner() can add up to 255 to a table value without wrapping the
    // index.
    std::copy(permutation_.begin(), permutation_.begin() + 256, permutation_.begin() + 256);
}

std::uint32_t Noise::hash(glm::ivec3 cell, std::uint32_t salt) const {
    std::uint32_t h = seed_ ^ salt;
    h = mix(h ^ static_cast<std::uint32_t>(cell.x) * 0x8da6b343U);
    h = mix(h ^ static_cast<std::uint32_t>(cell.y) * 0xd8163841U);
    return mix(h ^ static_cast<std::uint32_t>(cell.z) * 0xcb1ab31fU);
}

float Noise::random(glm::ivec3 cell, std::uint32_t salt) const {
    // A float holds 24 bits exactly; both 0 and 1 can come out.
    return static_cast<float>(hash(cell, salt) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Ken Perlin's improved noise: twelve edge gradients picked through the permutation table.
float Noise::corner(glm::ivec3 cell, glm::vec3 offset) const {
    const auto& p = permutation_;
    // The mask also wraps negative cells (-1 becomes 255), so the pattern repeats every 256 cells.
    const int h =
        p[static_cast<std::size_t>(
            p[static_cast<std::size_t>(p[static_cast<std::size_t>(cell.x & 255)] + (cell.y & 255))] +
            (cell.z & 255))] &
        15;
    const float u = h < 8 ? offset.x : offset.y;
    const float v = h < 4 ? offset.y : (h == 12 || h == 14 ? offset.x : offset.z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

float Noise::at(glm::vec3 p) const {
    const glm::vec3 floorP = glm::floor(p);
    const glm::ivec3 base(floorP);
    const glm::vec3 f = p - floorP;
    const glm::vec3 w = fade(f);
    float corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z side: i = 6 is (0, 1, 1).
        const glm::ivec3 offset(i & 1, (i >> 1) & 1, (i >> 2) & 1);
        corners[i] = corner(base + offset, f - glm::vec3(offset));
    }
    const float x00 = glm::mix(corners[0], corners[1], w.x);
    const float x10 = glm::mix(corners[2], corners[3], w.x);
    const float x01 = glm::mix(corners[4], corners[5], w.x);
    const float x11 = glm::mix(corners[6], corners[7], w.x);
    // Gradient noise rarely reaches its bounds; stretch it so thresholds near +-1 are meaningful.
    return glm::mix(glm::mix(x00, x10, w.y), glm::mix(x01, x11, w.y), w.z) * 1.4f;
}

float Noise::fbm(glm::vec3 p, int octaves, float gain) const {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += at(p + glm::vec3(static_cast<float>(i) * 17.31f)) * amplitude;
        total += amplitude;
        amplitude *= gain;
        p *= 2.03f;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves at gain 0.5, keeps the range
    // independent of octaves, which must be at least 1.
    return sum / total;
}

float Noise::ridged(glm::vec3 p, int octaves) const {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Highest where the noise crosses zero, which draws thin crests along those lines.
        const float n = 1.0f - std::abs(at(p + glm::vec3(static_cast<float>(i) * 9.7f)));
        sum += n * n * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        p *= 2.1f;
    }
    return glm::clamp(sum / total, 0.0f, 1.0f);
}

glm::vec2 Noise::cells(glm::vec3 p) const {
    const glm::ivec3 base(glm::floor(p));
    glm::vec2 nearest(1e9f);
    for (int z = -1; z <= 1; ++z)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) {
                // Each cell holds one point, so the nearest may lie in a neighbouring cell.
                const glm::ivec3 cell = base + glm::ivec3(x, y, z);
                const glm::vec3 point =
                    glm::vec3(cell) + glm::vec3(random(cell, 7), random(cell, 8), random(cell, 9));
                const float d = glm::distance(p, point);
                if (d < nearest.x)
                    nearest = {d, nearest.x};
                else if (d < nearest.y)
                    nearest.y = d;
            }
    return nearest;
}

std::uint32_t Random::next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a linear generator repeat quickly, and callers use them, so the state
    // is mixed before it is returned.
    return mix(state_);
}

float Random::uniform(float low, float high) {
    const float t = static_cast<float>(next() & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    return low + (high - low) * t;
}

glm::vec3 Random::onSphere() {
    // An even z with an even angle covers the sphere evenly, without crowding at the poles.
    const float z = uniform(-1.0f, 1.0f);
    const float angle = uniform(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

} // namespace engine
