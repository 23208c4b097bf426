#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/image_data.h"

namespace engine {

enum class PlanetStyle { Earth, Ocean, Ice, Lava, Desert, GasGiant, Toxic, Rocky, Crystal };

inline constexpr PlanetStyle kAllPlanetStyles[] = {
    PlanetStyle::Earth,    PlanetStyle::Ocean, PlanetStyle::Ice,   PlanetStyle::Lava,   PlanetStyle::Desert,
    PlanetStyle::GasGiant, PlanetStyle::Toxic, PlanetStyle::Rocky, PlanetStyle::Crystal};

std::string_view toString(PlanetStyle style);
bool parsePlanetStyle(std::string_view name, PlanetStyle& style);

// An equirectangular surface (height = width / 2) for makeSphere's uvs; the same seed gives the same planet.
ImageData makePlanetSurface(PlanetStyle style, std::uint32_t seed, int width);

} // namespace engine
