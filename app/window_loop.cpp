#include "app/game_world.h"
#include "engine/core/log.h"

namespace crater {

int runWindowed(const Options&) {
    engine::Log::error("This build has no window yet: run with --headless");
    return 1;
}

} // namespace crater
