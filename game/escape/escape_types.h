#pragma once

namespace engine {
class Registry;
}

namespace crater {

// The escape game's components: enemies, crosshair and grabbing, inventory, level triggers,
// objectives, help arrow and fades.
void registerEscapeTypes(engine::Registry& registry);

} // namespace crater
