#pragma once

namespace engine {
class Registry;
}

namespace crater {

// Registers the mode and level selection screens.
void registerSelectionTypes(engine::Registry& registry);

} // namespace crater
