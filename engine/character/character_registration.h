#pragma once

namespace engine {

class Registry;

// Registers FirstPersonRig with its scene-data fields.
void registerCharacterTypes(Registry& registry);

} // namespace engine
