#pragma once

#include "engine/render/image_data.h"

#include <string_view>
#include <vector>

namespace engine {

// Square white pictograms on a transparent ground, antialiased; an image's colour tints them.
// Names are those after "icon-" in the sprite catalogue ("pause", "play", "music-off"...).
bool isKnownIcon(std::string_view name);
std::vector<std::string_view> iconNames();
// An empty image when the name is unknown.
ImageData makeIcon(std::string_view name, int size);

// A white circle outline; thickness is a fraction of the radius.
ImageData makeRing(int size, float thickness);
// A hard-edged white disc.
ImageData makeDisc(int size);
// A white star with `points` tips; inner is the inner radius as a fraction of the outer one.
ImageData makeStar(int size, int points, float inner);

} // namespace engine
