#pragma once

#include <cstdint>

namespace synth {

// White noise from a fixed seed, so every build writes the same files.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    float next(); // -1..1

  private:
    std::uint32_t state_;
};

} // namespace synth
