#pragma once

#include <string>

namespace crater {

// Changes the scene through the game manager; nothing when no game manager is in the run.
void changeScene(const std::string& sceneName);

} // namespace crater
