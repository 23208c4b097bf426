#pragma once

namespace engine {
class Registry;
}

namespace crater {

// The game-record keeper, the game manager and the generic holders' scene-data names.
void registerCoreTypes(engine::Registry& registry);

} // namespace crater
