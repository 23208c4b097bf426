#pragma once

namespace engine {
class Registry;
}

namespace crater {

// The level set-up, its table records, the planet damage and the shape list's scene-data names.
void registerPlanetTypes(engine::Registry& registry);

} // namespace crater
