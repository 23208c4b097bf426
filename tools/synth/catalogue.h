#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/synth/signal.h"

namespace synth {

struct ClipRecipe {
    std::string id; // the game's clip id; the file is id + ".wav"
    std::function<Signal()> make;
};

// Every clip the game plays.
const std::vector<ClipRecipe>& catalogue();

} // namespace synth
