#pragma once

#include "app/options.h"

namespace crater {

// Plays the game from its first scene, windowed or headless; returns the exit status.
int run(const Options& options);

} // namespace crater
