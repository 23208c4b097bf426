#pragma once

namespace engine {
class Registry;
}

namespace crater {

// Registers the main menu, its panel controllers, the social links and the cross-promotion tile.
void registerMenusTypes(engine::Registry& registry);

} // namespace crater
