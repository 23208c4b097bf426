#pragma once

#include <cstdint>

#include "engine/render/image_data.h"

namespace engine {

// An equirectangular night sky (size x size/2): faint coloured nebulae and stars of varied brightness.
ImageData makeStarfield(std::uint32_t seed, int size);
// A scorched bowl with a bright rim on a transparent background, for decals on a planet.
ImageData makeCraterDecal(int size);
// White with antialiased rounded corners; tint it with a colour (buttons, panels).
ImageData makeRoundedRect(int width, int height, int radius);
// A white dot fading smoothly to transparent (particles, glows).
ImageData makeSoftDot(int size);
// Light grey wall panels (a 2 x 2 grid) with dark seams, rivets at the corners and grime, for tinting.
ImageData makeWallPanels(std::uint32_t seed, int size);
// Light grey floor tiles (a 4 x 4 grid) of slightly different shades with dark joints and wear.
ImageData makeFloorTiles(std::uint32_t seed, int size);

} // namespace engine
