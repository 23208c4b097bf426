/*
 * Finds a world's input state, or one static state shared by callers whose world has no input
 * system.
 */
#include "engine/input/input_system.h"

#include "engine/core/world.h"

namespace engine {

InputState& inputOf(World& world) {
    if (auto* system = world.system<InputSystem>()) return system->state();
    static InputState none;
    return none;
}

} // namespace engine
