#pragma once

#include <string>
#include <vector>

namespace crater::testing {

// A content folder for playing one game's levels alone: the game's shipped data, templates, sprites and
// gameplay scene, the scenes a level leaves to replaced by empty ones, and a "Boot" scene holding the
// services the splash would leave behind, its clip source naming `clips`. Returns the folder.
std::string makeLevelContent(const std::string& game, const std::vector<std::string>& clips);

} // namespace crater::testing
