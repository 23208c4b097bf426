#pragma once

namespace engine {
class Registry;
}

namespace crater {

// Registers every weapon, target and view component with its fields and operations.
void registerWeaponsTypes(engine::Registry& registry);

} // namespace crater
