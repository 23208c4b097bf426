/*
 * Finds the first enabled sky in the world's iteration order, or null without one.
 */
#include "engine/render/sky.h"

#include "engine/core/world.h"

namespace engine {

Sky* Sky::current(World& world) {
    Sky* found = nullptr;
    world.forEachComponent<Sky>([&found](Sky& s) {
        if (!found && s.enabled()) found = &s;
    });
    return found;
}

} // namespace engine
