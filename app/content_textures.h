#pragma once

#include "engine/data/content_folders.h"

#include <string>
#include <vector>

namespace crater {

// Every procedural texture the game's scenes and templates name (the "texture" of their materials and
// effects), each once, in the order first named.
std::vector<std::string> texturesNamedIn(const engine::ContentFolders& folders);

} // namespace crater
