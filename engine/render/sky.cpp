#include "engine/render/sky.h"

#include "engine/core/world.h"

namespace engine {

Sky* Sky::current(World& world) {
    for (Sky* s : world.findComponents<Sky>())
        if (s->enabled()) return s;
    return nullptr;
}

} // namespace engine
