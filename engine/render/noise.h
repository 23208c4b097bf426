#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// Seeded 3D gradient noise. Sampling on a unit sphere gives textures that wrap without seams.
class Noise {
  public:
    explicit Noise(std::uint32_t seed);

    float at(glm::vec3 p) const;                                  // about -1..1
    float fbm(glm::vec3 p, int octaves, float gain = 0.5f) const; // about -1..1
    float ridged(glm::vec3 p, int octaves) const;                 // 0..1, sharp crests at 1
    // Distance to the nearest and second nearest feature point of a cell grid.
    glm::vec2 cells(glm::vec3 p) const;
    float random(glm::ivec3 cell, std::uint32_t salt) const; // 0..1

  private:
    std::uint32_t seed_;
    std::array<std::uint8_t, 512> permutation_{}; // a seeded shuffle of 0..255, twice
    std::uint32_t hash(glm::ivec3 cell, std::uint32_t salt) const;
    float corner(glm::ivec3 cell, glm::vec3 offset) const;
};

// Small deterministic generator for placing things (stars, craters).
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next();
    float uniform(float low = 0.0f, float high = 1.0f);
    glm::vec3 onSphere();

  private:
    std::uint32_t state_;
};

} // namespace engine
